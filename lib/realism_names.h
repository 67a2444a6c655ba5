// The names other screens print for a member's realism level and switches: level names
// from section "Levels" of inf/fishing.ini (keys L000..L007) with their defaults, and
// the switches' captions.
#pragma once

#include <string>

// The level's name; "Unknown level" outside 0 to 7. A copy of its own, so the next INI
// read cannot change it under the caller.
std::string realism_level_name(int level);
// The switch's caption (RealismSwitch order); empty for any other number.
const char* realism_switch_name(int which);

// Three small things the Windows program's fishing session has: the control panel's
// depth gauge, the page that consoles the angler after a lost fish, and the pause.
#pragma once

#include <cstdint>
#include <string>

struct SpeciesRecord;

// The gauge's level for the rig: 0 out of the water or over land, else the rig's depth
// as a percentage of the water's under it, + 0.1.
float depth_gauge_level_now();
// Once a pass: when the level changed, the mark moves (with the panel shown) and the
// level is kept.
void winadd_update_depth_gauge();
// The size of a lost fish in words: "Pretty small" under half a pound, else its half
// pounds rounded ("1 lb", "1.5 lbs", "2 lbs", "0.5 lbs").
std::string near_miss_size_text(int32_t drams);
// The "You nearly landed it !" page over the scene until Continue; clock, match time,
// other anglers and ambient sounds keep running. Rows 99 to 251 are put back after.
void winadd_show_near_miss(SpeciesRecord* species, int32_t drams);
// The pause page until it is closed; its whole seconds are added to the session's and
// the style's start so that they count toward neither.
void winadd_pause_session();

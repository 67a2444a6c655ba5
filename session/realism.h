// The logged-in member's realism switches and display options as the session reads
// them (member_current()).
#pragma once

#include <cstdint>

#include "lib/member_table.h"

// The switch's stored value (0 off; the conditions switch is compared with exactly 1).
int16_t realism_switch(RealismSwitch which);
bool realism_rod_quality();
bool realism_light_effects();
bool realism_weather_effects();

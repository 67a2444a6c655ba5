/*
 * Reads the logged-in member's switches fresh from member_current() on each call; the three
 * options count as set when non-zero.
 */
#include "session/realism.h"

int16_t realism_switch(RealismSwitch which) { return member_current().switches[which]; }
bool realism_rod_quality() { return member_current().rod_quality != 0; }
bool realism_light_effects() { return member_current().light_effects != 0; }
bool realism_weather_effects() { return member_current().weather_effects != 0; }

// The match conditions the computer anglers plan and fish by, read from the game
// settings through the bite decision's range checks.
#pragma once

#include "world/angler.h"
#include "world/species.h"

struct AnglerConditions {
  int kind = 0;
  int month = 1;  // 1-12
  int hour = 0;   // 0-23
  int weather_type = 0;
  int cloud_band = 0, rain_band = 0, sun_band = 0, temp_band = 0;
};
AnglerConditions angler_conditions();

// The competitor's level held to 0-7.
int angler_level(const PegAnglerState* c);
// The swim spot being fished (spot 0 for an index out of range).
const SwimSpot& angler_current_spot(const PegAnglerState* c);
// The species' entry for the day's weather (the tone when missing).
const SpeciesWeatherEntry* angler_weather_entry(const SpeciesRecord* s);
// The species' entry for the competitor's bait (prefix match), or none.
const SpeciesBaitEntry* angler_bait_entry(const PegAnglerState* c, const SpeciesRecord* s);

/*
 * Gathers the match conditions for the current match kind: month and hour pass the bite test's
 * range checks, and the day's cloud, rain, sun and temperature are turned into bands. Small
 * accessors give a competitor's capped level, the spot it fishes and its species entries for the
 * weather and bait.
 */
#include "world/angler_conditions.h"

#include <algorithm>

#include "lib/game_settings.h"
#include "world/angler_match.h"
#include "world/bait.h"
#include "world/bitetest.h"

AnglerConditions angler_conditions() {
  AnglerConditions c;
  c.kind = settings_checked_match_kind();
  c.month = bitetest_checked_month(c.kind, game_settings.match_month[c.kind]);
  c.hour = bitetest_checked_hour(c.kind, game_settings.match_start_hour[c.kind]);
  const WeatherState& w = game_settings.todays_weather;
  c.weather_type = w.type;
  c.cloud_band = bitetest_cover_band(w.cloud);
  c.rain_band = bitetest_cover_band(w.rain);
  c.sun_band = bitetest_cover_band(w.sun);
  c.temp_band = bitetest_temperature_band(w.temperature);
  return c;
}

int angler_level(const PegAnglerState* c) { return c ? std::min<int>(c->level, kAnglerMaxLevel) : 0; }

const SwimSpot& angler_current_spot(const PegAnglerState* c) {
  // An index outside 0-39 (say 40 or -1) reads spot 0 rather than past the array.
  const int i = c->spot >= 0 && c->spot < kSwimSpots ? c->spot : 0;
  return c->swim_spots[i];
}

const SpeciesWeatherEntry* angler_weather_entry(const SpeciesRecord* s) {
  return bitetest_weather_entry(s, game_settings.todays_weather.type);
}

const SpeciesBaitEntry* angler_bait_entry(const PegAnglerState* c, const SpeciesRecord* s) {
  // No competitor, bait or species gives no entry.
  if (!c || !c->bait || !s) return nullptr;
  return species_find_bait_entry(s, c->bait->Ref);
}

// The bite decision: the chain of probabilistic checks that decides whether a fish
// takes the player's bait, the groundbait multiplier, the level factor, the
// temperature bands and the weight of the fish that bites.
//
// The checks read the moment's session, tackle and match state through
// `bite_inputs`, which the session fills before it asks.
#pragma once

#include <cstdint>

#include "world/species.h"
#include "world/weather.h"

struct BaitRecord;

enum BiteCheck {
  CHECK_BAIT = 0, CHECK_STYLE, CHECK_DEPTH, CHECK_AREA, CHECK_WATER_DEPTH, CHECK_WATER_FLOW, CHECK_TIME,
  CHECK_WEATHER, CHECK_CONDITIONS, CHECK_MONTH, CHECK_FISH_PER_MIN, CHECK_FISH_CAUTION, CHECK_COUNT
};

// What the session knows of one map cell's casts and groundbait (times in whole
// seconds of the session clock; -1 never).
struct BiteCellState {
  int32_t cast_time = -1;
  int32_t groundbait_time = -1;
  int32_t loads = 0;
};

struct BiteInputs {
  int level = 0;  // the member's realism level, 0 most realistic
  float tackle_x = 0, tackle_y = 0;  // the bait, in screen pixels
  float tackle_depth = 0;            // the bait's depth below the surface, inches
  int hook_bait = 0;
  int hook_size = 22;
  int line_strength = 4;
  int float_depth = 72;
  int16_t groundbait_mix[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int fishing_style = 0;  // 0 float, 1 ledger, 2 spinning, 3 fly
  int match_kind = 0;
  int match_month = 9;
  int match_start_hour = 12;
  WeatherState weather;
  int session_fish_count = 0;
  int32_t session_seconds = 0;  // whole seconds since the session started
  int tackle_total_weight = 0;  // drams
  int groundbait_count = 0;
  const BiteCellState* cells = nullptr;  // 128 x 96, column-major like the map; may be none
  // The spinning lure test.
  bool retrieving = false;
  bool auto_retrieve = false;
};

extern BiteInputs bite_inputs;
extern float groundbait_multiplier;

// Weather lookups that found no entry for the species: each sounds 900 Hz for 20 ms
// on the PC speaker in the DOS program (the Windows program sounds nothing and counts
// none).
extern long bitetest_tone_count;

int bitetest_session_groundbait(SpeciesRecord* list);
void bitetest_groundbait_factor(SpeciesRecord* s, int x, int y);
double bitetest_groundbait_cell_factor(SpeciesRecord* s, int x, int y);
double bitetest_level_factor(int level);
int bitetest_temperature_band(int temperature);
const SpeciesBaitEntry* bitetest_find_bait_entry(const SpeciesRecord* s);
const SpeciesWeatherEntry* bitetest_find_weather_entry(const SpeciesRecord* s);
// The Ref of a weather type, read from the weather file once per type.
const char* bitetest_weather_ref(int type);
void bitetest_forget_weather_ref();
// The species' entry for a weather type; a missing one sounds the tone (DOS program).
const SpeciesWeatherEntry* bitetest_weather_entry(const SpeciesRecord* s, int weather_type);

// The bait's appeal to the senses the species has (the average of the bait's Smell,
// Move and Sight for SMELL, MOVEMENT and VISION); -1 for a species with none of them.
int bitetest_bait_sense(const SpeciesRecord* s, const BaitRecord* bait);

bool bitetest_bait(SpeciesRecord* s);
bool bitetest_style(SpeciesRecord* s);
bool bitetest_time(SpeciesRecord* s);
bool bitetest_weather(SpeciesRecord* s);
bool bitetest_conditions(SpeciesRecord* s);
bool bitetest_month(SpeciesRecord* s);
bool bitetest_fish_per_minute();
bool bitetest_area(int x, int y, SpeciesRecord* s);
bool bitetest_water_depth(int x, int y, SpeciesRecord* s);
bool bitetest_water_flow(int x, int y, SpeciesRecord* s);
bool bitetest_bait_depth(int x, int y, float bait_depth, SpeciesRecord* s);
bool bitetest_fish_caution(int x, int y, SpeciesRecord* s);
int bitetest_fish_size(int x, int y, SpeciesRecord* s);

// Range-checked views of the inputs: out-of-range month, hour and style take the
// match kind's initial value.
int bitetest_checked_month(int match_kind, int month);  // 1-12
int bitetest_checked_hour(int match_kind, int hour);    // 0-23
int bitetest_month_of_match();
int bitetest_hour_of_match();
int bitetest_style_of_tackle();
int bitetest_cover_band(int cover);

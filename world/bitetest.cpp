/*
 * Decides, check by check, whether a species takes the bait, and how heavy the fish is. Each check
 * reads the shared bite_inputs. It turns one of the species' table figures into a threshold and
 * passes when rnd_int(0, factor) falls below it. Pixel positions become map cells by dividing by
 * 5, and month, hour and style are clamped before they index a table. bitetest_session_groundbait
 * fills each species' groundbait_bite and groundbait_size. bitetest_groundbait_factor then sets
 * groundbait_multiplier, which the weather, conditions, depth, area and fish-per-minute checks
 * read afterwards. bitetest_bait_depth also adds to the species' depth_sum and depth_count each
 * time it gets past its weather lookup.
 */
#include "world/bitetest.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "lib/edition.h"
#include "lib/ini.h"
#include "lib/log.h"
#include "lib/rnd.h"
#include "lib/speaker.h"
#include "world/bait.h"
#include "world/pegmap.h"
#include "world/species_rules.h"

// Read by every check here; nothing in this file writes it.
BiteInputs bite_inputs;
// Only bitetest_groundbait_factor writes this, always within [0.75, 1.25]; it stays 1.0 until that
// first call.
float groundbait_multiplier = 1.0f;
// Counts only when the program is not the Windows edition, since only then does the tone sound.
long bitetest_tone_count = 0;

namespace {

// Fallback month and hour for each match kind 0-3, used when the stored value is out of range.
constexpr int kInitialMonth[4] = {9, 4, 8, 11};
constexpr int kInitialHour[4] = {12, 13, 14, 15};

// INT_MIN marks an empty cache, so the first call for any real type reads the file.
int cached_weather_type = INT_MIN;
std::string cached_weather_ref;

// Any match kind outside 0-3 is treated as kind 0.
int kind() { return bite_inputs.match_kind >= 0 && bite_inputs.match_kind <= 3 ? bite_inputs.match_kind : 0; }

// Keeps a draw bound where the generator's single-precision arithmetic is exact.
int bound(double v) {
  // Written as !(v > ...) so that NaN, which fails every comparison, also lands on the lower bound
  // of -16777216.
  if (!(v > -(1 << 24))) return -(1 << 24);
  if (v > (1 << 24)) return 1 << 24;
  return int(v);
}

// r = rnd(0, F); passes when r < T.
bool draw_against(int16_t factor, double threshold) {
  // The threshold stays a double, so a fractional part still counts: against 30.5, draws of 0 to
  // 30 pass.
  int r = rnd_int(0, factor);
  return r < threshold;
}

// Five pixels per cell, so (12, 7) is cell (2, 1); a negative coordinate gives null, which the
// depth helpers read as 0.
const PegMapCell* cell_at(int x, int y) {
  if (x < 0 || y < 0) return nullptr;  // off the map: land
  return pegmap_cell(x / 5, y / 5);
}

int depth_byte(const PegMapCell* c) { return c ? c->bytes[3] : 0; }
// trunc(depth / 255 * 100) in exact integers: 255 gives 100, band 10.
int depth_percent(int d) { return d * 100 / 255; }
// For example, depth byte 128 gives 128*100/255 = 50 percent, band 5; only 255 reaches band 10.
int depth_band(int d) { return depth_percent(d) / 10; }

// Cells are stored column-major, at index column * PEGMAP_ROWS + row. Null is returned when there
// is no cell array or the position is off the map.
const BiteCellState* cell_state(int x, int y) {
  if (!bite_inputs.cells || x < 0 || y < 0) return nullptr;
  int c = x / 5, r = y / 5;
  if (c >= PEGMAP_COLUMNS || r >= PEGMAP_ROWS) return nullptr;
  return &bite_inputs.cells[c * PEGMAP_ROWS + r];
}

// Features 3 and 5 to 9 count as cover (the TOP factor); every other feature counts as bed (the
// BOT factor) in the area, bait-depth and size checks.
bool is_cover(int f) { return f == 3 || f == 5 || f == 6 || f == 7 || f == 8 || f == 9; }

double lf() { return bitetest_level_factor(bite_inputs.level); }
double m() { return groundbait_multiplier; }
// The level is scaled by the multiplier and truncated before the lookup: level 3 at 1.25 gives
// 3.75, then 3, then factor 2.1.
double lf_scaled() { return bitetest_level_factor(bound(bite_inputs.level * double(groundbait_multiplier))); }

int cloud_band() { return bitetest_cover_band(bite_inputs.weather.cloud); }
int rain_band() { return bitetest_cover_band(bite_inputs.weather.rain); }
int sun_band() { return bitetest_cover_band(bite_inputs.weather.sun); }
int temp_band() { return bitetest_temperature_band(bite_inputs.weather.temperature); }

}  // namespace

// For example, month 13 in match kind 1 gives 4, and hour 30 in kind 1 gives 13.
int bitetest_checked_month(int match_kind, int month) {
  if (month >= 1 && month <= 12) return month;
  return kInitialMonth[match_kind >= 0 && match_kind <= 3 ? match_kind : 0];
}

int bitetest_checked_hour(int match_kind, int hour) {
  if (hour >= 0 && hour <= 23) return hour;
  return kInitialHour[match_kind >= 0 && match_kind <= 3 ? match_kind : 0];
}

int bitetest_month_of_match() { return bitetest_checked_month(kind(), bite_inputs.match_month); }

int bitetest_hour_of_match() { return bitetest_checked_hour(kind(), bite_inputs.match_start_hour); }

int bitetest_style_of_tackle() {
  int s = bite_inputs.fishing_style;
  return s >= 0 && s <= 3 ? s : 0;
}

// 1-10 gives band 0, 11-20 gives band 1, 91-100 gives band 9. Anything above 100 is 9, and 0 or
// below is 0 because (0-1)/10 truncates to 0.
int bitetest_cover_band(int cover) {
  if (cover > 100) return 9;
  int b = (cover - 1) / 10;
  return b < 0 ? 0 : b;
}

double bitetest_level_factor(int level) {
  static const double kFactors[8] = {1.7, 1.9, 2.0, 2.1, 2.2, 2.3, 2.5, 3.0};
  return level >= 0 && level <= 7 ? kFactors[level] : 1.0;
}

// Twelve bands; for example 10 degrees falls in band 6 (10 to 12) and anything above 27 is band
// 11.
int bitetest_temperature_band(int t) {
  if (t < -8) return 0;
  if (t <= -6) return 1;
  if (t <= -1) return 2;
  if (t <= 2) return 3;
  if (t <= 5) return 4;
  if (t <= 9) return 5;
  if (t <= 12) return 6;
  if (t <= 15) return 7;
  if (t <= 19) return 8;
  if (t <= 22) return 9;
  if (t <= 27) return 10;
  return 11;
}

// Only the last type is cached. The returned pointer stays valid until a call with a different
// type or a call to bitetest_forget_weather_ref.
const char* bitetest_weather_ref(int type) {
  if (cached_weather_type != type) {
    cached_weather_type = type;
    cached_weather_ref = ini_read_numbered("Weather", "Ref", type, "", "inf\\weather.ini");
  }
  return cached_weather_ref.c_str();
}

// Resetting the type to INT_MIN makes the next lookup read the weather file again.
void bitetest_forget_weather_ref() {
  cached_weather_type = INT_MIN;
  cached_weather_ref.clear();
}

// Null when there is no species or the hook bait index names no bait.
const SpeciesBaitEntry* bitetest_find_bait_entry(const SpeciesRecord* s) {
  const BaitRecord* b = bait_by_index(bite_inputs.hook_bait);
  if (!s || !b) return nullptr;
  return species_find_bait_entry(s, b->Ref);
}

const SpeciesWeatherEntry* bitetest_weather_entry(const SpeciesRecord* s, int weather_type) {
  if (!s) return nullptr;
  const SpeciesWeatherEntry* e = species_find_weather_entry(s, bitetest_weather_ref(weather_type));
  if (!e && !lib::windows_edition()) {
    ++bitetest_tone_count;
    speaker_tone(900, 20);
  }
  return e;
}

const SpeciesWeatherEntry* bitetest_find_weather_entry(const SpeciesRecord* s) {
  return bitetest_weather_entry(s, bite_inputs.weather.type);
}

// With no groundbait in the session, or no species, the factor is a neutral 1.0.
double bitetest_groundbait_cell_factor(SpeciesRecord* s, int x, int y) {
  const int count = bite_inputs.groundbait_count;
  if (count == 0 || !s) return 1.0;
  const BiteCellState* cs = cell_state(x, y);
  // A missing cell state counts as zero loads, so cs is only dereferenced below when it exists.
  const int c = cs ? cs->loads : 0;
  // The division is an integer division done before the conversion, so g is a whole number: 250
  // gives 2.0, 99 gives 0.0.
  const double g = double(s->groundbait_bite / 100);
  if (c <= 0) {
    // On an unbaited cell, session groundbait counts against a species that likes it. With count
    // 40, d is 0.2, so g = 1 gives 0.8 while g = 0 gives 1.06.
    double d = count * 0.005;
    if (d > 1.0) d = 1.0;
    return g > 0.3 ? 1 - g * d : (0.3 - g) * d + 1;
  }
  const long t = long(bite_inputs.session_seconds) - cs->groundbait_time;
  if (t > long(c) * 240) return 1.0;  // the groundbait is spent
  int arrive = rnd_int(20, 60);
  if (arrive > t) return 1.0;  // the fish have not come to it yet
  // Up to 15 loads draw fish in proportion; beyond that k turns negative, down to -1 at 30 loads.
  // With g = 2, count 40 and 5 loads the factor is 1.6, which the caller clamps to 1.25.
  double k = c <= 15 ? c / 15.0 : (15 - c) / 15.0;
  if (k < -1) k = -1;
  // A species without a strong liking for the mix is neither drawn nor put off.
  if (g <= 0.3) return 1.0;
  return (g - count * 0.005) * k + 1;
}

// Clamps the raw factor to [0.75, 1.25] and stores it for the checks that follow.
void bitetest_groundbait_factor(SpeciesRecord* s, int x, int y) {
  double v = bitetest_groundbait_cell_factor(s, x, y);
  if (v < 0.75) v = 0.75;
  if (v > 1.25) v = 1.25;
  groundbait_multiplier = float(v);
}

// Returns -1 and leaves every species untouched when the first mix slot is empty. Otherwise it
// returns the number of species.
int bitetest_session_groundbait(SpeciesRecord* list) {
  if (bite_inputs.groundbait_mix[0] == -1) return -1;
  int species = 0;
  for (SpeciesRecord* s = list; s; s = s->next, ++species) {
    // Cleared first, so a species with no entry for any mix bait ends with both figures 0.
    s->groundbait_bite = s->groundbait_size = 0;
    long bite = 0, size = 0, n = 0;
    for (int16_t slot : bite_inputs.groundbait_mix) {
      const BaitRecord* b = slot >= 0 ? bait_by_index(slot) : nullptr;
      const SpeciesBaitEntry* e = b ? species_find_bait_entry(s, b->Ref) : nullptr;
      if (!e) continue;
      bite += e->figures[BITE_COLUMN];
      size += e->figures[SIZE_COLUMN];
      ++n;
    }
    if (n > 0) {
      // The average uses integer division and then scales by the species' AREA_GBAIT figure as a
      // percent: an average of 60 with a figure of 80 gives 48.
      s->groundbait_bite = int16_t(bound(s->AREA[AREA_GBAIT][BITE_COLUMN] * double(bite / n) * 0.01));
      s->groundbait_size = int16_t(bound(s->AREA[AREA_GBAIT][SIZE_COLUMN] * double(size / n) * 0.01));
    }
  }
  return species;
}

// An integer average over the senses the species has: Smell 60 and Sight 45 give 52.
int bitetest_bait_sense(const SpeciesRecord* s, const BaitRecord* bait) {
  int senses = 0, sum = 0;
  if (s->SMELL) sum += bait->Smell, ++senses;
  if (s->MOVEMENT) sum += bait->Move, ++senses;
  if (s->VISION) sum += bait->Sight, ++senses;
  return senses == 0 ? -1 : sum / senses;
}

// A missing bait entry, or a bite figure of 0, fails without a draw.
bool bitetest_bait(SpeciesRecord* s) {
  const SpeciesBaitEntry* e = bitetest_find_bait_entry(s);
  if (!e || e->figures[BITE_COLUMN] == 0) return false;
  const BaitRecord* b = bait_by_index(bite_inputs.hook_bait);
  // Months 1-3 form band 0, and hours 0-5 form band 0.
  const int month_band = (bitetest_month_of_match() - 1) / 3;
  const int hour_band = bitetest_hour_of_match() / 6;
  // The bait's likings apply in turn as percents: figure 80 with a 50 month liking and a 50 hour
  // liking gives 40, then 20.
  int c = bound(e->figures[BITE_COLUMN] * (b->month_likings[month_band] * 0.01));
  c = bound(c * (b->hour_likings[hour_band] * 0.01));
  return draw_against(s->factors[FACT_BAIT][BITE_COLUMN], c);
}

bool bitetest_style(SpeciesRecord* s) {
  if (!s) return false;
  const int16_t* f = species_style_figures(s, bitetest_style_of_tackle());
  return draw_against(s->factors[FACT_STYL][BITE_COLUMN], f[BITE_COLUMN]);
}

bool bitetest_time(SpeciesRecord* s) {
  if (!s) return false;
  return draw_against(s->factors[FACT_TIME][BITE_COLUMN], lf() * s->TIME[bitetest_hour_of_match()][BITE_COLUMN]);
}

bool bitetest_month(SpeciesRecord* s) {
  if (!s) return false;
  return draw_against(s->factors[FACT_MNTH][BITE_COLUMN],
                      lf() * s->MONTH[bitetest_month_of_match() - 1][BITE_COLUMN]);
}

bool bitetest_weather(SpeciesRecord* s) {
  const SpeciesWeatherEntry* e = bitetest_find_weather_entry(s);
  if (!e) return false;
  // The weather figure is scaled by the groundbait multiplier and truncated before the level
  // factor applies.
  int a = bound(e->figures[BITE_COLUMN] * double(groundbait_multiplier));
  return draw_against(s->factors[FACT_WTHR][BITE_COLUMN], lf() * a);
}

// Four draws, stopping at the first failure. Cloud, rain and temperature use the groundbait-scaled
// level factor. Sun uses the plain factor times the untruncated multiplier.
bool bitetest_conditions(SpeciesRecord* s) {
  if (!s) return false;
  const double l2 = lf_scaled();
  if (!draw_against(s->factors[FACT_COND][BITE_COLUMN], l2 * s->CLOUD[cloud_band()][BITE_COLUMN])) return false;
  if (!draw_against(s->factors[FACT_COND][BITE_COLUMN], l2 * s->RAIN[rain_band()][BITE_COLUMN])) return false;
  if (!draw_against(s->factors[FACT_COND][BITE_COLUMN], lf() * s->SUN[sun_band()][BITE_COLUMN] * m())) return false;
  return draw_against(s->factors[FACT_TEMP][BITE_COLUMN], l2 * s->TEMP[temp_band()][BITE_COLUMN]);
}

bool bitetest_water_depth(int x, int y, SpeciesRecord* s) {
  if (!s) return false;
  int band = depth_band(depth_byte(cell_at(x, y)));
  // Band 10 occurs only at depth byte 255, which has no DEPTH row, so the check fails there.
  if (band >= 10) return false;
  return draw_against(s->factors[FACT_DPTH][BITE_COLUMN], lf_scaled() * s->DEPTH[band][BITE_COLUMN]);
}

bool bitetest_water_flow(int x, int y, SpeciesRecord* s) {
  if (!s) return false;
  int speed = pegmap_cell_flow_speed(cell_at(x, y));
  // The flow speed picks an AREA row, counting from AREA_STILL.
  return draw_against(s->factors[FACT_FLOW][BITE_COLUMN], s->AREA[AREA_STILL + speed][BITE_COLUMN]);
}

bool bitetest_area(int x, int y, SpeciesRecord* s) {
  if (!s) return false;
  const PegMapCell* c = cell_at(x, y);
  // Cover and bed start at 50. A feature that is present averages its figure in, and an absent one
  // averages in 100 minus the figure: 50 with an absent 80 gives 35.
  int cover = 50, bed = 50;
  for (int f = 0; f <= AREA_ROOTS; ++f) {
    if (f == AREA_SNAG) continue;
    int fig = s->AREA[f][BITE_COLUMN];
    int& v = is_cover(f) ? cover : bed;
    v = pegmap_cell_has_feature(c, f) ? (v + fig) / 2 : (v + 100 - fig) / 2;
  }
  if (!draw_against(s->factors[FACT_TOP][BITE_COLUMN], lf() * cover)) return false;
  return draw_against(s->factors[FACT_BOT][BITE_COLUMN], lf() * bed * m());
}

// The session's catch rate in fish per second, times 60 and then 30, times the level factor,
// bounds the draw. For example, 6 fish in 600 s with factor 1.7 gives 30, and a multiplier of 1
// passes on draws below 10.
bool bitetest_fish_per_minute() {
  const int32_t secs = bite_inputs.session_seconds;
  double rate = secs > 0 ? double(bite_inputs.session_fish_count) / secs : 0.0;
  int n = bound(lf() * rate * 60 * 30);
  int r = rnd_int(0, n);
  return m() * 10 > r;
}

// A weighted average of the caution column, over the conditions, temperature (weighted by the
// depth factor), month, time, weather and bait. Tackle lightness adds a weight of 8. It fails
// outright when the weather or bait entry is missing.
bool bitetest_fish_caution(int x, int y, SpeciesRecord* s) {
  if (!s) return false;
  const int C = CAUTION_COLUMN;
  auto fac = [&](FactorKind k) { return double(s->factors[k][C]); };
  double S = s->CLOUD[cloud_band()][C] * fac(FACT_COND) + s->RAIN[rain_band()][C] * fac(FACT_COND) +
             s->SUN[sun_band()][C] * fac(FACT_COND);
  long W = 3L * s->factors[FACT_COND][C];
  S += s->TEMP[temp_band()][C] * fac(FACT_DPTH);
  W += s->factors[FACT_DPTH][C];
  S += s->MONTH[bitetest_month_of_match() - 1][C] * fac(FACT_MNTH);
  W += s->factors[FACT_MNTH][C];
  S += s->TIME[bitetest_hour_of_match()][C] * fac(FACT_TIME);
  W += s->factors[FACT_TIME][C];
  const SpeciesWeatherEntry* we = bitetest_find_weather_entry(s);
  if (!we) return false;
  S += we->figures[C] * fac(FACT_WTHR);
  W += s->factors[FACT_WTHR][C];
  const SpeciesBaitEntry* be = bitetest_find_bait_entry(s);
  if (!be) return false;
  S += be->figures[C] * fac(FACT_BAIT);
  W += s->factors[FACT_BAIT][C];
  const int weight = bite_inputs.tackle_total_weight;
  // Tackle of 60 drams gives v = 30, which adds 70 * 8 = 560 to S.
  int v = weight / 2;
  if (v > 100) v = 100;
  S += (100 - v) * 8.0;
  W += 8;
  if (const BiteCellState* cs = cell_state(x, y); cs && cs->cast_time >= 0) {
    long t = long(bite_inputs.session_seconds) - cs->cast_time;
    // Casting recently makes tackle weight count more against caution: 60 drams adds 6 to W within
    // a minute of the cast, but only 1 after 700 s.
    int k = t <= 60 ? 10 : t <= 180 ? 15 : t <= 360 ? 20 : t <= 700 ? 30 : 50;
    W += weight / k;
  }
  W += bite_inputs.line_strength / 2;
  W += (24 - bite_inputs.hook_size) / 4;
  if (W <= 0) return false;  // hostile tackle figures: no fish rather than a division by zero
  S = S / double(W) + s->GENERAL[C];
  S = S * 0.5;
  int r = rnd_int(0, bound(S));
  // The fish bites when the draw reaches 22 minus the level; level 2 needs 20.
  return r >= 22 - bite_inputs.level;
}

bool bitetest_bait_depth(int x, int y, float bait_depth, SpeciesRecord* s) {
  if (!s) return false;
  const int D = DEPTH_COLUMN;
  const int style = bitetest_style_of_tackle();
  const int weight = bite_inputs.tackle_total_weight;
  double b = bait_depth;
  // Ledgering with more than 3 drams lets the bait sit lower by a random amount, up to the float
  // depth, never below 0.
  if (style == 1 && weight > 3) {
    int drop = rnd_int(0, bite_inputs.float_depth);
    b -= drop;
    if (b < 0) b = 0;
  }
  const SpeciesWeatherEntry* we = bitetest_find_weather_entry(s);
  if (!we) return false;
  const PegMapCell* c = cell_at(x, y);
  const int depth = depth_byte(c);
  auto fac = [&](FactorKind k) { return int64_t(s->factors[k][D]); };
  int64_t S = we->figures[3] * fac(FACT_WTHR);
  int64_t W = fac(FACT_WTHR);
  S += s->CLOUD[cloud_band()][D] * fac(FACT_COND) + s->SUN[sun_band()][D] * fac(FACT_COND) +
       s->RAIN[rain_band()][D] * fac(FACT_COND);
  W += 3 * fac(FACT_COND);
  S += s->TEMP[temp_band()][D] * fac(FACT_DPTH);
  W += fac(FACT_DPTH);
  S += s->MONTH[bitetest_month_of_match() - 1][D] * fac(FACT_MNTH);
  W += fac(FACT_MNTH);
  S += s->TIME[bitetest_hour_of_match()][D] * fac(FACT_TIME);
  W += fac(FACT_TIME);
  for (int f = 0; f <= AREA_SNAG; ++f) {
    if (!pegmap_cell_has_feature(c, f)) continue;
    FactorKind k = is_cover(f) ? FACT_TOP : FACT_BOT;
    S += s->AREA[f][2] * fac(k);
    W += fac(k);
  }
  S += s->AREA[AREA_STILL + pegmap_cell_flow_speed(c)][2] * fac(FACT_FLOW);
  W += fac(FACT_FLOW);
  int band = depth_band(depth);
  S += s->DEPTH[band > 9 ? 9 : band][2] * fac(FACT_DPTH);
  W += fac(FACT_DPTH);
  S += s->GENERAL[D];
  W += 1;
  // P is the integer weighted average of the depth column, the species' preferred depth as a
  // percent.
  const int64_t P = S / W;
  // This is added before the land and bait tests, so those failures still count toward the
  // species' average.
  s->depth_sum = int32_t(s->depth_sum + P);
  s->depth_count += 1;

  // Land under the bait, or no bait on the hook: no depth to fish at.
  const BaitRecord* bait = bait_by_index(bite_inputs.hook_bait);
  if (depth == 0 || !bait) return false;
  const double rel = b / depth * 100;
  const int sense = bitetest_bait_sense(s, bait);
  if (sense < 0) return false;
  // The fish's depth: P percent of the water depth, jittered by the difference of two 0-8 draws,
  // plus up to 15 more when the bait lies in the bottom 3 percent.
  double f = depth * double(P) * 0.01;
  int up = rnd_int(0, 8);
  int down = rnd_int(0, 8);
  f += up - down;
  if (rel > 97.0) {
    int settle = rnd_int(0, 15);
    f += settle;
  }
  // The tolerance grows with greed, sense and level, and shrinks in shallow water. GREED 50, sense
  // 60 and level 2 give 34 at depth 255.
  double T = (s->GREED * sense * 0.01 + 2 * bite_inputs.level) * depth / 255;
  if (style == 3 || (style == 1 && weight < 4)) {
    T += depth * 0.0025 * s->SURFACE;
    int sight = rnd_int(0, bait->Sight / 10);
    T += sight;
  }
  if (style == 2) {
    int sight = rnd_int(0, bait->Sight / 5);
    int move = rnd_int(0, bait->Move / 5);
    T += sight + move;
    if (bait->Sinkspd == 0) T += depth * 0.0025 * s->SURFACE;
  }
  // On the bottom, the BOTTOM draw replaces every tolerance built above.
  if (rel > 97.0) {
    int lying = rnd_int(0, s->BOTTOM / 40);
    T = lying;
  }
  return T >= std::fabs(b - f);
}

// Missing bait or weather entries simply drop out of the weighted size percentage. The depth row
// joins only below band 10.
int bitetest_fish_size(int x, int y, SpeciesRecord* s) {
  if (!s) return 0;
  const int Z = SIZE_COLUMN;
  auto fac = [&](FactorKind k) { return double(s->factors[k][Z]); };
  double S = 0;
  long W = 0;
  if (const SpeciesBaitEntry* be = bitetest_find_bait_entry(s)) {
    S += be->figures[Z] * fac(FACT_BAIT);
    W += s->factors[FACT_BAIT][Z];
  }
  if (const SpeciesWeatherEntry* we = bitetest_find_weather_entry(s)) {
    S += we->figures[Z] * fac(FACT_WTHR);
    W += s->factors[FACT_WTHR][Z];
  }
  S += s->CLOUD[cloud_band()][Z] * fac(FACT_COND) + s->RAIN[rain_band()][Z] * fac(FACT_COND) +
       s->SUN[sun_band()][Z] * fac(FACT_COND);
  W += 3L * s->factors[FACT_COND][Z];
  S += s->MONTH[bitetest_month_of_match() - 1][Z] * fac(FACT_MNTH);
  W += s->factors[FACT_MNTH][Z];
  S += s->TIME[bitetest_hour_of_match()][Z] * fac(FACT_TIME);
  W += s->factors[FACT_TIME][Z];
  S += species_style_figures(s, bitetest_style_of_tackle())[Z] * fac(FACT_STYL);
  W += s->factors[FACT_STYL][Z];
  const PegMapCell* c = cell_at(x, y);
  int band = depth_band(depth_byte(c));
  if (band < 10) {
    S += s->DEPTH[band][Z] * fac(FACT_DPTH);
    W += s->factors[FACT_DPTH][Z];
  }
  S += s->TEMP[temp_band()][Z] * fac(FACT_TEMP);
  W += s->factors[FACT_TEMP][Z];
  for (int f = 0; f <= AREA_SNAG; ++f) {
    if (!pegmap_cell_has_feature(c, f)) continue;
    FactorKind k = is_cover(f) ? FACT_TOP : FACT_BOT;
    S += s->AREA[f][Z] * fac(k);
    W += s->factors[k][Z];
  }
  S += s->AREA[AREA_STILL + pegmap_cell_flow_speed(c)][Z] * fac(FACT_FLOW);
  W += s->factors[FACT_FLOW][Z];

  double p = W != 0 ? S / double(W) : 0.0;
  if (p > 100) {
    p = rnd_int(1, 100);
    log_append_text(log_enabled, "EVENTS.LOG", "Fish size percentage greater than 100 !", 1);
  }
  p = p * 0.01;
  // The size class is the highest index whose SIZE figure reaches the draw, or 0 when none does. A
  // higher level widens the draw and so favours lower classes.
  int r = rnd_int(1, bound(100.0 * bite_inputs.level + 250));
  int k = 0;
  for (int i = 9; i >= 0; --i)
    if (s->SIZE[i] >= r) {
      k = i;
      break;
    }
  // For example, MAXSIZE 400 in class 4 gives 200; p of 0.6 gives 120, and the weight is then
  // drawn between MINSIZE and 120.
  int w = bound((k + 1) * 0.1 * s->MAXSIZE);
  w = bound(w * p);
  w = rnd_int(s->MINSIZE, w);
  if (const BiteCellState* cs = cell_state(x, y)) {
    // Bounded so hostile load counts cannot stall a frame; w settles long before.
    for (int i = 0; i < cs->loads && i < 1000 && w != 0; ++i) w = bound(w * double(s->groundbait_size) * 0.01);
  }
  // A weight below MINSIZE is redrawn as MINSIZE plus 0 to MINSIZE+5.
  if (w < s->MINSIZE) {
    int extra = rnd_int(0, s->MINSIZE + 5);
    w = s->MINSIZE + extra;
  }
  return w;
}

// The tests that decide a computer angler's bites, read from its plan and its swim
// spot: much like the player's bite checks, without the groundbait multiplier and
// without touching the checks' counters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "lib/log.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "world/angler_conditions.h"
#include "world/angler_work.h"
#include "world/bait.h"
#include "world/bitetest.h"
#include "world/pegmap.h"
#include "world/species_rules.h"

namespace {

// Clamps to plus or minus 16777216 (2^24) and truncates toward zero; a NaN fails the first test
// and gives -16777216.
int bounded(double v) {
  if (!(v > -(1 << 24))) return -(1 << 24);
  return v > (1 << 24) ? 1 << 24 : int(v);
}

// r = rnd(0, F); passes when r < T.
bool draw_against(int16_t factor, double threshold) {
  // With factor 100 and threshold 40, draws 0 to 39 pass; the level factor scales most thresholds
  // and so widens or narrows that share.
  const int r = rnd_int(0, factor);
  return r < threshold;
}

double level_factor(const PegAnglerState* c) { return bitetest_level_factor(angler_level(c)); }

const PegMapCell& spot_cell(const PegAnglerState* c) { return angler_current_spot(c).cell; }
int spot_depth(const PegAnglerState* c) { return spot_cell(c).bytes[3]; }
// trunc(depth / 255 * 100) / 10 in exact integers: 255 gives band 10.
int depth_band(int depth) { return depth * 100 / 255 / 10; }

// Features 3, 5, 6, 7, 8 and 9 weigh as cover with FACT_TOP figures; all others weigh as bed with
// FACT_BOT.
bool is_cover(int f) { return f == 3 || f == 5 || f == 6 || f == 7 || f == 8 || f == 9; }

}  // namespace

bool anglertest_bait(PegAnglerState* c, SpeciesRecord* s) {
  const SpeciesBaitEntry* e = angler_bait_entry(c, s);
  if (!e || e->figures[BITE_COLUMN] == 0) return false;
  return draw_against(s->factors[FACT_BAIT][BITE_COLUMN], e->figures[BITE_COLUMN]);
}

bool anglertest_area(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const PegMapCell& cell = spot_cell(c);
  int cover = 50, bed = 50;
  for (int f = 0; f <= AREA_ROOTS; ++f) {
    const int fig = s->AREA[f][BITE_COLUMN];
    int& v = is_cover(f) ? cover : bed;
    // Each feature halves the running value toward its figure when present and toward 100 minus it
    // when absent. Cover 50 with a present figure of 80 gives 65; an absent figure of 80 next
    // gives (65 + 20) / 2 = 42. Later features count most.
    v = pegmap_cell_has_feature(&cell, f) ? (v + fig) / 2 : (v + 100 - fig) / 2;
  }
  const double L = level_factor(c);
  if (!draw_against(s->factors[FACT_TOP][BITE_COLUMN], L * cover)) return false;
  return draw_against(s->factors[FACT_BOT][BITE_COLUMN], L * bed);
}

bool anglertest_water_depth(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const int band = depth_band(spot_depth(c));
  // Band 10, water of depth 255, fails outright.
  if (band >= 10) return false;
  return draw_against(s->factors[FACT_DPTH][BITE_COLUMN], level_factor(c) * s->DEPTH[band][BITE_COLUMN]);
}

bool anglertest_time(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const AnglerConditions k = angler_conditions();
  return draw_against(s->factors[FACT_TIME][BITE_COLUMN], level_factor(c) * s->TIME[k.hour][BITE_COLUMN]);
}

bool anglertest_weather(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const SpeciesWeatherEntry* e = angler_weather_entry(s);
  if (!e) return false;
  return draw_against(s->factors[FACT_WTHR][BITE_COLUMN], level_factor(c) * e->figures[BITE_COLUMN]);
}

bool anglertest_conditions(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const AnglerConditions k = angler_conditions();
  const double L = level_factor(c);
  const int16_t cond = s->factors[FACT_COND][BITE_COLUMN];
  // Cloud, rain and sun share the FACT_COND factor, and each draw must pass before the next is
  // made.
  if (!draw_against(cond, L * s->CLOUD[k.cloud_band][BITE_COLUMN])) return false;
  if (!draw_against(cond, L * s->RAIN[k.rain_band][BITE_COLUMN])) return false;
  if (!draw_against(cond, L * s->SUN[k.sun_band][BITE_COLUMN])) return false;
  return draw_against(s->factors[FACT_TEMP][BITE_COLUMN], L * s->TEMP[k.temp_band][BITE_COLUMN]);
}

bool anglertest_month(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const AnglerConditions k = angler_conditions();
  return draw_against(s->factors[FACT_MNTH][BITE_COLUMN], level_factor(c) * s->MONTH[k.month - 1][BITE_COLUMN]);
}

bool anglertest_method(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  // Methods beyond STYLE_FLY use the fly's figures; neither this test nor the flow test is scaled
  // by the level factor.
  const int style = std::min<int>(c->method, STYLE_FLY);
  return draw_against(s->factors[FACT_STYL][BITE_COLUMN], species_style_figures(s, style)[BITE_COLUMN]);
}

bool anglertest_flow(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const int speed = pegmap_cell_flow_speed(&spot_cell(c));
  return draw_against(s->factors[FACT_FLOW][BITE_COLUMN], s->AREA[AREA_STILL + speed][BITE_COLUMN]);
}

bool anglertest_catch_rate(PegAnglerState* c) {
  if (!c) return false;
  const int32_t secs = angler_session.seconds;
  // rate is fish per second of session, and 0 before the first second, so n is level factor x 30 x
  // fish per minute. At factor 1 with 12 fish in 1200 s, n = 18 and a draw from 0 to 18 must be
  // under 10. The more an angler has landed, the rarer a pass.
  const double rate = secs > 0 ? double(c->match_fish) / secs : 0.0;
  const int n = bounded(level_factor(c) * 30 * rate * 60);
  const int r = rnd_int(0, n);
  return r < 10;
}

bool anglertest_caution(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const int level = angler_level(c);
  const int first = rnd_int(0, 100);
  // First gate: at level 5, a draw above 60 ends the test.
  if (first > 100 - 8 * level) return false;
  const SpeciesBaitEntry* be = angler_bait_entry(c, s);
  if (!be) return false;
  const SpeciesWeatherEntry* we = angler_weather_entry(s);
  if (!we) return false;
  const AnglerConditions k = angler_conditions();
  constexpr int C = CAUTION_COLUMN;
  // Caution figures are weighted bait 5, general 4, weather 3, month and time 2, and the rest 1,
  // summed in 64 bits.
  const int64_t S = 5 * int64_t(be->figures[C]) + 2 * int64_t(s->MONTH[k.month - 1][C]) + s->TEMP[k.temp_band][C] +
                    s->CLOUD[k.cloud_band][C] + s->SUN[k.sun_band][C] + s->RAIN[k.rain_band][C] +
                    3 * int64_t(we->figures[C]) + 2 * int64_t(s->TIME[k.hour][C]) + 4 * int64_t(s->GENERAL[C]);
  const int fish = rnd_int(0, bounded(double(S / 20)));
  const int angler = rnd_int(0, 10 * level + 100);
  // With S = 2000 the fish draws 0 to 100 and a level 2 angler 0 to 120; the bite passes when the
  // fish's draw is lower.
  return fish < angler;
}

bool anglertest_feeding_depth(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return false;
  const SpeciesWeatherEntry* we = angler_weather_entry(s);
  if (!we) return false;
  const AnglerConditions k = angler_conditions();
  const PegMapCell& cell = spot_cell(c);
  const int depth = cell.bytes[3];
  constexpr int D = DEPTH_COLUMN;
  auto fac = [&](FactorKind f) { return int64_t(s->factors[f][D]); };
  // S and W build a weighted mean P of the species' depth figures, each figure multiplied by its
  // factor. Present features, the flow row, the depth band (held to 9) and GENERAL at weight 1
  // join in.
  int64_t S = we->figures[D] * fac(FACT_WTHR);
  int64_t W = fac(FACT_WTHR);
  S += s->CLOUD[k.cloud_band][D] * fac(FACT_COND) + s->SUN[k.sun_band][D] * fac(FACT_COND) +
       s->RAIN[k.rain_band][D] * fac(FACT_COND);
  W += 3 * fac(FACT_COND);
  S += s->TEMP[k.temp_band][D] * fac(FACT_DPTH);
  W += fac(FACT_DPTH);
  S += s->MONTH[k.month - 1][D] * fac(FACT_MNTH);
  W += fac(FACT_MNTH);
  S += s->TIME[k.hour][D] * fac(FACT_TIME);
  W += fac(FACT_TIME);
  for (int f = 0; f <= AREA_SNAG; ++f) {
    if (!pegmap_cell_has_feature(&cell, f)) continue;
    const FactorKind kind = is_cover(f) ? FACT_TOP : FACT_BOT;
    S += s->AREA[f][2] * fac(kind);
    W += fac(kind);
  }
  S += s->AREA[AREA_STILL + pegmap_cell_flow_speed(&cell)][2] * fac(FACT_FLOW);
  W += fac(FACT_FLOW);
  S += s->DEPTH[std::min(depth_band(depth), 9)][2] * fac(FACT_DPTH);
  W += fac(FACT_DPTH);
  S += s->GENERAL[D];
  W += 1;
  // Weights of any sign may sum to 0: no feeding depth can be worked out then.
  if (W == 0) return false;
  const int64_t P = S / W;
  // Sum and count grow, saturating, before the bait and depth checks, so P is recorded even when
  // the bite then fails.
  s->depth_sum = int32_t(std::clamp<int64_t>(int64_t(s->depth_sum) + P, INT32_MIN, INT32_MAX));
  s->depth_count += 1;

  const BaitRecord* bait = c->bait;
  // A zero depth would divide by zero in the next steps.
  if (depth == 0 || !bait) return false;
  const double b = c->depth;
  // rel is the bait's depth as a percent of the water's: bait at 100 in water of 102 gives 98,
  // past 97, so it counts as lying on the bottom.
  const double rel = b / depth * 100;
  const int sense = bitetest_bait_sense(s, bait);
  if (sense < 0) return false;
  // f is where the fish feed, P percent of the depth: depth 200 and P 40 give 80. The two draws
  // move it by up to 12 either way, and on the bottom it gets 0 to 20 more.
  double f = depth * double(P) * 0.01;
  const int up = rnd_int(0, 12);
  const int down = rnd_int(0, 12);
  f += up - down;
  if (rel > 97.0) {
    const int settle = rnd_int(0, 20);
    f += settle;
  }
  // T is the tolerance: GREED 50, sense 60 and level 3 give 36, times 200 / 255 is about 28.2, so
  // bait at 80 with f at 90 passes. On the bottom, a draw up to BOTTOM / 20 replaces T.
  double T = (s->GREED * sense * 0.01 + 2 * angler_level(c)) * depth / 255;
  if (c->method == STYLE_FLY) T += depth * 0.0025 * s->SURFACE;
  if (rel > 97.0) {
    const int lying = rnd_int(0, s->BOTTOM / 20);
    T = lying;
  }
  return T >= std::fabs(b - f);
}

int anglertest_fish_size(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return 0;
  const AnglerConditions k = angler_conditions();
  constexpr int Z = SIZE_COLUMN;
  auto fac = [&](FactorKind f) { return double(s->factors[f][Z]); };
  double S = 0;
  int64_t W = 0;
  // Bait and weather weigh in only when the species has entries for them.
  if (const SpeciesBaitEntry* be = angler_bait_entry(c, s)) {
    S += be->figures[Z] * fac(FACT_BAIT);
    W += s->factors[FACT_BAIT][Z];
  }
  if (const SpeciesWeatherEntry* we = angler_weather_entry(s)) {
    S += we->figures[Z] * fac(FACT_WTHR);
    W += s->factors[FACT_WTHR][Z];
  }
  S += s->CLOUD[k.cloud_band][Z] * fac(FACT_COND) + s->RAIN[k.rain_band][Z] * fac(FACT_COND) +
       s->SUN[k.sun_band][Z] * fac(FACT_COND);
  W += 3 * int64_t(s->factors[FACT_COND][Z]);
  S += s->MONTH[k.month - 1][Z] * fac(FACT_MNTH);
  W += s->factors[FACT_MNTH][Z];
  S += s->TIME[k.hour][Z] * fac(FACT_TIME);
  W += s->factors[FACT_TIME][Z];
  S += species_style_figures(s, std::min<int>(c->method, STYLE_FLY))[Z] * fac(FACT_STYL);
  W += s->factors[FACT_STYL][Z];
  // The depth band of the depth fished at, not of the water.
  const int band = depth_band(c->depth);
  if (band < 10) {
    S += s->DEPTH[band][Z] * fac(FACT_DPTH);
    W += s->factors[FACT_DPTH][Z];
  }
  S += s->TEMP[k.temp_band][Z] * fac(FACT_TEMP);
  W += s->factors[FACT_TEMP][Z];
  const PegMapCell& cell = spot_cell(c);
  for (int f = 0; f <= AREA_SNAG; ++f) {
    if (!pegmap_cell_has_feature(&cell, f)) continue;
    const FactorKind kind = is_cover(f) ? FACT_TOP : FACT_BOT;
    S += s->AREA[f][Z] * fac(kind);
    W += s->factors[kind][Z];
  }
  S += s->AREA[AREA_STILL + pegmap_cell_flow_speed(&cell)][Z] * fac(FACT_FLOW);
  W += s->factors[FACT_FLOW][Z];

  double p = W != 0 ? S / double(W) : 0.0;
  // A percentage above 100 is replaced by a random 1 to 100 and logged.
  if (p > 100) {
    p = rnd_int(1, 100);
    log_append_text(log_enabled, "EVENTS.LOG", "Fish size percentage greater than 100 !", 1);
  }
  const double percent = p;
  p = p * 0.01;
  const int r = rnd_int(1, 100 * angler_level(c) + 250);
  int cls = 0;
  // Scans classes 9 down to 0 for the first SIZE at or above the draw, which runs 1 to 550 at
  // level 3; if none is found, class 0 is kept.
  for (int i = 9; i >= 0; --i)
    if (s->SIZE[i] >= r) {
      cls = i;
      break;
    }
  // MAXSIZE 2000 and class 4 give 1000, and p of 0.6 makes 600, the most this fish may weigh; the
  // size is then drawn from MINSIZE to 600.
  int w = bounded((cls + 1) * 0.1 * s->MAXSIZE);
  w = bounded(w * p);
  const int most = w;
  w = rnd_int(s->MINSIZE, w);
  // A size below MINSIZE is replaced by MINSIZE plus a draw of 0 to MINSIZE + 5.
  if (w < s->MINSIZE) {
    const int extra = rnd_int(0, s->MINSIZE + 5);
    w = s->MINSIZE + extra;
  }
  if (info_mode) {
    const std::string line = std::string(c->name) + " Level = " + std::to_string(angler_level(c)) + "  " + s->NAME +
                             " Cat = " + std::to_string(cls) + " Per = " + std::to_string(bounded(percent)) +
                             " Max = " + std::to_string(most) + " Size = " + std::to_string(w);
    log_append_text(1, "CATCHES.DAT", line.c_str(), 1);
  }
  return w;
}

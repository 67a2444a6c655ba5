// A computer angler's plan: the species it goes for, the method, the bait and the depth.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/rnd.h"
#include "world/angler_conditions.h"
#include "world/angler_match.h"
#include "world/bait.h"
#include "world/species_rules.h"

namespace {

// Keeps a bound of a draw where the generator's arithmetic stays exact.
int bounded(int64_t v) { return int(std::clamp<int64_t>(v, -(1 << 24), 1 << 24)); }

// inf/baits.ini as planning reads it: Ref, "Type" (default 0) and "Hbait" (default 1).
struct BaitSection {
  std::string ref;
  int type = 0;
  int hbait = 1;
};
std::vector<BaitSection> g_bait_table;
bool g_bait_table_read = false;

const std::vector<BaitSection>& bait_table() {
  if (!g_bait_table_read) {
    g_bait_table_read = true;
    g_bait_table.clear();
    BaitFileKeys keys;
    for (int n = 0; n < INT16_MAX; ++n) {
      std::string ref = keys.get(n, "Ref", "<None>");
      if (host::iequals(ref, "<None>")) break;
      BaitSection b;
      b.ref = std::move(ref);
      b.type = ini_to_int(keys.get(n, "Type", "0"));
      b.hbait = ini_to_int(keys.get(n, "Hbait", "1"));
      g_bait_table.push_back(std::move(b));
    }
  }
  return g_bait_table;
}

bool bait_fits_method(const BaitSection& b, int method) {
  switch (method) {
    case STYLE_FLOAT:
    case STYLE_LEDGER: return b.type == 1 && b.hbait == 1;
    case STYLE_SPINNING: return b.type == 2;
    case STYLE_FLY: return b.type == 3;
    default: return false;
  }
}

bool tournament() { return settings_checked_match_kind() == MATCH_TOURNAMENT; }

// The catalogue species the specimen match is fished for, or none.
const SpeciesRecord* specimen_species() {
  const int n = species_count(species_catalogue);
  if (n == 0) return nullptr;
  return species_at_index(species_catalogue, settings_checked_specimen_species(n));
}

}  // namespace

int angler_bait_section(const char* ref) {
  if (!ref) return -1;
  const auto& table = bait_table();
  for (size_t i = 0; i < table.size(); ++i)
    if (host::iequals(table[i].ref, ref)) return int(i);
  return -1;
}

void angler_forget_bait_table() {
  g_bait_table_read = false;
  g_bait_table.clear();
}

namespace {

// What the angler's wet spots offer, counted once for all the species it weighs up:
// how many spots have each feature (SAND to SNAG) and each flow speed.
struct SpotFeatures {
  int feature[AREA_STILL] = {};
  int flow[4] = {};
};

SpotFeatures spot_features(const PegAnglerState* c) {
  SpotFeatures f;
  for (const SwimSpot& spot : c->swim_spots) {
    if (spot.cell.bytes[3] == 0) continue;
    // The cell's twelve feature bits as one mask, visited bit by bit.
    for (unsigned bits = pegmap_cell_features(&spot.cell); bits != 0; bits &= bits - 1) ++f.feature[std::countr_zero(bits)];
    ++f.flow[pegmap_cell_flow_speed(&spot.cell)];
  }
  return f;
}

// The score of a species over the spots: its liking for the conditions and for each
// wet spot's features (weight 1 each) and flow (weight 12), averaged, as a share of its
// population, plus a quarter of its greed; then half of it and a draw up to that half.
int species_score(const SpotFeatures& f, const AnglerConditions& k, const SpeciesRecord* s) {
  constexpr int B = BITE_COLUMN;
  int64_t S = 2 * (int64_t(s->MONTH[k.month - 1][B]) + s->TEMP[k.temp_band][B] + s->CLOUD[k.cloud_band][B] +
                   s->RAIN[k.rain_band][B] + s->SUN[k.sun_band][B] + s->TIME[k.hour][B]);
  int64_t W = 12;
  if (const SpeciesWeatherEntry* e = angler_weather_entry(s)) {
    S += 4 * int64_t(e->figures[B]);
    W += 4;
  }
  for (int a = 0; a < AREA_STILL; ++a) {
    S += int64_t(f.feature[a]) * s->AREA[a][B];
    W += f.feature[a];
  }
  for (int speed = 0; speed < 4; ++speed) {
    S += 12 * int64_t(f.flow[speed]) * s->AREA[AREA_STILL + speed][B];
    W += 12 * f.flow[speed];
  }
  S = S / W;
  S = int64_t(s->GENERAL[B] * 0.01 * double(S));
  S += s->GREED / 4;
  const int half = bounded(S / 2);
  const int extra = rnd_int(1, half);
  return half + extra;
}

}  // namespace

int angler_species_score(PegAnglerState* c, SpeciesRecord* s) {
  if (!c || !s) return 0;
  return species_score(spot_features(c), angler_conditions(), s);
}

SpeciesRecord* angler_pick_target(PegAnglerState* c) {
  if (!c) return nullptr;
  SpeciesRecord* kept = nullptr;
  int best = -9999;
  const int draws = 12 - angler_level(c);
  // The spots and the day stay as they are while the draws are made.
  const SpotFeatures features = spot_features(c);
  const AnglerConditions conditions = angler_conditions();
  for (int i = 0; i < draws; ++i) {
    SpeciesRecord* s = species_random(c->species);
    if (!s) continue;
    const int score = species_score(features, conditions, s);
    if (score > best) {
      best = score;
      kept = s;
    }
  }
  return kept;
}

int angler_choose_method(SpeciesRecord* s) {
  if (!s) return STYLE_FLOAT;
  const bool rules = tournament();
  int method = STYLE_FLOAT;
  bool drawn = false;
  int best = 0;
  // Each style draws between its figure and a multiple of it: float up to four times,
  // ledger three, spinning and fly twice.
  static constexpr int kReach[4] = {4, 3, 2, 2};
  for (int style = STYLE_FLOAT; style <= STYLE_FLY; ++style) {
    if (rules && !angler_style_allowed(style)) continue;
    const int f = species_style_figures(s, style)[BITE_COLUMN];
    const int draw = rnd_int(f, bounded(int64_t(kReach[style]) * f));
    if (!drawn || draw > best) {
      method = style;
      best = draw;
      drawn = true;
    }
  }
  return method;
}

int angler_depth_figure(SpeciesRecord* s, int mean_depth) {
  const SpeciesWeatherEntry* e = angler_weather_entry(s);
  if (!e) return 0;
  const AnglerConditions k = angler_conditions();
  constexpr int D = DEPTH_COLUMN;
  const int64_t t = int64_t(e->figures[D]) + s->CLOUD[k.cloud_band][D] + s->SUN[k.sun_band][D] +
                    s->RAIN[k.rain_band][D] + s->TEMP[k.temp_band][D] + s->MONTH[k.month - 1][D] +
                    s->TIME[k.hour][D];
  const int64_t base = (t / 7 + s->GENERAL[D]) / 2;
  const int up = rnd_int(0, 8);
  const int down = rnd_int(0, 8);
  const double figure = double(base + up - down) * 0.01 * mean_depth;
  // The plan keeps the figure in a byte: held to 0-255 rather than wrapped.
  return int(std::clamp(figure, 0.0, 255.0));
}

int angler_plan_depth(PegAnglerState* c, SpeciesRecord* s) {
  int mean = 0;
  if (c->method == STYLE_FLOAT || c->method == STYLE_SPINNING) {
    int sum = 0, n = 0;
    for (const SwimSpot& spot : c->swim_spots)
      if (spot.cell.bytes[3] != 0) sum += spot.cell.bytes[3], ++n;
    mean = n > 0 ? sum / n : 0;
  }
  return angler_depth_figure(s, mean);
}

const BaitRecord* angler_choose_bait(int method, SpeciesRecord* s) {
  if (!s || s->bait_entries.empty()) return nullptr;
  const auto& table = bait_table();
  // The species' list holds its entries newest first: the last line of the file leads.
  const SpeciesBaitEntry* kept = nullptr;
  int best = -9999;
  for (auto it = s->bait_entries.rbegin(); it != s->bait_entries.rend(); ++it) {
    const int section = angler_bait_section(it->prefix);
    if (section < 0 || !bait_fits_method(table[size_t(section)], method)) continue;
    const int b = it->figures[BITE_COLUMN];
    const int draw = rnd_int(b, bounded(2 * int64_t(b)));
    if (draw > best) {
      best = draw;
      kept = &*it;
    }
  }
  if (!kept) kept = &s->bait_entries.back();
  return bait_find_by_ref(kept->prefix);
}

void angler_plan_tactics(PegAnglerState* c) {
  if (!c) return;
  const int kind = settings_checked_match_kind();
  SpeciesRecord* target = nullptr;
  if (kind == MATCH_SPECIMEN) {
    const SpeciesRecord* wanted = specimen_species();
    target = wanted ? species_find_by_ref(c->species, wanted->REF) : nullptr;
    if (!target) target = angler_pick_target(c);
  } else if (kind == MATCH_TOURNAMENT) {
    if (c->level > angler_level_cap()) c->level = uint8_t(angler_level_cap());
    if (!host::iequals(tournament_rules.target_fish, "ALL"))
      target = species_find_by_ref(c->species, tournament_rules.target_fish);
    if (!target) target = angler_pick_target(c);
  } else {
    target = angler_pick_target(c);
  }
  c->target = target;
  if (target) {
    c->method = uint8_t(angler_choose_method(target));
    c->bait = angler_choose_bait(c->method, target);
    c->depth = uint8_t(angler_plan_depth(c, target));
  } else {
    // Nothing to fish for (an empty species list): float, no bait, no depth.
    c->method = STYLE_FLOAT;
    c->bait = nullptr;
    c->depth = 0;
  }
  c->fishing = 0;
  c->ticks_since_cast = 0;
  c->ticks_since_bite = 0;
  c->spot = 0;
}

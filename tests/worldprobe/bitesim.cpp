// Scenario file: one scenario a line, '#' or ';' comments.
//   KIND [REF] key=value ...
// KIND home REF: REF's home water and conditions; it must get >= 2 bites an hour and
//                the scenario 3-30 in all.
// KIND off REF:  out of season or on a bait REF has no entry for: REF gets at most a
//                quarter of its home rate.
// KIND defaults: the first-run choices; at least 3 bites.
// KIND fed REF:  the scenario with its feed against the same without (feed 0), seeds 1
//                to 20 each: up to 15 loads draw REF's fish (at least 1.1 times the
//                unfed bites), more spoil the swim (at most 0.9 times).
// Keys: venue peg month hour style(float|ledger|spin|fly) bait depth x y level hook
// (the hook size; the bait's own size when left out), mix (a bait Ref: the groundbait
// mix), feed (loads in the bait's cell at 0 s), minutes (60 unless said).
#include "tests/worldprobe/bitesim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "host/files.h"
#include "lib/rnd.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/fishai.h"
#include "world/pegmap.h"
#include "world/weather.h"

namespace {

using Scenario = BiteScenario;

struct Result {
  std::map<std::string, int> bites;
  int total = 0;
};

constexpr double kDecisionsPerSecond = 18.2;
constexpr int kFedSeeds = 20;
// Up to this many loads in a cell draw the fish; more put them off.
constexpr int kMostDrawingLoads = 15;

// The swim's groundbait while a scenario is fished.
BiteCellState g_cells[PEGMAP_COLUMNS * PEGMAP_ROWS];

int style_of(const std::string& s) {
  if (s == "float") return 0;
  if (s == "ledger") return 1;
  if (s == "spin") return 2;
  if (s == "fly") return 3;
  return -1;
}

}  // namespace

SpeciesRecord* bitesim_prepare(const BiteScenario& sc) {
  SpeciesRecord* list = species_sort_by_name(species_load_all());
  species_apply_venue_updates(list, sc.venue, sc.peg);
  pegmap_clear();
  pegmap_load(sc.venue, sc.peg);
  const BaitRecord* bait = bait_find_by_ref(sc.bait.c_str());

  BiteInputs in;
  in.level = sc.level;
  in.tackle_x = float(sc.x);
  in.tackle_y = float(sc.y);
  in.hook_bait = bait ? bait->index : -1;
  in.hook_size = sc.hook > 0 ? sc.hook : bait ? bait->Hksize : 20;
  in.fishing_style = sc.style;
  in.float_depth = sc.style == 1 ? std::min(sc.depth, 48) : sc.depth;
  in.match_month = sc.month;
  in.match_start_hour = sc.hour;
  in.weather = weather_draw_day(sc.month);
  const int water = pegmap_depth(sc.x / 5, sc.y / 5);
  const int bait_weight = bait ? bait->Weight : 1;
  switch (sc.style) {
    case 0: in.tackle_depth = float(std::min(sc.depth, water)); in.tackle_total_weight = 7 + bait_weight; break;
    case 1: in.tackle_depth = float(water); in.tackle_total_weight = 28 + bait_weight; break;
    case 2: in.tackle_depth = float(std::min(24, water)); in.tackle_total_weight = 2 + bait_weight; break;
    default: in.tackle_depth = float(std::min(sc.depth, water)); in.tackle_total_weight = 1; break;
  }
  std::fill(std::begin(g_cells), std::end(g_cells), BiteCellState{});
  if (const BaitRecord* mix = sc.mix.empty() ? nullptr : bait_find_by_ref(sc.mix.c_str())) {
    in.groundbait_mix[0] = int16_t(mix->index);
    if (sc.feed > 0 && pegmap_depth(sc.x / 5, sc.y / 5) > 0) {
      BiteCellState& cell = g_cells[(sc.x / 5) * PEGMAP_ROWS + sc.y / 5];
      cell.loads = sc.feed;
      cell.groundbait_time = 0;
      in.groundbait_count = sc.feed;
    }
  }
  in.cells = g_cells;
  bite_inputs = in;
  bitetest_forget_weather_ref();
  bitetest_session_groundbait(list);
  groundbait_multiplier = 1.0f;
  return list;
}

namespace {

Result fish(const Scenario& sc) {
  Result res;
  SpeciesRecord* list = bitesim_prepare(sc);
  const long decisions = long(sc.minutes * 60 * kDecisionsPerSecond);
  for (long i = 0; i < decisions; ++i) {
    bite_inputs.session_seconds = int32_t(double(i) / kDecisionsPerSecond);
    weather_drift_state(bite_inputs.weather);
    BiteDecision d = bite_chain_decide(list);
    if (d.species) {
      ++res.bites[d.species->REF];
      ++res.total;
      ++bite_inputs.session_fish_count;  // every bite counted as a landed fish
    }
  }
  if (std::getenv("BITESIM_CHECKS"))
    for (SpeciesRecord* s = list; s; s = s->next) {
      if (sc.ref != s->REF) continue;
      std::printf("  %s checks (failed/passed):", s->REF);
      for (auto& c : s->check_counters) std::printf(" %d/%d", c[0], c[1]);
      std::printf("\n");
    }
  species_free_list(list);
  return res;
}

bool parse(const std::string& file, std::vector<Scenario>& out) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", file.c_str());
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::istringstream words(line);
    Scenario sc;
    sc.line = n;
    words >> sc.kind;
    if (sc.kind == "home" || sc.kind == "off" || sc.kind == "fed") words >> sc.ref;
    else if (sc.kind != "defaults") {
      std::fprintf(stderr, "%s:%d: unknown kind %s\n", file.c_str(), n, sc.kind.c_str());
      return false;
    }
    for (std::string kv; words >> kv;) {
      auto eq = kv.find('=');
      if (eq == std::string::npos) {
        std::fprintf(stderr, "%s:%d: key=value expected, got %s\n", file.c_str(), n, kv.c_str());
        return false;
      }
      std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
      int iv = std::atoi(v.c_str());
      if (k == "venue") sc.venue = iv;
      else if (k == "peg") sc.peg = iv;
      else if (k == "month") sc.month = iv;
      else if (k == "hour") sc.hour = iv;
      else if (k == "depth") sc.depth = iv;
      else if (k == "x") sc.x = iv;
      else if (k == "y") sc.y = iv;
      else if (k == "level") sc.level = iv;
      else if (k == "hook") sc.hook = iv;
      else if (k == "bait") sc.bait = v;
      else if (k == "mix") sc.mix = v;
      else if (k == "feed") sc.feed = iv;
      else if (k == "minutes" && iv > 0) sc.minutes = iv;
      else if (k == "style" && style_of(v) >= 0) sc.style = style_of(v);
      else {
        std::fprintf(stderr, "%s:%d: bad key %s\n", file.c_str(), n, kv.c_str());
        return false;
      }
    }
    out.push_back(sc);
  }
  return true;
}

}  // namespace

int bitesim_run(const std::string& scenario_file, uint32_t seed) {
  std::vector<Scenario> scenarios;
  if (!parse(scenario_file, scenarios)) return 2;
  bait_unload();
  bait_load_all();
  std::map<std::string, int> home_rate;
  std::vector<Result> results;
  int failures = 0;
  long tones_before = bitetest_tone_count;
  for (const Scenario& sc : scenarios) {
    if (sc.kind == "fed") {
      results.push_back({});
      // The species' bites with the feed and without, over the seeds.
      Scenario unfed = sc;
      unfed.feed = 0;
      long with = 0, without = 0;
      for (int s = 1; s <= kFedSeeds; ++s) {
        rnd_seed(uint32_t(s));
        with += fish(sc).bites[sc.ref];
        rnd_seed(uint32_t(s));
        without += fish(unfed).bites[sc.ref];
      }
      const double ratio = without > 0 ? double(with) / double(without) : 0.0;
      std::printf("line %d fed %s mix %s feed %d, %d minutes, seeds 1-%d: %ld bites fed, %ld unfed, ratio %.2f\n",
                  sc.line, sc.ref.c_str(), sc.mix.c_str(), sc.feed, sc.minutes, kFedSeeds, with, without, ratio);
      results.back().total = sc.feed <= kMostDrawingLoads ? (ratio >= 1.1 ? 1 : 0) : (ratio <= 0.9 ? 1 : 0);
      continue;
    }
    rnd_seed(seed);
    Result r = fish(sc);
    std::printf("line %d %s %s venue %d peg %d month %d hour %d bait %s: %d bites", sc.line, sc.kind.c_str(),
                sc.ref.c_str(), sc.venue, sc.peg, sc.month, sc.hour, sc.bait.c_str(), r.total);
    for (auto& [ref, n] : r.bites) std::printf(" %s=%d", ref.c_str(), n);
    std::printf("\n");
    if (sc.kind == "home") home_rate[sc.ref] = r.bites[sc.ref];
    results.push_back(r);
  }
  auto fail = [&](const Scenario& sc, const char* what) {
    std::printf("FAIL line %d (%s %s): %s\n", sc.line, sc.kind.c_str(), sc.ref.c_str(), what);
    ++failures;
  };
  for (size_t i = 0; i < scenarios.size(); ++i) {
    const Scenario& sc = scenarios[i];
    Result& r = results[i];
    if (sc.kind == "home") {
      if (r.bites[sc.ref] < 2) fail(sc, "fewer than 2 bites an hour for its species");
      if (r.total < 3 || r.total > 30) fail(sc, "not 3-30 bites in all");
    } else if (sc.kind == "off") {
      if (!home_rate.count(sc.ref)) fail(sc, "no home scenario for this species");
      else if (r.bites[sc.ref] * 4 > home_rate[sc.ref]) fail(sc, "more than a quarter of the home rate");
    } else if (sc.kind == "fed" && r.total == 0) {
      fail(sc, sc.feed <= kMostDrawingLoads ? "the feed drew fewer than 1.1 times the unfed bites"
                                             : "the feed spoiled the swim less than to 0.9 times the unfed bites");
    } else if (sc.kind == "defaults" && r.total < 3) {
      fail(sc, "fewer than 3 bites with the first-run choices");
    }
  }
  SpeciesRecord* all = species_load_all();
  for (SpeciesRecord* s = all; s; s = s->next)
    if (!home_rate.count(s->REF)) {
      std::printf("FAIL: species %s has no home scenario\n", s->REF);
      ++failures;
    }
  species_free_list(all);
  if (bitetest_tone_count != tones_before) {
    std::printf("FAIL: %ld weather lookups found no entry\n", bitetest_tone_count - tones_before);
    ++failures;
  }
  std::printf("%d scenarios, %d failures\n", int(scenarios.size()), failures);
  return failures ? 1 : 0;
}

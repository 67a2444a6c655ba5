// The match settings and results, against one full-frame copy timed in the same run
// (counter vs_copy: how many copies the measured step costs):
//   - a pass of the match settings' loop and of the results table's loop with nothing
//     clicked (the poll and the pass; the idle between passes aside): at most 1 copy;
//   - the results table drawn whole, heading and backdrop included, every picture
//     decoded afresh: at most 200;
//   - a match of 999 pegs built, ranked and saved: at most 100.
// Headless on a copy of the built game folder, in memory (/dev/shm) where the machine
// has it: the save's time is then the game's own, not the disk's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/frame_copy.h"
#include "frontend/match_settings.h"
#include "frontend/results_parts.h"
#include "frontend/results_sheet.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/match_results.h"
#include "world/species.h"

namespace fs = std::filesystem;

namespace {

struct ResultsWorld {
  fs::path dir = bench_scratch_root() / ("quill_bench_results_" + std::to_string(::getpid()));
  ResultsWorld() {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    host::set_game_dir(dir);
    graphics_test::headless_game_screen();
    // A far-off script step keeps the headless run from ending while the passes poll.
    graphics_test::play_script(dir / "script.txt", "wait 100000000\nmove 1 1\n");
    mouse_init();
    game_settings = GameSettings{};
    member_set_name(member_table[0], "Guest member");
    species_catalogue = species_sort_by_name(species_load_all());
  }
  ~ResultsWorld() {
    for (PegAnglerState*& list : game_settings.competitor_lists) {
      angler_free_list(list);
      list = nullptr;
    }
    results_free_list();
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    graphics_test::take_down_game_screen();
    fs::remove_all(dir);
  }
};

// A single match at Heron Mere with its field, ranked.
void single_match_ranked() {
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.match_peg[MATCH_SINGLE] = 7;
  game_settings.competitor_lists[MATCH_SINGLE] = angler_build_field(nullptr, 7, 0);
  results_build_list(8, PlayerFigures{7, 0, 0, 0, 0, 0}, game_settings.competitor_lists[MATCH_SINGLE]);
  results_sort(JUDGE_WEIGHT);
}

void BM_match_settings_pass(benchmark::State& state) {
  ResultsWorld world;
  game_settings.match_kind = MATCH_SINGLE;
  matchset_draw(DRAW_BACK);
  timed_against_copy(state, [] {
    mouse_poll();
    benchmark::DoNotOptimize(matchset_pass());
  });
}
BENCHMARK(BM_match_settings_pass)->Unit(benchmark::kMicrosecond);

void BM_results_table_pass(benchmark::State& state) {
  ResultsWorld world;
  single_match_ranked();
  timed_against_copy(state, [] {
    mouse_poll();
    benchmark::DoNotOptimize(results_parts::table_pass(8, [](int) {}, [] {}));
  });
}
BENCHMARK(BM_results_table_pass)->Unit(benchmark::kMicrosecond);

void BM_results_table_drawn(benchmark::State& state) {
  ResultsWorld world;
  game_settings.menu_pictures = 1;
  single_match_ranked();
  timed_against_copy(state, [] {
    img_free_all();
    results_draw_header(results_current_match());
    results_draw_table();
  });
}
BENCHMARK(BM_results_table_drawn)->Unit(benchmark::kMillisecond);

void BM_results_999_pegs_ranked_and_saved(benchmark::State& state) {
  ResultsWorld world;
  // Every peg but the player's fished, each with its own figures.
  PegAnglerState* field = nullptr;
  for (int peg = 1; peg <= 999; ++peg) {
    if (peg == 500) continue;
    field = angler_new(field);
    field->peg = int16_t(peg);
    std::snprintf(field->name, sizeof field->name, "Angler %d", peg);
    field->match_weight = field->total_weight = (peg * 7919) % 5000;
    field->match_fish = field->fish_count = int16_t(peg % 13);
    field->best_fish = (peg * 31) % 900;
  }
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.competitor_lists[MATCH_SINGLE] = field;
  timed_against_copy(state, [field] {
    results_build_list(999, PlayerFigures{500, 1000, 3, 600, 3, 1000}, field);
    results_sort(JUDGE_AVERAGE);
    benchmark::DoNotOptimize(results_save_history("Guest member", 500, field));
  });
}
BENCHMARK(BM_results_999_pegs_ranked_and_saved)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

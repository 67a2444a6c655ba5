// The member information window's tables and the peg and venue statistics, each
// against the members list's drawing (BM_member_draw_screen, the yardstick the issue
// sets) in the same run, or against a frame copy (counter vs_copy):
//   - rankings: tables 1 and 2 built from 24 members' files (record books of 20
//     species) and drawn: each at most one members list;
//   - peg_stats: one water map counted: at most 30 frame copies; the venue page of 8
//     pegs, its picture decoded afresh: at most 2 members lists.
// Headless on a copy of the built game folder, in memory (/dev/shm) where there is one.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/frame_copy.h"
#include "frontend/member_info_parts.h"
#include "frontend/members_screen.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/record_bytes.h"
#include "world/peg_stats.h"
#include "world/species.h"

namespace fs = std::filesystem;

namespace {

// 24 members, each with statistics and a record book of 20 species.
struct Association {
  fs::path dir = bench_scratch_root() / ("quill_bench_rankings_" + std::to_string(::getpid()));
  Association() {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    static const char* kSpecies[20] = {"BARBEL", "BLEAK", "BREAM",  "CARP",  "CHUB",  "CRUCIAN", "DACE",
                                       "EEL",    "GUDGEON", "PERCH", "PIKE",  "ROACH", "RUDD",    "TENCH",
                                       "ZANDER", "GRAYLING", "TROUT", "IDE",  "RUFFE", "CATFISH"};
    member_table = {};
    for (int slot = 0; slot < kMemberSlots; ++slot) {
      member_table[size_t(slot)].in_use = 1;
      member_set_name(member_table[size_t(slot)], "Member number " + std::to_string(slot));
      MemberInfo info;
      for (int k = 0; k < kMatchKinds; ++k)
        info.kinds[k] = {.sessions = 10 + slot, .fish_caught = 50 * k + slot, .total_weight = 3000 + 97 * slot,
                         .wins = slot % 4, .second_places = slot % 3, .third_places = slot % 2, .minutes = 600};
      const auto bytes = member_info_bytes(info);
      std::ofstream(dir / "members" / ("inf" + std::to_string(slot) + ".dat"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      std::string book(2, '\0');
      book[0] = 20;
      for (int s = 0; s < 20; ++s)
        book += quill_test::record_file_of({.species = kSpecies[s], .drams = 100 * s + slot}).substr(2);
      std::ofstream(dir / "members" / ("rec" + std::to_string(slot) + ".dat"), std::ios::binary) << book;
    }
    host::set_game_dir(dir);
    graphics_test::headless_game_screen();
    game_settings.menu_pictures = 1;
    species_catalogue = species_sort_by_name(species_load_all());
    current_member = 3;
    member_info_load(current_member);
  }
  ~Association() {
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    graphics_test::take_down_game_screen();
    fs::remove_all(dir);
  }
};

// The yardstick: the members list as the login draws it, its backdrop decoded afresh.
void BM_member_draw_screen(benchmark::State& state) {
  Association a;
  member_table_prepare();
  for (auto _ : state) member_draw_screen();
}
BENCHMARK(BM_member_draw_screen)->Unit(benchmark::kMillisecond);

void BM_rankings(benchmark::State& state) {
  Association a;
  const int table = int(state.range(0));
  for (auto _ : state) rank_draw_table(table, DRAW_BACK);
}
BENCHMARK(BM_rankings)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_peg_stats_count_map(benchmark::State& state) {
  Association a;
  timed_against_copy(state, [] { benchmark::DoNotOptimize(stats_count_peg(0, 1)); });
}
BENCHMARK(BM_peg_stats_count_map)->Unit(benchmark::kMicrosecond);

// Heron Mere's venue page, the peg's picture dropped from the cache each time.
void BM_peg_stats_venue_page(benchmark::State& state) {
  Association a;
  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_venue[MATCH_PRACTICE] = 0;
  game_settings.match_peg[MATCH_PRACTICE] = 1;
  for (auto _ : state) {
    img_free_all();
    stats_draw_venue();
  }
}
BENCHMARK(BM_peg_stats_venue_page)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The peg editor's map drawn whole on its 800 by 600 screen (every cell water, so all
// 12,288 cells are marked), against one copy of a whole 800 by 600 16-bit frame
// (960,000 bytes) measured in the same run: the aim is under 30 copies.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/frame_copy.h"
#include "frontend/peg_editor.h"
#include "host/files.h"
#include "tests/graphics/display_fixture.h"
#include "world/pegmap.h"

namespace {

void BM_pegedit_draw_map(benchmark::State& state) {
  host::set_game_dir(QUILL_GAME_DIR);
  graphics_test::set_mode(0x114, false);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, 1 + (c + r) % 200);
  pegedit_view = 0;
  double total_us = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pegedit_draw_map();
    total_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    ++n;
  }
  state.counters["frame_copies"] = n ? total_us / double(n) / frame_copy_sized_us(800, 600) : 0;
  pegmap_clear();
  screen_free_back_buffer();
}
BENCHMARK(BM_pegedit_draw_map)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of the ledger's indicator and the groundbait's ring: drawing the indicator's
// box with its present (its frame changing each time), a frame of a resting indicator
// (the rig sinking, the slack looked at, no twitch), and a pass of the catapult's ring
// growing on the water (every third pass steps it: three passes an iteration). Each is
// set against one full 640 by 480 16-bit frame copy timed in the same run (counter
// vs_copy). Headless on the built game folder (read only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/frame_copy.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "session/groundbait.h"
#include "session/indicator.h"
#include "session/ledger_rig.h"
#include "session/ripple.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "tests/screen_probe/session_host.h"
#include "world/pegmap.h"

namespace {

// A ledger on a swing tip in the water of a 100-inch map, its pictures loaded.
void set_up() {
  static bool up = false;
  if (up) return;
  up = true;
  scripted_session_bring_up("wait 1000000000\n", QUILL_GAME_DIR);
  session_state_reset();
  session_state.scene_picture = img_find(kFlatScenePicture);
  scene_draw();
  member_table[0] = MemberRecord{};
  current_member = 0;
  tackle_selection.fishing_style = STYLE_LEDGER;
  tackle_selection.indicator_kind = INDICATOR_SWING_TIP;
  session_state.tackle.ledger_weight = 8;
  session_state.tackle.bait_weight = 1;
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, 100);
  indicator_load_graphics(INDICATOR_SWING_TIP);
  ripple_alloc_buffer();
}

template <typename Step>
void measure(benchmark::State& state, Step step) {
  double us = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  if (state.iterations() > 0) state.counters["vs_copy"] = us / double(state.iterations()) / frame_copy_us(500);
}

void BM_IndicatorDraw(benchmark::State& state) {
  set_up();
  int frame = 0;
  measure(state, [&] {
    frame = (frame + 1) % 10;
    indicator_draw(INDICATOR_SWING_TIP, frame);
  });
}
BENCHMARK(BM_IndicatorDraw)->Unit(benchmark::kMicrosecond);

void BM_IndicatorResting(benchmark::State& state) {
  set_up();
  SessionState& s = session_state;
  s.tackle_in_water = 1;
  s.tackle_x = 320.0f;
  s.tackle_y = 220.0f;
  s.tackle_depth = 100.0f;
  s.slack_ratio = 1.31f;
  s.indicator_frame = 6;
  s.rig_phase = 0;
  measure(state, [] { benchmark::DoNotOptimize(indicator_update()); });
}
BENCHMARK(BM_IndicatorResting)->Unit(benchmark::kMicrosecond);

void BM_GroundbaitRingStep(benchmark::State& state) {
  set_up();
  SessionState& s = session_state;
  s.catapult_x = 400.0f;
  s.catapult_y = 240.0f;
  s.catapult_flight = 0;
  s.catapult_ring = 0.0f;
  measure(state, [&] {
    if (s.catapult_ring == -1.0f) s.catapult_ring = 0.0f;
    for (int i = 0; i < 3; ++i) groundbait_land();
  });
}
BENCHMARK(BM_GroundbaitRingStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

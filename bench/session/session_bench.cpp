// Speed of the fishing session: one pass of the loop with the rod following a moving
// mouse (so the line and the float are drawn again), beside one full 640 by 480
// 16-bit frame copy measured in the same run; a frame of a fight (a 2 lb fish played
// to the net with the button held, whole fights timed and shared out over their
// frames, against a frame copy timed in the same benchmark); a lighting rebuild (the
// scene and the landing net loaded, lit and drawn afresh); a step of the casting sweep
// and a step of a cast's flight. Headless on the built game folder
// (read only): the pass's wait for the next tick costs virtual time, not real time.
//
// Each benchmark reports the mean; the pass also its 99th percentile (counter p99_us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/session/frame_copy.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/landing_fight.h"
#include "session/cast.h"
#include "session/cast_flight.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "session/tackle_land.h"
#include "session/tackle_setup.h"
#include "tests/screen_probe/session_host.h"
#include "world/species.h"

namespace {

// A session on Heron Mere peg 1 with a float in the water, as set-up leaves it.
void set_up_session() {
  static bool up = false;
  if (up) return;
  up = true;
  host::set_game_dir(QUILL_GAME_DIR);
  // A script that never runs out: passes cost virtual time, about 3.8 ms each.
  static const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("quill_session_bench_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << "wait 1000000000\n";
  host::Options o;
  o.headless = true;
  o.script = script.string();
  host::install(host::make_headless_host(o));
  std::filesystem::remove(script);
  dos::timer_chip_reset();
  dos::dpmi_reset();
  dos::vbe_adapter_install({});
  vbe_set_mode(0x110, 0);
  screen_alloc_back_buffer();
  env_read_file();
  font_load("tm20");
  timer_install(3);
  mouse_init();
  session_float_on_heron_peg1();
}

void BM_FullFrameCopy(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 0x1234), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameCopy)->Unit(benchmark::kMicrosecond);

void BM_SessionPassRodMoving(benchmark::State& state) {
  set_up_session();
  std::vector<double> us;
  us.reserve(1 << 16);
  int x = 100;
  for (auto _ : state) {
    x = x >= 540 ? 100 : x + 7;  // the rod swings every pass
    dos::mouse_driver_set_position(x, 240);
    const auto t0 = std::chrono::steady_clock::now();
    session_pass();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (!us.empty()) state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}
BENCHMARK(BM_SessionPassRodMoving)->Unit(benchmark::kMicrosecond);

void press_left(bool down) {
  host::Event e;
  e.kind = host::Event::Kind::MouseButton;
  e.button = host::Button::Left;
  e.down = down;
  dos::mouse_driver_feed(e, 0);
}

// Whole fights of a 2 lb fish with the fight figures of a middling species, the
// button held from the first frame and no line snaps, so each ends in the net.
// Counters: fight_frame_us (real time per frame), frames per fight, and frame_vs_copy
// (a frame against one full-frame copy).
void BM_FightFrame(benchmark::State& state) {
  set_up_session();
  member_table[0].switches[NO_LINE_SNAPS] = 1;
  SpeciesRecord fish;
  const int16_t figures[5] = {256, 50, 40, 30, 20};
  std::memcpy(fish.FIGHT, figures, sizeof figures);
  double us = 0, frames = 0;
  for (auto _ : state) {
    tackle_land(320.0f, 220.0f);
    press_left(true);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(landing_play_fish(&fish, 512));
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    frames += fight_frames;
    press_left(false);
  }
  member_table[0].switches[NO_LINE_SNAPS] = 0;
  if (frames > 0) {
    const double per_frame = us / frames;
    state.counters["fight_frame_us"] = per_frame;
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["frame_vs_copy"] = per_frame / frame_copy_us();
  }
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond);

void BM_LightingRebuild(benchmark::State& state) {
  set_up_session();
  member_table[0].light_effects = 1;
  for (auto _ : state) {
    light_factor = 0.0f;  // anything but the hour's factor: the scene is rebuilt
    scene_apply_lighting();
  }
  member_table[0].light_effects = 0;
}
BENCHMARK(BM_LightingRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One step of the casting sweep: the rod moved to the next sweep position, its rows
// presented (every 3 ticks, 11.3 ms, in the game).
void BM_CastSweepStep(benchmark::State& state) {
  set_up_session();
  int x = 40;
  for (auto _ : state) {
    x = x >= 595 ? 40 : x + 5;
    cast_sweep_step(x);
  }
}
BENCHMARK(BM_CastSweepStep)->Unit(benchmark::kMicrosecond);

// One step of a cast's flight: the shadow and the flying float put back, the flight
// moved on, both drawn again (every tick, 3.78 ms, in the game).
void BM_CastFlightStep(benchmark::State& state) {
  set_up_session();
  CastFlight f = cast_flight_begin(400.0f, 100, 400, 9, STYLE_FLOAT, 7, -4);
  CastShadow shadow;
  for (auto _ : state) {
    if (f.done()) f = cast_flight_begin(400.0f, 100, 400, 9, STYLE_FLOAT, 7, -4);
    cast_flight_frame(f, shadow);
  }
  shadow.put_back();
}
BENCHMARK(BM_CastFlightStep)->Unit(benchmark::kMicrosecond);

// Speed of the weather on the scene and of the ambient sounds, each against one full
// 640 by 480 16-bit frame copy timed in the same run (counter vs_copy): a step of rain
// (three streaks), of snow (one flake) and of the drizzle's rings, and one chance of an
// ambient sound at a shipped peg (with the heap allocations it makes, counter
// allocations); and the snow cover of a peg's picture against the lighting's rebuild of
// the scene (counter vs_lighting). Headless on the built game folder (read only), on
// Heron Mere's Willow Bay at noon.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "bench/world/resource_count.h"
#include "host/files.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/timer.h"
#include "session/scene_ambient.h"
#include "session/scene_effects.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_state.h"
#include "tests/screen_probe/session_host.h"

namespace {

// The thread's CPU time in microseconds: the machine may be busy with other work, and
// what is compared is what the game's code costs.
double cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void set_up() {
  static bool up = false;
  if (up) return;
  up = true;
  scripted_session_bring_up("wait 1000000000\n", QUILL_GAME_DIR);
  env_read_file();
  font_load("tm20");
  session_float_on_heron_peg1();
  screen_present();
}

double frame_copy_us() {
  std::vector<uint16_t> from(640 * 480, 0x1234), to(640 * 480);
  constexpr int kCopies = 200;
  const double t0 = cpu_us();
  for (int i = 0; i < kCopies; ++i) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return (cpu_us() - t0) / kCopies;
}

// Times `step` per iteration on the CPU clock; counters step_us and vs_copy.
template <typename Step>
void timed(benchmark::State& state, Step step) {
  const double t0 = cpu_us();
  for (auto _ : state) step();
  const double per = (cpu_us() - t0) / double(state.iterations());
  state.counters["step_us"] = per;
  state.counters["vs_copy"] = per / frame_copy_us();
}

void BM_RainStep(benchmark::State& state) {
  set_up();
  session_state.weather_effect = 2;
  scene_start_streaks(20);
  scene_redraw_streaks(1);
  timed(state, [] { scene_step_streaks(0, 1); });
}
BENCHMARK(BM_RainStep)->Unit(benchmark::kMicrosecond);

void BM_SnowStep(benchmark::State& state) {
  set_up();
  session_state.weather_effect = 3;
  scene_start_streaks(21);
  scene_redraw_streaks(0);
  timed(state, [] { scene_step_streaks(0, 0); });
}
BENCHMARK(BM_SnowStep)->Unit(benchmark::kMicrosecond);

void BM_RingStep(benchmark::State& state) {
  set_up();
  session_state.weather_effect = 1;
  scene_start_rings(4);
  // Every ring shown, so that each step erases and draws one.
  for (int k = 0; k < rain_ring_count; ++k) rain_rings[k].visible = 1;
  timed(state, [] {
    scene_step_rings();
    for (int k = 0; k < rain_ring_count; ++k) rain_rings[k].visible = 1;
  });
}
BENCHMARK(BM_RingStep)->Unit(benchmark::kMicrosecond);

void BM_AmbientChance(benchmark::State& state) {
  set_up();
  session_state.weather_effect = 0;
  scene_load_ambient(0, 1);
  const long allocations = bench_allocations();
  timed(state, [] { benchmark::DoNotOptimize(scene_play_ambient()); });
  state.counters["allocations"] = double(bench_allocations() - allocations) / double(state.iterations());
  scene_stop_ambient();
}
BENCHMARK(BM_AmbientChance)->Unit(benchmark::kMicrosecond);

void BM_SnowCover(benchmark::State& state) {
  set_up();
  member_table[0].light_effects = 1;
  // The quickest of a few rebuilds, and of the covers below: what each costs on a
  // machine that lets it run.
  double lighting_us = 1e30;
  for (int i = 0; i < 20; ++i) {
    light_factor = 0.0f;  // anything but the hour's factor: the scene is rebuilt
    const double t0 = cpu_us();
    scene_apply_lighting();
    lighting_us = std::min(lighting_us, cpu_us() - t0);
  }
  member_table[0].light_effects = 0;
  ImageRecord picture = *session_state.scene_picture;
  double us = 1e30;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<uint16_t> pixels = picture.pixels;
    state.ResumeTiming();
    const double t0 = cpu_us();
    scene_apply_snow_cover(&picture);
    us = std::min(us, cpu_us() - t0);
    picture.pixels.swap(pixels);
  }
  state.counters["cover_ms"] = us / 1e3;
  state.counters["lighting_ms"] = lighting_us / 1e3;
  state.counters["vs_lighting"] = us / lighting_us;
}
BENCHMARK(BM_SnowCover)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Showing the screen in the window: what the SDL host pays per refresh. A whole
// 640x480 frame drawn at twice its size, a changed clock (the rows a ticking game
// clock redraws), and a frame that did not change (the comparison alone).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/window_scaler.h"

namespace {

struct Scene {
  std::vector<uint16_t> frame = std::vector<uint16_t>(640 * 480, 0x5294);
  std::vector<uint8_t> window = std::vector<uint8_t>(1280 * 960 * 4);
  host::WindowScaler scaler;
  host::SourceFrame source() const {
    return {reinterpret_cast<const uint8_t*>(frame.data()), 640, 480, 1280, host::SourceFrame::Kind::RGB555};
  }
  host::WindowPixels pixels() { return {window.data(), 1280, 960, 1280 * 4, {}}; }
};

void BM_WholeFrameAtTwiceItsSize(benchmark::State& state) {
  Scene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.scaler.show(s.source(), s.pixels(), true));
}
BENCHMARK(BM_WholeFrameAtTwiceItsSize);

void BM_ClockRowsChanged(benchmark::State& state) {
  Scene s;
  s.scaler.show(s.source(), s.pixels(), true);
  uint16_t ink = 0;
  for (auto _ : state) {
    ++ink;
    for (int y = 445; y < 465; ++y)
      for (int x = 8; x < 200; x += 3) s.frame[size_t(y) * 640 + size_t(x)] = ink;
    benchmark::DoNotOptimize(s.scaler.show(s.source(), s.pixels(), false));
  }
}
BENCHMARK(BM_ClockRowsChanged);

void BM_NothingChanged(benchmark::State& state) {
  Scene s;
  s.scaler.show(s.source(), s.pixels(), true);
  for (auto _ : state) benchmark::DoNotOptimize(s.scaler.show(s.source(), s.pixels(), false));
}
BENCHMARK(BM_NothingChanged);

}  // namespace

BENCHMARK_MAIN();

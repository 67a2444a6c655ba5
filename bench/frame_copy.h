// The yardstick the screens' benchmarks are held to: one copy of a whole 640 by 480
// 16-bit frame (614,400 bytes), its mean time over many, measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

inline double frame_copy_us(int copies = 200) {
  std::vector<uint16_t> from(640 * 480, 0x1234), to(640 * 480);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < copies; ++i) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / copies;
}

// The yardstick the screens' benchmarks are held to: one copy of a whole 640 by 480
// 16-bit frame (614,400 bytes; or of another size), its mean time over many, measured in
// the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

inline double frame_copy_sized_us(int width, int height, int copies = 200) {
  std::vector<uint16_t> from(size_t(width) * size_t(height), 0x1234), to(size_t(width) * size_t(height));
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < copies; ++i) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / copies;
}

inline double frame_copy_us(int copies = 200) { return frame_copy_sized_us(640, 480, copies); }

// The yardstick the screens' benchmarks are held to: one copy of a whole 640 by 480
// 16-bit frame (614,400 bytes; or of another size), its mean time over many, measured in
// the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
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
// Times each iteration's step and reports it against a frame copy (counter vs_copy:
// how many copies the step costs; the copy timed over `copies` of them).
template <class Step>
void timed_against_copy(benchmark::State& state, Step step, int copies = 200) {
  double us = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  if (state.iterations() > 0) state.counters["vs_copy"] = us / double(state.iterations()) / frame_copy_us(copies);
}

// Where a benchmark's copy of the game folder goes: memory (/dev/shm) where the machine
// has it, so that a save's time is the game's own, not the disk's.
inline std::filesystem::path bench_scratch_root() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

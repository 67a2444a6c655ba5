// Checking a RIFF WAVE file before MikMod's loader sees it.
//
// MikMod's WAV loader trusts its input (a channel count of 0 divides by zero, a huge
// data length is believed), so every wave is checked here first and handed on as a
// clean file: the canonical 44-byte header and the sample data, nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Longest sound kept, in seconds; data past it is dropped.
constexpr uint32_t kWaveMaxSeconds = 60;

struct WaveFormat {
  uint32_t rate = 0;         // frames per second, 1..96000
  uint16_t bits = 0;         // 8 or 16
  uint32_t frames = 0;       // after clamping
};

// Accepts only uncompressed PCM, mono, 8 or 16 bits with a matching block align, at
// 1 Hz to 96 kHz, with at least one frame of data. The data is clamped to what the
// file holds and to kWaveMaxSeconds. Returns the clean file, or nullopt with the
// reason in problem.
std::optional<std::vector<uint8_t>> wav_check(std::span<const uint8_t> file, std::string& problem,
                                              WaveFormat* format = nullptr);

// Writes the canonical file for mono PCM data (used by the checker and by our tools).
std::vector<uint8_t> wav_make(uint32_t rate, uint16_t bits, std::span<const uint8_t> data);

// Reading RIFF WAVE files: the chunk walk and the format fields both sound layers use,
// and the check of a file before MikMod's loader sees it.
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

// One chunk of a RIFF WAVE file: its four-letter id, and as much of its body as the
// file (or the RIFF chunk) holds.
struct WaveChunk {
  const uint8_t* id = nullptr;
  uint32_t claimed = 0;           // the size the chunk's header gives
  std::span<const uint8_t> body;  // what of it is present
  bool is(const char (&four)[5]) const;
};

// Walks the chunks after a RIFF WAVE file's 12-byte head, never reading past the file.
// A chunk that claims more than is left is cut at the end and is the last.
class WaveChunkReader {
 public:
  // With stop_at_riff_end the walk also ends where the RIFF chunk's own size says.
  WaveChunkReader(std::span<const uint8_t> file, bool stop_at_riff_end);
  // Whether the file starts as a RIFF WAVE file.
  bool ok() const { return ok_; }
  // The next chunk; false when no whole chunk header is left.
  bool next(WaveChunk& chunk);

 private:
  std::span<const uint8_t> file_;
  uint64_t end_ = 0, at_ = 12;
  bool ok_ = false;
};

// The fields of a "fmt " chunk body of at least 16 bytes, as the file gives them.
struct WaveFmtFields {
  uint16_t tag = 0, channels = 0;
  uint32_t rate = 0;
  uint16_t block_align = 0, bits = 0;
};
WaveFmtFields wav_fmt_fields(std::span<const uint8_t> body);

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

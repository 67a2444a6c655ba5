// Reading a RIFF WAVE file for the sample slots, the way the multimedia file services
// walk it: the RIFF chunk of form "WAVE", its first "fmt " chunk (at least 16 bytes:
// PCM, one or two channels, 8 or 16 bits, 100 to 100,000 samples a second), and a
// "data" chunk after it. Chunks before "fmt " (LIST and the like) are skipped; a "data"
// chunk before it makes the file unusable. The data is cut to the whole frames the file
// holds (none: unusable). Nothing is read past the file's end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win {

struct WaveInfo {
  uint16_t channels = 0;
  uint16_t bits = 0;
  uint32_t rate = 0;
  // Worked out from the channels and bits, whatever the file says.
  uint16_t block_align = 0;
  uint32_t bytes_per_second = 0;
  std::span<const uint8_t> data;  // whole frames, within the file
  uint32_t frames() const { return block_align ? uint32_t(data.size() / block_align) : 0; }
};

std::optional<WaveInfo> wave_parse(std::span<const uint8_t> file);

// The frames as signed 16-bit samples, channels interleaved (8-bit data is unsigned).
std::vector<int16_t> wave_decode(const WaveInfo& info);

}  // namespace win

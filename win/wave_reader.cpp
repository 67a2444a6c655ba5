/*
 * Walks a WAVE file's chunks in order, takes its PCM layout from the first "fmt " chunk, and
 * answers with the first "data" chunk after it. wave_decode then widens those bytes to 16-bit
 * samples. The data span in the WaveInfo points into the caller's file bytes, so those bytes must
 * outlive it.
 */
#include "win/wave_reader.h"

#include "lib/wave_file.h"

namespace win {

std::optional<WaveInfo> wave_parse(std::span<const uint8_t> file) {
  // The RIFF chunk ends where it says or where the file does, whichever comes first.
  WaveChunkReader chunks(file, true);
  WaveInfo info;
  bool have_format = false;
  WaveChunk chunk;
  while (chunks.next(chunk)) {
    if (!have_format) {
      if (chunk.is("data")) return std::nullopt;  // sample data before its format
      if (chunk.is("fmt ")) {
        if (chunk.body.size() < 16) return std::nullopt;
        const WaveFmtFields f = wav_fmt_fields(chunk.body);
        if (f.tag != 1) return std::nullopt;  // PCM only
        info.channels = f.channels;
        info.rate = f.rate;
        info.bits = f.bits;
        if (info.channels < 1 || info.channels > 2) return std::nullopt;
        if (info.bits != 8 && info.bits != 16) return std::nullopt;
        if (info.rate < 100 || info.rate > 100'000) return std::nullopt;
        info.block_align = uint16_t(info.channels * info.bits / 8);
        info.bytes_per_second = info.rate * info.block_align;
        have_format = true;
      }
    } else if (chunk.is("data")) {
      // A partial frame at the end is dropped. For example, stereo 16-bit data (block_align 4)
      // with a 1003-byte body keeps 1000 bytes, which is 250 frames.
      const size_t whole = chunk.body.size() - chunk.body.size() % info.block_align;
      if (whole == 0) return std::nullopt;
      info.data = chunk.body.first(whole);
      return info;
    }
  }
  return std::nullopt;
}

std::vector<int16_t> wave_decode(const WaveInfo& info) {
  std::vector<int16_t> out;
  const uint8_t* p = info.data.data();
  if (info.bits == 8) {
    out.resize(info.data.size());
    // 8-bit samples are unsigned and centred on 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t((int(p[i]) - 128) * 256);
  } else {
    out.resize(info.data.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(uint16_t(p[2 * i] | p[2 * i + 1] << 8));
  }
  return out;
}

}  // namespace win

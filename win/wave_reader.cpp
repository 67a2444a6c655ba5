#include "win/wave_reader.h"

#include <cstring>

namespace win {

namespace {

uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool is(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

std::optional<WaveInfo> wave_parse(std::span<const uint8_t> file) {
  if (file.size() < 12 || !is(file.data(), "RIFF") || !is(file.data() + 8, "WAVE")) return std::nullopt;
  // The RIFF chunk ends where it says or where the file does, whichever comes first.
  const uint64_t riff_end = std::min<uint64_t>(file.size(), 8 + uint64_t(rd32(file.data() + 4)));
  WaveInfo info;
  bool have_format = false;
  uint64_t at = 12;
  while (at + 8 <= riff_end) {
    const uint8_t* head = file.data() + at;
    const uint64_t size = rd32(head + 4);
    const uint64_t body = at + 8;
    const uint64_t present = std::min<uint64_t>(size, riff_end - body);
    if (!have_format) {
      if (is(head, "data")) return std::nullopt;  // sample data before its format
      if (is(head, "fmt ")) {
        if (present < 16) return std::nullopt;
        const uint8_t* f = file.data() + body;
        if (rd16(f) != 1) return std::nullopt;  // PCM only
        info.channels = rd16(f + 2);
        info.rate = rd32(f + 4);
        info.bits = rd16(f + 14);
        if (info.channels < 1 || info.channels > 2) return std::nullopt;
        if (info.bits != 8 && info.bits != 16) return std::nullopt;
        if (info.rate < 100 || info.rate > 100'000) return std::nullopt;
        info.block_align = uint16_t(info.channels * info.bits / 8);
        info.bytes_per_second = info.rate * info.block_align;
        have_format = true;
      }
    } else if (is(head, "data")) {
      const uint64_t whole = present - present % info.block_align;
      if (whole == 0) return std::nullopt;
      info.data = file.subspan(size_t(body), size_t(whole));
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::vector<int16_t> wave_decode(const WaveInfo& info) {
  std::vector<int16_t> out;
  const uint8_t* p = info.data.data();
  if (info.bits == 8) {
    out.resize(info.data.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t((int(p[i]) - 128) * 256);
  } else {
    out.resize(info.data.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(rd16(p + 2 * i));
  }
  return out;
}

}  // namespace win

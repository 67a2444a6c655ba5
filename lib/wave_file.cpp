#include "lib/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Writes little-endian words into a fixed header, left to right.
struct HeaderWriter {
  uint8_t* p;
  void tag(const char (&t)[5]) {
    std::memcpy(p, t, 4);
    p += 4;
  }
  void u32(uint32_t x) {
    for (int i = 0; i < 4; ++i) *p++ = uint8_t(x >> (8 * i));
  }
  void u16(uint16_t x) {
    *p++ = uint8_t(x);
    *p++ = uint8_t(x >> 8);
  }
};

}  // namespace

std::vector<uint8_t> wav_make(uint32_t rate, uint16_t bits, std::span<const uint8_t> data) {
  const uint16_t align = uint16_t(bits / 8);
  // The header is built whole, then the samples appended once, padded to an even size.
  std::array<uint8_t, 44> header{};
  HeaderWriter w{header.data()};
  w.tag("RIFF");
  w.u32(uint32_t(36 + data.size() + (data.size() & 1)));
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(1);  // mono
  w.u32(rate);
  w.u32(rate * align);
  w.u16(align);
  w.u16(bits);
  w.tag("data");
  w.u32(uint32_t(data.size()));
  std::vector<uint8_t> out(header.size() + data.size() + (data.size() & 1), 0);
  std::copy(header.begin(), header.end(), out.begin());
  std::copy(data.begin(), data.end(), out.begin() + header.size());
  return out;
}

std::optional<std::vector<uint8_t>> wav_check(std::span<const uint8_t> file, std::string& problem,
                                              WaveFormat* format) {
  const uint8_t* p = file.data();
  const size_t n = file.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    problem = "not a RIFF WAVE file";
    return std::nullopt;
  }
  bool have_fmt = false;
  uint16_t tag = 0, channels = 0, align = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t data_size = 0;
  size_t pos = 12;
  // Walk the chunks; a chunk that claims more than the file holds is cut at its end.
  while (pos + 8 <= n) {
    const uint8_t* chunk = p + pos;
    const size_t claimed = get32(chunk + 4);
    const size_t body = pos + 8;
    const size_t size = claimed <= n - body ? claimed : n - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !have_fmt) {
      if (size < 16) {
        problem = "format chunk too short";
        return std::nullopt;
      }
      tag = get16(p + body);
      channels = get16(p + body + 2);
      rate = get32(p + body + 4);
      align = get16(p + body + 12);
      bits = get16(p + body + 14);
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      data = p + body;
      data_size = size;
    }
    if (have_fmt && data) break;
    if (claimed > n - body) break;
    pos = body + claimed + (claimed & 1);
  }
  if (!have_fmt) {
    problem = "no format chunk";
    return std::nullopt;
  }
  if (tag != 1) {
    problem = "not uncompressed PCM";
    return std::nullopt;
  }
  if (channels != 1) {
    problem = "not mono";
    return std::nullopt;
  }
  if ((bits != 8 && bits != 16) || align != bits / 8) {
    problem = "not 8 or 16 bits with a matching block align";
    return std::nullopt;
  }
  if (rate < 1 || rate > 96000) {
    problem = "sample rate outside 1 Hz to 96 kHz";
    return std::nullopt;
  }
  if (!data) {
    problem = "no data chunk";
    return std::nullopt;
  }
  uint64_t frames = data_size / align;
  const uint64_t max_frames = uint64_t(rate) * kWaveMaxSeconds;
  if (frames > max_frames) frames = max_frames;
  if (frames == 0) {
    problem = "no sound data";
    return std::nullopt;
  }
  if (format) *format = WaveFormat{rate, bits, uint32_t(frames)};
  return wav_make(rate, bits, std::span<const uint8_t>(data, size_t(frames) * align));
}

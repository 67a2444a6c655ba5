// Hand-made RIFF WAVE files for the sample slots' tests, chunk by chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win_test {

inline std::string le16(uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A chunk: its id, the size its header claims (default: the body's) and the body.
inline std::string chunk(const char* id, const std::string& body, int64_t claimed = -1) {
  std::string c(id, 4);
  c += le32(claimed < 0 ? uint32_t(body.size()) : uint32_t(claimed));
  c += body;
  if (body.size() % 2) c += '\0';
  return c;
}

inline std::string fmt_body(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16) {
  std::string b = le16(tag) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                  le16(uint16_t(channels * bits / 8)) + le16(bits);
  b.resize(size, '\0');
  return b;
}

inline std::string riff(const std::string& chunks) { return std::string("RIFF") + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

// A plain PCM file.
inline std::string wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  return riff(chunk("fmt ", fmt_body(1, channels, rate, bits)) + chunk("data", data));
}

// 16-bit mono samples as data bytes.
inline std::string samples16(const std::vector<int16_t>& s) {
  std::string d;
  for (int16_t v : s) d += le16(uint16_t(v));
  return d;
}

}  // namespace win_test

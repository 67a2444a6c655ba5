// Hand-made fonts for tests: exact glyphs, independent of any font engine.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace font_test {

struct Glyph {
  int16_t left = 0, right = 0;
  std::vector<uint8_t> rows;  // height * bytes_per_row bytes
};

inline void put16(std::string& s, size_t at, uint16_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char(v >> 8);
}

// An .OVF image: header length 69 + extra, prefix P.
inline std::string make_ovf(uint16_t height, uint16_t bytes_per_row, uint8_t first, const std::vector<Glyph>& glyphs,
                            uint16_t prefix = 4, int extra_header = 0) {
  std::string s(69 + extra_header, '\0');
  uint32_t l = uint32_t(69 + extra_header);
  std::memcpy(&s[7], &l, 4);
  put16(s, 11, height);
  put16(s, 13, bytes_per_row);
  s[15] = char(glyphs.size());
  s[16] = char(first);
  put16(s, 67, prefix);
  for (const Glyph& g : glyphs) {
    std::string pre(prefix, '\0');
    put16(pre, 0, uint16_t(g.left));
    put16(pre, 2, uint16_t(g.right));
    s += pre;
    std::string rows(size_t(height) * bytes_per_row, '\0');
    for (size_t i = 0; i < g.rows.size() && i < rows.size(); ++i) rows[i] = char(g.rows[i]);
    s += rows;
  }
  return s;
}

// Codes 32..127, 5 rows, 2 bytes a row. Glyph c has ink columns 1 .. 1 + c % 7 on its
// first row only (so advances differ between characters) and a dot at column 1 of
// its last row.
inline std::string ascii_font() {
  std::vector<Glyph> gs;
  for (int c = 32; c < 128; ++c) {
    Glyph g;
    g.left = 1;
    g.right = int16_t(1 + c % 7);
    g.rows.assign(10, 0);
    for (int col = g.left; col <= g.right; ++col) g.rows[col / 8] |= uint8_t(0x80 >> (col % 8));
    g.rows[8] = 0x40;  // column 1
    gs.push_back(g);
  }
  return make_ovf(5, 2, 32, gs);
}

}  // namespace font_test

// The host's console font and colours, for showing the 80 by 25 text screen
// in the window and in screenshots. The glyphs are rasterised from a free font
// at build time (host/fontgen).
#pragma once

#include <cstdint>

namespace host {

constexpr int kConsoleGlyphW = 8;
constexpr int kConsoleGlyphH = 16;

struct Rgb {
  uint8_t r, g, b;
};

// Row y (0..15) of the glyph of a Latin-1 code: bit 7 is the leftmost pixel.
uint16_t console_glyph_row(uint8_t ch, int y);
// The sixteen text-mode colours.
Rgb console_palette(int index);

}  // namespace host

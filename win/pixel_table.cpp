/*
 * Fills a 32,768-entry table giving each 5:5:5 colour its display pixel, and keeps the format so
 * that a display pixel can be read back to 5:5:5 field by field.
 */
#include "win/pixel_table.h"

namespace win {

uint16_t g_pixel_of_555[32768];
PixelFormat g_table_format;

namespace {

uint32_t field_of(uint16_t pixel, const ChannelFormat& c) {
  if (c.width == 0) return 0;
  uint32_t v = (uint32_t(pixel) & c.mask) >> c.shift;
  // A 6-bit field loses its low bit, so 63 becomes 31; any other width keeps its low five bits.
  return c.width == 6 ? v >> 1 : v & 31;
}

}  // namespace

void pixel_table_build(const PixelFormat& format) {
  g_table_format = format;
  for (uint32_t c = 0; c < 32768; ++c)
    g_pixel_of_555[c] = screen_make_pixel(int(c >> 10 & 31), int(c >> 5 & 31), int(c & 31));
}

uint16_t colour_of_pixel(uint16_t pixel) {
  const PixelFormat& f = g_table_format;
  return uint16_t(field_of(pixel, f.red) << 10 | field_of(pixel, f.green) << 5 | field_of(pixel, f.blue));
}

}  // namespace win

/*
 * Scales each 5-bit channel of a 5:5:5 colour by a factor; bit 15 is dropped.
 */
#include "lib/colour_clamp.h"

namespace {
int scale_channel(int c, float factor) {
  float v = float(c) * factor;
  if (!(v > 0.0f)) return 0;  // also NaN
  // For example 20 times 1.6 gives 32.0, which becomes 31.
  if (v >= 31.0f) return 31;
  return int(v);
}
}  // namespace

uint16_t gfx_scale_colour_clamped(uint16_t colour, float factor) {
  int r = scale_channel((colour >> 10) & 31, factor);
  int g = scale_channel((colour >> 5) & 31, factor);
  int b = scale_channel(colour & 31, factor);
  return uint16_t((r << 10) | (g << 5) | b);
}

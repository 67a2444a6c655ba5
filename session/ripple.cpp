/*
 * Keeps up to 800 scene pixels shaded by a ring of ripples so that the ring can be erased exactly.
 * A draw (mode not negative) resets ripple_index, then saves each ring pixel before shading it. An
 * erase (negative mode) walks the same points in reverse and pops pixels back, so it must follow a
 * draw with the same centre and radius.
 */
#include "session/ripple.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "lib/colour_clamp.h"

int32_t ripple_index = 0;

namespace {
std::vector<uint16_t> g_buffer;  // empty: none
}  // namespace

void ripple_alloc_buffer() {
  if (!g_buffer.empty()) return;
  try {
    // If allocation fails, the buffer stays empty and every draw and erase does nothing.
    g_buffer.assign(kRipplePixels, 0);
  } catch (const std::bad_alloc&) {
    g_buffer.clear();
  }
  ripple_index = 0;
}

void ripple_free_buffer() {
  // Swapping with an empty vector releases the storage itself, which clear would keep.
  std::vector<uint16_t>().swap(g_buffer);
  ripple_index = 0;
}

uint16_t* ripple_saved_pixels() { return g_buffer.empty() ? nullptr : g_buffer.data(); }

RingRow ripple_ring_row(int x, int y, float c, int m) {
  // For c 10 and m 6, u is sqrt(100 - 36 + 0.5), about 8.03. That gives xl = x - 8, xr = xl + 16,
  // ya = y + 2 and yb = y - 2.
  const float u = std::sqrt(c * c - float(m) * float(m) + 0.5f);
  RingRow r;
  r.xl = x - int(u);
  r.xr = int(float(r.xl) + 2.0f * u);
  r.ya = int(float(y) + float(m) * 0.33333334f);
  r.yb = int(float(y) - float(m) * 0.33333334f);
  return r;
}

void ripple_draw_ellipse(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target) {
  uint16_t* saved = ripple_saved_pixels();
  if (!saved) return;
  const float c = float(radius);
  if (mode < 0) {
    // A draw saves at most the rows of a radius of 200.
    for (int m = std::min(radius, kRipplePixels / 4); m >= 1; --m) {
      const RingRow r = ripple_ring_row(x, y, c, m);
      const int points[4][2] = {{r.xr, r.yb}, {r.xr, r.ya}, {r.xl, r.yb}, {r.xl, r.ya}};
      for (const auto& p : points) {
        if (ripple_index <= 0) return;
        screen_put_pixel(p[0], p[1], saved[--ripple_index], target);
      }
    }
    return;
  }
  // Small rings are dark; a ring fades to nothing at its greatest radius.
  const float factor = greatest_radius > 0 ? 0.5f + c / float(greatest_radius) * 0.5f : 1.0f;
  for (int m = 1; m <= radius; ++m) {
    const RingRow r = ripple_ring_row(x, y, c, m);
    const int points[4][2] = {{r.xl, r.ya}, {r.xl, r.yb}, {r.xr, r.ya}, {r.xr, r.yb}};
    for (const auto& p : points) {
      if (ripple_index >= kRipplePixels) return;  // a radius above 200
      const uint16_t pixel = screen_get_pixel(p[0], p[1], target);
      saved[ripple_index++] = pixel;
      screen_put_pixel(p[0], p[1], gfx_scale_colour_clamped(pixel, factor), target);
    }
  }
}

void ripple_draw(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target) {
  if (!ripple_saved_pixels()) return;
  // Only a draw resets the count; an erase needs the count left by the last draw.
  if (mode >= 0) ripple_index = 0;
  ripple_draw_ellipse(x, y, radius, greatest_radius, mode, target);
}

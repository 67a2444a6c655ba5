// The ripple buffer: the 800 pixels a ring of ripples shades are kept here so that
// erasing the ring puts them back exactly. Allocated once at start-up and kept for
// the program's life (the Windows program frees it at shutdown).
#pragma once

#include <cstdint>

#include "lib/screen.h"

constexpr int kRipplePixels = 800;

// Allocates the buffer when there is none; without memory there is none, and
// ripples are then neither drawn nor erased.
void ripple_alloc_buffer();
void ripple_free_buffer();
// The buffer, or null when there is none.
uint16_t* ripple_saved_pixels();
// The number of pixels saved by the last draw; erasing counts it back down.
extern int32_t ripple_index;

// The ring of ripples at x, y of the radius, fading as it nears the greatest radius:
// with mode not negative the ring's pixels are saved and shaded in place; a negative
// mode puts back those the last draw saved (the same centre and radius). Nothing
// without a buffer.
void ripple_draw(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target);
void ripple_draw_ellipse(int x, int y, int radius, int greatest_radius, int mode, DrawTarget target);

// The four points of a ring of radius c on its m-th row out from the centre x, y: left
// and right, below and above (an ellipse three times as wide as high). The rain rings
// of the scene effects lie on the same ellipse.
struct RingRow {
  int xl, xr, ya, yb;
};
RingRow ripple_ring_row(int x, int y, float c, int m);

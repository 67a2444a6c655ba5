// Filling a run of pixels with one value. A full-screen clear or a long rule fills
// hundreds of thousands of pixels: memset, or copies of the run filled so far doubling
// each time, give wide stores in every build (the sanitizer and fuzz builds too, where an
// element-by-element loop stays one instrumented step per pixel).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lib/screen.h"

inline void pixel_fill(uint16_t* p, size_t n, uint16_t value) {
  // A short run (a letter's stroke) is cheaper stored pixel by pixel than by a call.
  if (n <= 16) {
    for (size_t i = 0; i < n; ++i) p[i] = value;
    return;
  }
  if ((value & 0xFF) == (value >> 8)) {
    std::memset(p, value & 0xFF, n * sizeof *p);
    return;
  }
  for (size_t i = 0; i < 16; ++i) p[i] = value;
  for (size_t done = 16; done < n;) {
    const size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof *p);
    done += k;
  }
}

// Paints runs at x, y (lib/screen.h: screen_put_runs) in one raw pixel value on a surface
// of width by height pixels whose rows lie stride apart, each cut to the surface; true
// when any pixel was written.
inline bool pixel_paint_runs(uint16_t* pixels, size_t stride, int width, int height, int x, int y,
                             const ScreenRun* runs, size_t count, uint16_t px) {
  bool drawn = false;
  for (const ScreenRun* r = runs; r != runs + count; ++r) {
    const ScreenRun run = *r;
    const int row = y + run.row;
    if (row < 0 || row >= height) continue;
    const int first = std::max(x + run.column, 0), last = std::min(x + run.column + run.length - 1, width - 1);
    if (last < first) continue;
    // A letter's strokes are a few pixels each: plain stores.
    uint16_t* line = pixels + size_t(row) * stride;
    for (int i = first; i <= last; ++i) line[i] = px;
    drawn = true;
  }
  return drawn;
}

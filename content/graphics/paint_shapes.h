// Soft-edged shapes over a canvas, for the painters that draw with brushes rather than
// whole-picture functions: blending one pixel, tapered strokes and shaded ellipses.
// Coverage is computed per pixel from the distance to the shape's edge, so edges are
// anti-aliased and never show a stair of whole pixels.
#pragma once

#include <algorithm>
#include <cmath>

#include "content/graphics/paint_canvas.h"

namespace paint {

// Mixes c over the pixel by a (0..1); outside the canvas, nothing.
inline void blend(Canvas& cv, int x, int y, Col c, float a) {
  if (x < 0 || y < 0 || x >= cv.w || y >= cv.h || a <= 0) return;
  Col& p = cv.at(x, y);
  p = mix(p, c, std::min(1.0f, a));
}

// Rows a shape may touch: [y0, y1).
struct RowClip {
  int y0 = 0, y1 = 1 << 20;
};

// An anti-aliased stroke from (x0,y0) to (x1,y1), w0 wide at its start and w1 at its end.
void stroke(Canvas& cv, float x0, float y0, float x1, float y1, float w0, float w1, Col c, float a = 1.0f,
            RowClip clip = {});

// A filled ellipse, soft-edged; colour(u, v) gives the colour at the unit offset from the
// centre (u, v in -1..1).
template <typename F>
void ellipse(Canvas& cv, float cx, float cy, float rx, float ry, F colour, float a = 1.0f, RowClip clip = {}) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = std::max(0, int(std::floor(cx - rx - 1))), x1 = std::min(cv.w - 1, int(std::ceil(cx + rx + 1)));
  const int y0 = std::max({0, clip.y0, int(std::floor(cy - ry - 1))});
  const int y1 = std::min({cv.h - 1, clip.y1 - 1, int(std::ceil(cy + ry + 1))});
  const float soft = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
      const float r = std::sqrt(u * u + v * v);
      const float edge = clamp01((1.0f - r) * soft + 0.5f);
      if (edge > 0) blend(cv, x, y, colour(u, v), edge * a);
    }
}

// Distance from (px,py) to the segment (x0,y0)-(x1,y1), and where along it (0..1) the
// nearest point lies.
float segment_distance(float px, float py, float x0, float y0, float x1, float y1, float* along = nullptr);

// A deterministic hash of a text (FNV-1a), never 0: seeds painting from a file name.
uint32_t name_seed(const char* text);

}  // namespace paint

/*
 * Defines the brush helpers: a point-to-segment distance, the tapered stroke whose coverage it
 * drives, and a text hash for seeds.
 */
#include "content/graphics/paint_shapes.h"

namespace paint {

float segment_distance(float px, float py, float x0, float y0, float x1, float y1, float* along) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  // The projection is clamped to 0..1 so points beyond either end measure to that end; a
  // zero-length segment gives t = 0, the distance to (x0,y0).
  const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  if (along) *along = t;
  const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

void stroke(Canvas& cv, float x0, float y0, float x1, float y1, float w0, float w1, Col c, float a, RowClip clip) {
  // The box is padded by half the wider width plus 1.5 so the soft edge's partial pixels are not
  // cut off.
  const float wm = std::max(w0, w1) / 2 + 1.5f;
  const int bx0 = std::max(0, int(std::floor(std::min(x0, x1) - wm)));
  const int bx1 = std::min(cv.w - 1, int(std::ceil(std::max(x0, x1) + wm)));
  const int by0 = std::max({0, clip.y0, int(std::floor(std::min(y0, y1) - wm))});
  const int by1 = std::min({cv.h - 1, clip.y1 - 1, int(std::ceil(std::max(y0, y1) + wm))});
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float t = 0;
      const float dist = segment_distance(float(x) + 0.5f, float(y) + 0.5f, x0, y0, x1, y1, &t);
      const float half = (w0 + (w1 - w0) * t) / 2;
      // Coverage falls off over one pixel: with width 2 (half 1), a pixel centre at distance 1
      // gets 0.5 and at 1.5 gets 0.
      blend(cv, x, y, c, clamp01(half + 0.5f - dist) * a);
    }
}

uint32_t name_seed(const char* text) {
  uint32_t h = 2166136261u;
  for (const char* p = text; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
  // A hash of 0 is turned into 1, so the result is never 0.
  return h ? h : 1;
}

}  // namespace paint

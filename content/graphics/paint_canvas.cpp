/*
 * Implements the painting kit. Noise hashes each lattice point to a value in 0..1, blends the four
 * corners with smoothstep weights, and fbm sums octaves of that. Canvas keeps px and opaque as
 * parallel row-major arrays of w*h entries. fill and darken_edges read that mask, fill may also
 * set it, and quantised turns any pixel not marked opaque into the key colour 255,0,255.
 */
#include "content/graphics/paint_canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace paint {

namespace {
uint32_t hash3(uint32_t x, uint32_t y, uint32_t s) {
  uint32_t h = x * 374761393u + y * 668265263u + s * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the result in 0..p-1 for negative v as well, so tiling holds left of the origin: wrap(-1,
// 4) = ((-1 % 4) + 4) % 4 = 3. A period of 0 returns v unchanged.
int wrap(int v, int p) { return p ? ((v % p) + p) % p : v; }
}  // namespace

float Noise::lattice(int x, int y, int px, int py) const {
  return float(hash3(uint32_t(wrap(x, px)), uint32_t(wrap(y, py)), seed_) & 0xFFFFFF) / float(0xFFFFFF);
}

float Noise::value(float x, float y, int px, int py) const {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = lattice(ix, iy, px, py), b = lattice(ix + 1, iy, px, py);
  float c = lattice(ix, iy + 1, px, py), d = lattice(ix + 1, iy + 1, px, py);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Noise::fbm(float x, float y, int octaves, int px, int py) const {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += value(x, y, px, py) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    weight *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in 0..1. octaves must be at least 1, or total
  // stays 0.
  return sum / total;
}

void Canvas::shade(const std::function<Col(int, int)>& f) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = f(x, y);
}

void Canvas::fill(const std::function<bool(float, float)>& inside, const std::function<Col(int, int)>& colour,
                  float opacity, bool cover, int x0, int y0, int x1, int y1) {
  // A negative x1 or y1 means the last column or row; then all four bounds are clamped to the
  // canvas.
  if (x1 < 0) x1 = w - 1;
  if (y1 < 0) y1 = h - 1;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += inside(float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4);
      if (!n) continue;
      float t = float(n) / 16.0f * opacity;
      size_t i = size_t(y) * w + x;
      if (cover && !opaque[i]) {
        // A keyed picture has hard edges: half-covered pixels become solid.
        if (n < 8) continue;
        px[i] = colour(x, y);
        opaque[i] = 1;
        continue;
      }
      // Pixels that are already opaque, or any pixel when cover is off, blend by coverage times
      // opacity.
      px[i] = mix(px[i], colour(x, y), t);
    }
}

void Canvas::darken_edges(Col dark, float amount) {
  const std::vector<uint8_t> painted = opaque;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && painted[size_t(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)))
        at(x, y) = mix(at(x, y), dark, amount);
}

content::RgbPixel Canvas::quantised(int x, int y, bool dither) const {
  static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const size_t i = size_t(y) * w + x;
  if (!opaque[i]) return {255, 0, 255, false};
  // Adds a per-pixel threshold from 1/32 to 31/32 before the floor; without dither, 0.5 rounds to
  // the nearest step.
  const float d = dither ? (bayer[y & 3][x & 3] + 0.5f) / 16.0f : 0.5f;
  auto q = [&](float v) {
    int c = int(std::floor(clamp01(v) * 31.0f + d));
    c = std::clamp(c, 0, 31);
    // Widens the 5 bits to 8 by repeating the top bits in the low three: 31 becomes 248 | 7 = 255.
    return uint8_t(c << 3 | c >> 2);
  };
  content::RgbPixel out{q(px[i].r), q(px[i].g), q(px[i].b), true};
  // Never the key colour: nudge green up one step.
  if ((out.r >> 3) == 31 && (out.g >> 3) == 0 && (out.b >> 3) == 31) out.g = 8;
  return out;
}

content::Picture Canvas::to_picture(bool dither) const {
  std::vector<content::RgbPixel> out(px.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = quantised(x, y, dither);
  std::string error;
  auto p = content::picture_from_rgb(w, h, out, error);
  if (!p) throw std::runtime_error(error);
  return *p;
}

}  // namespace paint

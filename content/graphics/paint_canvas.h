// A small painting kit for the pictures we make at build time: a float RGB canvas
// with a transparency mask, seeded tileable value noise, soft shapes by coverage, and
// ordered dithering down to the game's 5-bit channels. Everything is deterministic:
// the same seed paints the same bytes on every machine.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "content/graphics/picture_writers.h"

namespace paint {

struct Col {
  float r = 0, g = 0, b = 0;
};
inline Col rgb(float r, float g, float b) { return {r, g, b}; }
inline Col mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Col scale(Col a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col add(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Whether a point lies inside the ellipse of centre cx, cy and radii rx, ry, or in the
// ring between two circles round cx, cy (r_in counts as in the ring, r_out does not).
inline bool in_ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) < 1.0f;
}
inline bool in_ring(float x, float y, float cx, float cy, float r_out, float r_in) {
  const float d = std::hypot(x - cx, y - cy);
  return d < r_out && d >= r_in;
}

// Seeded lattice noise; periods make it tile (0 = no tiling).
class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}
  float lattice(int x, int y, int px, int py) const;
  float value(float x, float y, int px = 0, int py = 0) const;
  // Sum of octaves, each twice the frequency and half the weight; result about 0..1.
  float fbm(float x, float y, int octaves, int px = 0, int py = 0) const;

 private:
  uint32_t seed_;
};

// A deterministic stream of numbers (xorshift).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float unit() { return float(next() >> 8) / float(1u << 24); }
  float range(float a, float b) { return a + (b - a) * unit(); }

 private:
  uint32_t s_;
};

struct Canvas {
  int w = 0, h = 0;
  std::vector<Col> px;
  std::vector<uint8_t> opaque;
  Canvas(int width, int height, Col fill = {}, bool solid = true)
      : w(width), h(height), px(size_t(width) * height, fill), opaque(size_t(width) * height, solid ? 1 : 0) {}
  Col& at(int x, int y) { return px[size_t(y) * w + x]; }
  // Every pixel from a function of its place.
  void shade(const std::function<Col(int, int)>& f);
  // Blends colour over the area where inside(x, y) holds, sampled 4 by 4 per pixel
  // for soft edges; marks covered pixels opaque when cover is set.
  void fill(const std::function<bool(float, float)>& inside, const std::function<Col(int, int)>& colour,
            float opacity = 1.0f, bool cover = true, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);
  // 5-bit channels with a 4 by 4 ordered dither, the key where not opaque.
  content::Picture to_picture(bool dither = true) const;
  // Mixes `amount` of `dark` into every painted pixel at the edge of what is painted
  // (one with an unpainted or outside neighbour), so a small keyed picture stands out
  // on whatever it is drawn over.
  void darken_edges(Col dark, float amount);
  // One pixel of to_picture(dither), as 8-bit channels (the 5 bits widened).
  content::RgbPixel quantised(int x, int y, bool dither = true) const;
};

}  // namespace paint

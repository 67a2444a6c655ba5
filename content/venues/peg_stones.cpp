// Stones: a bed of pebbles and cobbles seen through the water over the area's cells,
// each stone its own tone, lit on the sun's side, smaller far off; and boulders
// breaking the surface with the water rippling round them.
#include <algorithm>
#include <cmath>

#include "content/venues/peg_feature_kit.h"

namespace pegpaint {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;
using paint::Rng;

namespace {

// The nearest and second nearest of jittered points on a unit grid, and the nearest
// one's own random tone: a field of stones.
struct Cobble {
  float f1, f2, tone, dx, dy;
};

Cobble cobble(const paint::Noise& n, float x, float y) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  Cobble c{9, 9, 0, 0, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const float px = float(ix + i) + 0.15f + 0.7f * n.lattice(ix + i, iy + j, 0, 0);
      const float py = float(iy + j) + 0.15f + 0.7f * n.lattice(ix + i + 101, iy + j, 0, 0);
      const float dx = x - px, dy = y - py, d = std::sqrt(dx * dx + dy * dy);
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.tone = n.lattice(ix + i, iy + j + 57, 0, 0);
        c.dx = dx;
        c.dy = dy;
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

}  // namespace

void stony_bed(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a) {
  const paint::Noise n(area_seed(s, a, 6) ^ 0x3434u);
  const float hz = s.cam.horizon, focal = s.cam.focal;
  const float size = 0.07f;  // eye heights between stones
  bed_patch(cv, s, surface, area_pixels(s, a), area_seed(s, a, 6), 8.0f, 0.85f, [&](int x, int y, float) {
    const float t = float(y) + 0.5f - hz;
    const float gx = (float(x) + 0.5f - float(W) / 2) / t, gd = focal / t;
    const Cobble c = cobble(n, gx / size, gd / size);
    // Too small to see one by one far off: their average.
    const float keep = 1.0f - paint::smooth(0.15f, 0.4f, focal / (t * t) / size);
    const float gap = paint::smooth(0.02f, 0.12f, c.f2 - c.f1);
    const float lit = clamp01(0.5f - c.dx * s.sun * 0.6f - c.dy * 0.6f);
    const Col stone = mix(rgb(0.30f, 0.28f, 0.24f), rgb(0.62f, 0.58f, 0.50f), c.tone * 0.6f + lit * 0.4f);
    const Col seen = mix(rgb(0.16f, 0.15f, 0.13f), stone, gap);
    return mix(rgb(0.40f, 0.38f, 0.33f), seen, keep);
  });
}

void paint_rocks(paint::Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(area_seed(s, a, 6));
  const PixelRect r = area_pixels(s, a);
  const int count = std::max(3, (r.x1 - r.x0) * (r.y1 - r.y0) / 1500);
  for (int k = 0; k < count; ++k) {
    const float y = rng.range(float(r.y0) + 3, float(r.y1) - 1), x = rng.range(float(r.x0), float(r.x1));
    const float t = s.cam.pixels_per_unit(y);
    const float rad = rng.range(0.05f, 0.12f) * t + 1;
    const float tone = rng.range(0.85f, 1.1f);
    rings(cv, s, x, y + rad * 0.1f, rad * 1.3f);
    // Wet and dark at the water, dry and lit on top.
    paint::ellipse(cv, x, y - rad * 0.15f, rad, rad * 0.62f,
                   [&](float u, float v) {
                     const float lit = clamp01(0.55f - u * 0.4f * s.sun - v * 0.55f);
                     Col c = mix(rgb(0.22f, 0.21f, 0.19f), rgb(0.70f, 0.67f, 0.60f), lit);
                     if (v > 0.35f) c = mix(c, rgb(0.12f, 0.12f, 0.11f), clamp01((v - 0.35f) * 2.5f));
                     return paint::scale(c, tone);
                   },
                   1.0f, {0, int(y + rad * 0.3f)});
  }
}

}  // namespace pegpaint

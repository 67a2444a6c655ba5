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

void stony_bed(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a) {
  const paint::Noise n(area_seed(s, a, 6) ^ 0x3434u);
  const float hz = s.cam.horizon, focal = s.cam.focal;
  const float size = 0.07f;  // eye heights between stones
  bed_patch(cv, s, surface, area_pixels(s, a), area_seed(s, a, 6), 8.0f, 0.85f, rgb(0.50f, 0.48f, 0.44f),
            [&](int x, int y, float) {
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
  const paint::Noise n(area_seed(s, a, 6) ^ 0x5656u);
  const PixelRect r = area_pixels(s, a);
  const int count = std::max(3, (r.x1 - r.x0) * (r.y1 - r.y0) / 1400);
  for (int k = 0; k < count; ++k) {
    const float y = rng.range(float(r.y0) + 3, float(r.y1) - 1), x = rng.range(float(r.x0), float(r.x1));
    const float t = s.cam.pixels_per_unit(y);
    const float rad = rng.range(0.02f, 0.05f) * t + 1;
    const float tone = rng.range(0.85f, 1.1f);
    rings(cv, s, x, y, rad * 1.4f);
    // An irregular stone, wet and dark at the water, dry and lit on top; what is under
    // the water line is the water's.
    const int x0 = int(x - rad * 1.4f), x1 = int(x + rad * 1.4f);
    const int y0 = std::max(s.top, int(y - rad * 1.1f)), y1 = std::min(s.bottom - 1, int(y + 1));
    for (int py = y0; py <= y1; ++py)
      for (int px = std::max(0, x0); px <= std::min(W - 1, x1); ++px) {
        const float u = (float(px) + 0.5f - x) / rad, v = (float(py) + 0.5f - y) / (rad * 0.75f);
        const float ang = std::atan2(v, u);
        const float edge = 1.0f + 0.22f * (n.value(std::cos(ang) * 2.0f + float(k) * 7.3f, std::sin(ang) * 2.0f) - 0.5f) * 2.0f;
        const float rr = std::sqrt(u * u + v * v);
        // The water line wanders a little round the stone.
        const float water_line = 0.05f * std::sin(u * 5.0f + float(k));
        if (rr > edge + 0.1f || v > water_line + 0.15f) continue;
        const float cover = clamp01((edge - rr) * rad + 0.5f) * clamp01((water_line - v) * rad * 0.75f + 0.8f);
        const float lit = clamp01(0.55f - u * 0.4f * s.sun + v * 0.55f + (n.value(float(px) / 1.5f, float(py) / 1.5f) - 0.5f) * 0.3f);
        Col c = mix(rgb(0.20f, 0.19f, 0.17f), rgb(0.56f, 0.54f, 0.48f), clamp01(lit + (-v) * 0.3f));
        if (v > -0.25f) c = mix(c, rgb(0.14f, 0.14f, 0.13f), clamp01((v + 0.25f) * 2.5f));
        paint::blend(cv, px, py, paint::scale(c, tone), cover);
      }
  }
}

}  // namespace pegpaint

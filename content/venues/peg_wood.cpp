// Wood in the water. A snag is a fallen tree: its trunk lying out from the bank into the
// water, bare grey limbs standing up out of it, its crown of branches sunk under the
// surface over the area's cells. Roots reach out of a bank into the water, a tangle of
// them under the surface over the area's cells, the nearer ones arching out of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/venues/peg_feature_kit.h"

namespace pegpaint {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;
using paint::Rng;

namespace {

// A bare, forked limb from (x, y) toward angle `dir` (screen radians), lit on the sun's
// side, each fork shorter and thinner.
void limb(paint::Canvas& cv, const Scene& s, Rng& rng, float x, float y, float dir, float len, float w, int depth,
          Col wood) {
  const float ex = x + std::cos(dir) * len, ey = y + std::sin(dir) * len;
  paint::stroke(cv, x, y, ex, ey, w, w * 0.65f, wood);
  paint::stroke(cv, x + s.sun * w * 0.2f, y, ex + s.sun * w * 0.15f, ey, w * 0.35f, w * 0.2f,
                mix(wood, rgb(0.85f, 0.82f, 0.74f), 0.45f), 0.7f);
  if (depth <= 0 || w < 1.0f) return;
  const int kids = 1 + int(rng.next() % 2);
  for (int k = 0; k < kids; ++k) {
    // The length is drawn before the turn (each draw on its own: the order of a call's
    // arguments is the compiler's choice).
    const float kid_len = len * rng.range(0.45f, 0.75f);
    limb(cv, s, rng, ex, ey, dir + rng.range(-0.7f, 0.7f), kid_len, w * 0.6f, depth - 1, wood);
  }
}

}  // namespace

void rings(paint::Canvas& cv, const Scene& s, float cx, float cy, float r) {
  const float fs = s.cam.foreshortening(cy);
  for (int k = 1; k <= 2; ++k) {
    const float rx = r * float(k), ry = std::max(0.8f, rx * fs);
    const int segs = 28;
    for (int i = 0; i < segs; ++i) {
      const float a0 = float(i) / segs * 2 * kPi, a1 = float(i + 1) / segs * 2 * kPi;
      paint::stroke(cv, cx + std::cos(a0) * rx, cy + std::sin(a0) * ry, cx + std::cos(a1) * rx, cy + std::sin(a1) * ry,
                    0.9f, 0.9f, rgb(0.80f, 0.84f, 0.86f), 0.30f / float(k), water_clip(s));
    }
  }
}

// The sunken tangle: branches or roots under the water, a network of wandering lines on
// the ground (so finer far off), dark wood between them.
void sunken_wood(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a) {
  const bool roots = a.feature == F_ROOTS;
  const uint32_t seed = area_seed(s, a, roots ? 5 : 4);
  const paint::Noise n(seed ^ 0x7a7au);
  const Col dark = roots ? rgb(0.12f, 0.09f, 0.06f) : rgb(0.11f, 0.10f, 0.07f);
  const Col light = roots ? rgb(0.46f, 0.32f, 0.19f) : rgb(0.42f, 0.37f, 0.29f);
  const float hz = s.cam.horizon, focal = s.cam.focal;
  bed_patch(cv, s, surface, area_pixels(s, a), seed, 10.0f, 0.65f, roots ? rgb(0.46f, 0.26f, 0.10f) : rgb(0.42f, 0.32f, 0.20f),
            [&](int x, int y, float dens) {
    const float t = float(y) + 0.5f - hz;
    const float gx = (float(x) + 0.5f - float(W) / 2) / t, gd = focal / t;
    // Boughs or main roots, then finer ones: the edges of a field of cells on the ground,
    // wandering, each left out as it grows too fine to see at its distance.
    float lines = 0;
    float size = roots ? 0.14f : 0.24f, weight = 1.0f;
    for (int k = 0; k < 3; ++k, size *= 0.5f, weight *= 0.8f) {
      const float keep = 1.0f - paint::smooth(0.12f, 0.3f, focal / (t * t) / size);
      if (keep <= 0) break;
      const float wx = (n.value(gx / size * 0.7f, gd / size * 0.7f + 3.3f) - 0.5f) * 0.8f;
      const float wy = (n.value(gx / size * 0.7f + 5.1f, gd / size * 0.7f) - 0.5f) * 0.8f;
      const Cobble c = cobble(n, gx / size + wx + 13.0f * float(k), gd / size + wy);
      lines = std::max(lines, (1.0f - paint::smooth(0.0f, 0.12f, c.f2 - c.f1)) * keep * weight);
    }
    return mix(dark, light, clamp01(lines) * (0.5f + 0.5f * dens));
  });
}

void paint_snag(paint::Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(area_seed(s, a, 4));
  const PixelRect r = area_pixels(s, a);
  const Col wood = rgb(0.40f, 0.37f, 0.33f);  // weathered, bleached grey
  // The trunk lies out from the far bank when the area meets it, else from its side
  // nearer the picture's edge.
  float x0, y0, x1, y1;
  const float w = float(r.x1 - r.x0), h = float(r.y1 - r.y0);
  if (r.y0 <= s.top + 10) {
    x0 = float(r.x0) + w * rng.range(0.15f, 0.4f);
    y0 = float(s.top) - 2;
    x1 = float(r.x1) - w * rng.range(0.1f, 0.3f);
    y1 = float(r.y1) - h * 0.25f;
  } else {
    const bool left = (r.x0 + r.x1) / 2 < W / 2;
    x0 = left ? float(r.x0) + w * 0.05f : float(r.x1) - w * 0.05f;
    x1 = left ? float(r.x1) - w * 0.1f : float(r.x0) + w * 0.1f;
    y0 = float(r.y0) + h * 0.7f;
    y1 = float(r.y0) + h * 0.3f;
  }
  const float w0 = 0.10f * s.cam.pixels_per_unit(y0) + 2, w1 = 0.05f * s.cam.pixels_per_unit(y1) + 1;
  const paint::RowClip clip = water_clip(s);
  // Its dark reflection and wet underside, then the trunk lit along its top.
  paint::stroke(cv, x0, y0 + w0 * 0.5f, x1, y1 + w1 * 0.5f, w0 * 1.1f, w1 * 1.1f, rgb(0.04f, 0.05f, 0.04f), 0.5f, clip);
  paint::stroke(cv, x0, y0, x1, y1, w0, w1, paint::scale(wood, 0.55f));
  paint::stroke(cv, x0, y0 - w0 * 0.18f, x1, y1 - w1 * 0.18f, w0 * 0.6f, w1 * 0.6f, wood);
  paint::stroke(cv, x0, y0 - w0 * 0.32f, x1, y1 - w1 * 0.32f, w0 * 0.2f, w1 * 0.2f, rgb(0.78f, 0.75f, 0.68f), 0.6f);
  rings(cv, s, x1, y1 + w1 * 0.3f, w1 * 1.4f);
  // Bare limbs standing up out of it, and broken stubs.
  const int boughs = 4 + int(rng.next() % 4);
  for (int k = 0; k < boughs; ++k) {
    const float f = rng.range(0.2f, 1.0f);
    const float bx = x0 + (x1 - x0) * f, by = y0 + (y1 - y0) * f;
    const float t = s.cam.pixels_per_unit(by);
    // Up out of the water, never quite upright.
    // One draw at a time: the order of an operator's operands is the compiler's choice.
    const float tilt = rng.range(0.15f, 0.75f);
    const float dir = -kPi / 2 + tilt * (rng.unit() < 0.5f ? -1.0f : 1.0f);
    if (rng.unit() < 0.25f) {
      limb(cv, s, rng, bx, by, dir, 0.08f * t, 0.03f * t + 1, 0, wood);  // a stub
      continue;
    }
    limb(cv, s, rng, bx, by, dir, rng.range(0.18f, 0.38f) * t, 0.035f * t + 1, 2, wood);
    rings(cv, s, bx, by + 1, 0.05f * t);
  }
}

void paint_roots(paint::Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(area_seed(s, a, 5));
  const PixelRect r = area_pixels(s, a);
  // Out of the nearer bank, arching up out of the water and back under it.
  // Roots under the near bank lie in the water below the eye (the sunken tangle shows
  // them); those of the far bank hang from its earth into the water.
  const bool from_near = (s.bottom - r.y1) < (r.y0 - s.top);
  if (from_near) return;
  const float bank_y = float(s.top);
  const float toward = 1.0f;
  const int n = std::max(6, (r.x1 - r.x0) / 9);
  const Col root = rgb(0.30f, 0.21f, 0.14f);
  for (int k = 0; k < n; ++k) {
    const float x = rng.range(float(r.x0), float(r.x1));
    const float t = s.cam.pixels_per_unit(bank_y);
    // Out from under the bank a short way, the rest of them under the water.
    const float reach = std::min(std::fabs(rng.range(float(r.y0), float(r.y1)) - bank_y), 0.04f * t + 4.0f);
    // Each leans one way or the other: none hangs straight down.
    const float spread = rng.range(0.6f, 1.6f) * reach;  // one draw at a time, as above
    const float side = spread * (rng.unit() < 0.5f ? -1.0f : 1.0f);
    float px = x, py = bank_y, w = rng.range(0.012f, 0.025f) * t + 1;
    const int steps = 7;
    for (int i = 1; i <= steps; ++i) {
      const float f = float(i) / float(steps);
      const float nx = x + side * f + std::sin(f * 5.0f + float(k)) * 0.01f * t;
      const float ny = bank_y + toward * reach * f;
      // Above the water near the bank, sinking under it further out.
      const float under = clamp01((f - 0.35f) * 1.6f);
      const Col c = mix(root, rgb(0.12f, 0.13f, 0.10f), under * 0.55f);
      paint::stroke(cv, px, py, nx, ny, w, w * 0.85f, c);
      if (under < 0.5f)
        paint::stroke(cv, px + s.sun * w * 0.2f, py - w * 0.2f, nx + s.sun * w * 0.2f, ny - w * 0.2f, w * 0.3f,
                      w * 0.25f, rgb(0.52f, 0.40f, 0.28f), 0.5f);
      px = nx;
      py = ny;
      w *= 0.86f;
    }
  }
}

}  // namespace pegpaint

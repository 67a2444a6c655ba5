// Trees on the far bank overhanging the water: their crowns over the bank, a curtain
// of hanging sprays over the water's cells, shade on the water beneath.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/venues/peg_feature_kit.h"
#include "content/venues/peg_trees.h"

namespace pegpaint {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;
using paint::Rng;

// Shade on the water under trees that overhang it.
void overhang_shade(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a) {
  const PixelRect r = area_pixels(s, a);
  for (int y = r.y0; y < std::min(s.bottom, r.y1 + 30); ++y)
    for (int x = std::max(0, r.x0 - 14); x < std::min(W, r.x1 + 14); ++x) {
      const float shade = paint::smooth(-24.0f, 6.0f, r.inside(float(x) + 0.5f, float(y) + 0.5f));
      const size_t i = size_t(y) * W + size_t(x);
      cv.px[i] = paint::scale(cv.px[i], 1.0f - 0.45f * shade);
      surface.mirrored[i] = paint::scale(surface.mirrored[i], 1.0f - 0.5f * shade);
      surface.light[i] *= 1.0f - shade;
    }
}

// Trees on the far bank leaning out over the water: their crowns over the bank, and a
// curtain of hanging sprays from them over every cell of the area, lit where the sun
// reaches, dark within, its hem ragged a little past the area's last row.
void paint_overhang(paint::Canvas& cv, const Scene& s, const content::PegArea& a, SkyMask& sky) {
  Rng rng(area_seed(s, a, 7));
  const PixelRect r = area_pixels(s, a);
  const int trees = std::max(1, (r.x1 - r.x0 + 60) / 150);
  const float span = float(r.x1 - r.x0) / float(trees);
  const float tone = rng.unit();
  for (int k = 0; k < trees; ++k) {
    Tree t;
    t.kind = TreeKind::Weeping;
    const float left = float(r.x0) + span * float(k), right = left + span;
    t.x = (left + right) / 2 + rng.range(-0.1f, 0.1f) * span;
    t.base = float(s.top) - 2;
    t.width = span * rng.range(1.15f, 1.3f);
    t.height = float(s.top) * rng.range(0.75f, 0.92f);
    t.leaf = paint::scale(leaf_colour(t.kind, tone), rng.range(0.9f, 1.05f));
    t.curtain_bottom = float(r.y1) + rng.range(2, 8);
    t.seed = rng.next();
    each_cell_centre(s, a, [&](float cx, float cy) {
      if (cx >= left - 0.5f && cx < right + 0.5f) t.must_cover.push_back({cx, cy});
    });
    // A ragged hem: sprays hanging on past the area's last row, and straggling beyond its
    // sides where it ends.
    for (float x = left; x < right; x += rng.range(3, 8))
      if (rng.unit() < 0.7f)
        t.sprays.push_back({x, std::min(float(s.bottom) - 2, float(r.y1) + rng.range(2.0f, 16.0f) * s.scale(float(r.y1)) + 2)});
    for (const float side : {float(r.x0), float(r.x1)}) {
      if (side < left - 1 || side > right + 1 || side <= 0 || side >= W) continue;
      for (float y = float(r.y0); y < float(r.y1); y += rng.range(4, 9))
        if (rng.unit() < 0.6f) t.sprays.push_back({side + (side == float(r.x0) ? -1.0f : 1.0f) * rng.range(2, 12), y});
    }
    paint_tree(cv, sky, t, s.sun);
  }
}

}  // namespace pegpaint

// Weed beds seen through the water: fronds lying in it, long across the view and short
// far off, dense in patches and sparser between, a sprig here and there on the surface.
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

void paint_weed(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a) {
  const PixelRect r = area_pixels(s, a);
  paint::Noise n(area_seed(s, a, 1) ^ 0x77u);
  const float hz = s.cam.horizon, focal = s.cam.focal;
  bed_patch(cv, s, surface, r, area_seed(s, a, 1), 13.0f, 0.8f, rgb(0.20f, 0.40f, 0.08f), [&](int x, int y, float dens) {
    const float t = float(y) + 0.5f - hz;
    const float gx = (float(x) + 0.5f - float(W) / 2) / t, gd = focal / t;
    // Fronds lying in the water, long across the view, short and dense far off.
    const float keep = 1.0f - paint::smooth(0.1f, 0.3f, focal / (t * t) / 0.05f);
    const float frond = 0.5f + (n.fbm(gx / 0.10f, gd / 0.035f, 3) - 0.5f) * (0.5f + 0.7f * keep);
    const float clump = n.fbm(gx / 0.7f + 4.1f, gd / 0.35f, 3);
    const float lit = clamp01(frond * 1.4f - 0.35f + (clump - 0.5f) * 1.1f) * (0.5f + 0.5f * dens);
    Col c = mix(rgb(0.06f, 0.15f, 0.05f), rgb(0.28f, 0.44f, 0.11f), lit);
    // Here and there a sprig of it lies on the surface, catching the light.
    const float sprig = paint::smooth(0.86f, 0.94f, n.value(gx / 0.05f, gd / 0.018f)) * paint::smooth(0.45f, 0.6f, clump);
    c = mix(c, rgb(0.44f, 0.58f, 0.18f), sprig);
    return c;
  });
}

}  // namespace pegpaint

// The sky: deep blue overhead to a pale haze at the far bank, warmer on the sun's side,
// with fair-weather cumulus whose tops are lit and bellies grey, flattening and thinning
// toward the horizon as a layer of cloud seen from below does.
#include <cmath>

#include "content/venues/peg_painter.h"

namespace pegpaint {

namespace {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;

// Cloud density about 0..1 at a point of the sky: broad heaps, flatter and thinner
// toward the horizon, where the layer is far off and lost in the haze.
float cloud_density(const paint::Noise& n, const Scene& s, float x, float row, float amount) {
  const float above = std::max(0.0f, float(s.top) - row);  // pixels above the far bank
  const float flat = 0.45f + 0.55f * paint::smooth(0.0f, 220.0f, above);
  float d = n.fbm(x / 170.0f + 9.1f, row / (58.0f * flat), 5);
  d += amount - 0.5f;
  return d - 0.16f * paint::smooth(30.0f, 0.0f, above);
}

}  // namespace

Col sky_colour(const Scene& s, float x, float row) {
  const paint::Noise n(s.seed ^ 0x51a7u);
  const float z = 260.0f;
  const float f = std::pow(clamp01((row + z) / (float(s.top) + z)), 2.0f);  // 0 high, 1 at the bank
  Col c = mix(rgb(0.22f, 0.40f, 0.76f), rgb(0.80f, 0.86f, 0.92f), f);
  const float sun_x = float(W) / 2 + s.sun * 300.0f;
  const float glow = std::exp(-std::pow((x - sun_x) / 240.0f, 2.0f)) * f * f;
  c = mix(c, rgb(0.98f, 0.95f, 0.86f), glow * 0.35f);
  // How cloudy: a little more or less from peg to peg.
  const float amount = 0.47f + float((s.seed >> 3) % 9) * 0.012f;
  const float d = cloud_density(n, s, x, row, amount);
  const float cover = paint::smooth(0.50f, 0.64f, d);
  if (cover <= 0) return c;
  const float lit = clamp01(0.55f + 5.0f * (cloud_density(n, s, x, row + 4, amount) - cloud_density(n, s, x, row - 4, amount)));
  Col cloud = mix(rgb(0.66f, 0.70f, 0.78f), rgb(1.0f, 0.99f, 0.96f), lit);
  cloud = mix(cloud, c, 0.25f * f);  // hazier low down
  return mix(c, cloud, cover * 0.95f);
}

void paint_sky(paint::Canvas& cv, const Scene& s, SkyMask& sky) {
  for (int y = 0; y < s.top; ++y)
    for (int x = 0; x < W; ++x) {
      cv.at(x, y) = sky_colour(s, float(x), float(y));
      sky[size_t(y) * W + size_t(x)] = 1;
    }
}

}  // namespace pegpaint

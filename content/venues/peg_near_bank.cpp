// The angler's bank across the foot of the picture: earth at the water's edge (stone
// coping on the canal), then grass whose blades grow larger toward the eye, a few
// broad-leaved plants and flowers among them.
#include <algorithm>
#include <cmath>

#include "content/graphics/paint_shapes.h"
#include "content/venues/peg_painter.h"

namespace pegpaint {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;

namespace {

float shade_at(int y) { return 1.0f - 0.55f * paint::smooth(float(H - 34), float(H - 14), float(y)); }

}  // namespace

void paint_near_bank(paint::Canvas& cv, const Scene& s) {
  paint::Noise n(s.seed ^ 0xb4e1u);
  paint::Rng rng(s.seed ^ 0xb4e2u);
  const int edge = s.bottom;
  for (int x = 0; x < W; ++x) {
    // The bank's edge wanders over a pixel or two (the map's land starts at `edge`, and
    // the last water cells' centres stay water), tussocks and hollows along it.
    const float lip_top = float(edge) - 2.0f * paint::smooth(0.3f, 0.7f, n.fbm(float(x) / 4.0f, 0.3f, 3)) + 0.4f;
    for (int y = std::max(s.top, int(lip_top)); y < H; ++y) {
      const float a = clamp01(float(y) + 1.0f - lip_top);
      const float g = n.fbm(float(x) / 26.0f, float(y) / 7.0f, 4);
      const float lip = float(y) - lip_top;
      Col c;
      if (s.style == CANAL && lip < 8) {
        const int course = int(lip / 4);
        const bool joint = std::fmod(float(x) + float(course) * 13.0f, 31.0f) < 1.2f || std::fmod(lip, 4.0f) < 0.8f;
        c = joint ? rgb(0.30f, 0.29f, 0.27f) : mix(rgb(0.56f, 0.54f, 0.50f), rgb(0.76f, 0.74f, 0.70f), g);
        if (lip < 1.5f) c = rgb(0.20f, 0.20f, 0.19f);
      } else if (lip < 4 + 4 * g) {
        c = mix(rgb(0.20f, 0.14f, 0.08f), rgb(0.38f, 0.28f, 0.17f), g);
        if (lip < 1.2f) c = paint::scale(c, 0.6f);
      } else {
        c = mix(rgb(0.18f, 0.32f, 0.09f), rgb(0.46f, 0.60f, 0.22f), g);
      }
      // The foot of the picture in the shade of the angler's own bank: the record
      // notice writes light text there.
      c = paint::scale(c, shade_at(y));
      paint::blend(cv, x, y, c, a);
    }
  }
  // Grass blades, larger toward the eye, some leaning over the water.
  for (int k = 0; k < 1300; ++k) {
    const float x = rng.range(-10, float(W) + 10);
    const float y = rng.range(float(edge) + 5, float(H) + 8);
    const float near = clamp01(float(y - edge) / float(std::max(1, H - edge)));
    const float h = rng.range(5, 16) * (0.6f + 0.9f * near);
    const float lean = rng.range(-0.55f, 0.55f) + s.sun * 0.08f;
    const Col c = paint::scale(mix(rgb(0.20f, 0.36f, 0.09f), rgb(0.62f, 0.74f, 0.30f), rng.unit()), shade_at(int(y - h * 0.5f)));
    paint::stroke(cv, x, y, x + lean * h, y - h, 1.2f + near, 0.3f, c, 0.95f);
  }
  // Grass hanging over the water's edge.
  for (int k = 0; k < 260; ++k) {
    const float x = rng.range(-4, float(W) + 4), y = float(edge) + rng.range(1.0f, 6.0f);
    const float h = rng.range(4, 9), lean = rng.range(-0.9f, 0.9f);
    const Col c = mix(rgb(0.20f, 0.34f, 0.09f), rgb(0.52f, 0.64f, 0.24f), rng.unit());
    paint::stroke(cv, x, y, x + lean * h, y - h * 0.45f, 1.1f, 0.3f, c, 0.9f);
  }
  // A few flowers in the grass.
  for (int k = 0; k < 24; ++k) {
    const float x = rng.range(0, float(W)), y = rng.range(float(edge) + 10, float(H) - 2);
    const Col petal = paint::scale(rng.unit() < 0.6f ? rgb(0.96f, 0.90f, 0.30f) : rgb(0.96f, 0.95f, 0.92f), shade_at(int(y)));
    paint::ellipse(cv, x, y, 1.6f, 1.2f, [&](float, float) { return petal; });
  }
}

}  // namespace pegpaint

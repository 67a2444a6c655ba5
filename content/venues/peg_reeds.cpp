// Reed beds: rushes and arching leaves standing in the water.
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

struct Stem {
  float x, y, h, lean, w;
  Col colour;
  int kind;  // 0 a rush stem, 1 an arching leaf, 2 a stem with a brown head
};

}  // namespace

// A reed bed: a stem rising through every cell's centre and more about it, rushes and
// arching leaves of the bed's own greens and straws, the clumps of their own heights and
// lower toward the bed's edge, stragglers standing a little way out beyond it.
void paint_reeds(paint::Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(area_seed(s, a, 3));
  paint::Noise clump(area_seed(s, a, 3) ^ 0x5151u);
  const PixelRect r = area_pixels(s, a);
  std::vector<Stem> stems;
  const Col greens[4] = {rgb(0.24f, 0.38f, 0.11f), rgb(0.34f, 0.48f, 0.16f), rgb(0.46f, 0.52f, 0.20f),
                         rgb(0.58f, 0.54f, 0.28f)};
  auto add_stem = [&](float x, float y, float size) {
    const float t = s.cam.pixels_per_unit(y);
    const float edge = paint::smooth(-6.0f, 14.0f, r.inside(x, y));
    // Clumps of their own heights: tall stands, low tufts, and the stems thinning to
    // short ones toward the bed's edge.
    const float stand = paint::smooth(0.35f, 0.65f, clump.fbm(x / 22.0f, y / 9.0f, 3));
    const float tall = (0.2f + 1.2f * stand) * (0.45f + 0.55f * edge) * size * rng.range(0.7f, 1.2f);
    Stem st;
    st.x = x;
    st.y = y;
    st.h = std::min(150.0f, std::max(5.0f, rng.range(0.20f, 0.32f) * t * tall));
    // Never upright: no straight column. One draw at a time: the order of an operator's
    // operands is the compiler's choice.
    const float lean = rng.range(0.12f, 0.32f);
    st.lean = lean * (rng.unit() < 0.5f ? -1.0f : 1.0f);
    st.w = std::max(1.0f, 0.011f * t * rng.range(0.8f, 1.3f));
    const float shade = rng.range(0.85f, 1.1f);  // drawn first, then the green
    st.colour = paint::scale(greens[rng.next() % 4], shade);
    const float k = rng.unit();
    st.kind = k < 0.025f ? 2 : k < 0.45f ? 1 : 0;
    stems.push_back(st);
  };
  each_cell_centre(s, a, [&](float cx, float cy) {
    // One stem rising through the centre from just below it, and a few about it.
    // A stem's y is drawn before its x (each draw on its own: the order of a call's
    // arguments is the compiler's choice).
    const auto stem_at = [&](float dx0, float dx1, float dy0, float dy1) {
      const float y = cy + rng.range(dy0, dy1);
      add_stem(cx + rng.range(dx0, dx1), y, 1.0f);
    };
    stem_at(-0.4f, 0.4f, 0.6f, 2.2f);
    const int more = int(rng.next() % 3);
    for (int i = 0; i < more; ++i) stem_at(-2.5f, 2.5f, -2.5f, 2.5f);
  });
  // Stragglers beyond the bed's edge.
  for (int k = 0; k < (r.x1 - r.x0 + r.y1 - r.y0) / 2; ++k) {
    const float x = rng.range(float(r.x0) - 12, float(r.x1) + 12), y = rng.range(float(r.y0) - 6, float(r.y1) + 6);
    const float sd = r.inside(x, y);
    if (sd >= 0 || sd < -8 * s.scale(y) - 3 || clump.value(x / 14.0f, y / 6.0f) < 0.5f) continue;
    if (y < float(s.top) + 1 || y >= float(s.bottom)) continue;
    add_stem(x, y, 0.7f);
  }
  std::stable_sort(stems.begin(), stems.end(), [](const Stem& p, const Stem& q) { return p.y < q.y; });
  const paint::RowClip clip = water_clip(s);
  for (const Stem& st : stems) {
    // Its broken reflection first.
    paint::stroke(cv, st.x, st.y, st.x - st.lean * st.h * 0.3f, st.y + st.h * 0.3f, st.w, 0.5f,
                  rgb(0.06f, 0.10f, 0.05f), 0.3f, clip);
    const Col lit = paint::scale(st.colour, 1.3f);
    if (st.kind == 1) {
      // An arching leaf: up, then bending over to one side.
      const float bend = st.lean > 0 ? 1.0f : -1.0f;
      float px = st.x, py = st.y, w = st.w * 1.2f;
      for (int i = 1; i <= 4; ++i) {
        const float f = float(i) / 4.0f;
        const float nx = st.x + bend * st.h * (0.1f * f + 0.45f * f * f), ny = st.y - st.h * (f * 0.95f - 0.3f * f * f);
        paint::stroke(cv, px, py, nx, ny, w, w * 0.7f, i == 4 ? lit : st.colour);
        px = nx;
        py = ny;
        w *= 0.7f;
      }
      continue;
    }
    const float tx = st.x + st.lean * st.h, ty = st.y - st.h;
    const float mid_x = st.x + st.lean * st.h * 0.45f, mid_y = st.y - st.h * 0.5f;
    paint::stroke(cv, st.x, st.y, mid_x, mid_y, st.w, st.w * 0.8f, st.colour);
    paint::stroke(cv, mid_x, mid_y, tx + st.lean * st.h * 0.15f, ty, st.w * 0.8f, 0.3f, st.colour);
    paint::stroke(cv, st.x + s.sun * st.w * 0.25f, st.y, mid_x + s.sun * st.w * 0.2f, mid_y, st.w * 0.35f, 0.3f, lit,
                  0.6f);
    if (st.kind == 2) {
      const float hx = st.x + st.lean * st.h * 0.8f, hy = st.y - st.h * 0.8f;
      paint::stroke(cv, hx, hy, hx + st.lean * st.h * 0.1f, hy - st.h * 0.12f, st.w * 2.4f, st.w * 2.2f,
                    rgb(0.34f, 0.20f, 0.10f));
    }
  }
}

}  // namespace pegpaint

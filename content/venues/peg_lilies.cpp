// Water lilies: pads in clusters of their own sizes, each a waxy disc with its notch at
// its own angle, foreshortened with distance, some bronze or yellowing, and a flower
// or a bud here and there.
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

struct Pad {
  float x, y;    // centre on the screen
  float rx, ry;  // half width and half height on the screen
  float notch;   // angle of the cut, on the pad's own disc
  Col colour;
  int flower;    // 0 none, 1 white, 2 pink, 3 bud
};

bool pad_covers(const Pad& p, float x, float y, float margin) {
  const float u = (x - p.x) / p.rx, v = (y - p.y) / p.ry;
  const float rr = u * u + v * v;
  if (rr > margin * margin) return false;
  const float da = std::fabs(std::remainder(std::atan2(v, u) - p.notch, 2 * kPi));
  return da > 0.34f || rr < 0.02f;
}

Col pad_colour(Rng& rng) {
  const float k = rng.unit();
  if (k < 0.05f) return rgb(0.36f, 0.30f, 0.12f);  // turning bronze
  if (k < 0.13f) return rgb(0.40f, 0.46f, 0.14f);  // yellowing
  return mix(rgb(0.18f, 0.38f, 0.10f), rgb(0.30f, 0.50f, 0.14f), rng.unit());
}

Pad make_pad(const Scene& s, Rng& rng, float x, float y, float size) {
  const float t = s.cam.pixels_per_unit(y);
  const float rx = std::max(1.6f, size * t);
  const float ry = std::max(0.9f, rx * s.cam.foreshortening(y));
  const float f = rng.unit();
  return {x, y, rx, ry, rng.range(0, 2 * kPi), pad_colour(rng), f < 0.06f ? 1 : f < 0.09f ? 2 : f < 0.12f ? 3 : 0};
}

void draw_pad(paint::Canvas& cv, const Scene& s, const Pad& p) {
  const paint::RowClip clip = water_clip(s);
  // Its shadow on the water, a little to the side away from the sun.
  paint::ellipse(cv, p.x - s.sun * p.rx * 0.08f, p.y + p.ry * 0.25f, p.rx * 1.04f, p.ry * 1.1f,
                 [](float, float) { return rgb(0.03f, 0.07f, 0.04f); }, 0.2f + 0.35f * s.nearness(p.y), clip);
  const int x0 = int(p.x - p.rx - 1), x1 = int(p.x + p.rx + 1);
  const int y0 = std::max(s.top, int(p.y - p.ry - 1)), y1 = std::min(s.bottom - 1, int(p.y + p.ry + 1));
  const Col sky = sky_colour(s, p.x, 2 * s.cam.horizon - p.y);
  for (int y = y0; y <= y1; ++y)
    for (int x = std::max(0, x0); x <= std::min(W - 1, x1); ++x) {
      const float u = (float(x) + 0.5f - p.x) / p.rx, v = (float(y) + 0.5f - p.y) / p.ry;
      const float rr = std::sqrt(u * u + v * v);
      const float edge = clamp01((1.0f - rr) * std::min(p.rx, p.ry * 2.0f) + 0.5f);
      if (edge <= 0) continue;
      const float ang = std::atan2(v, u);
      const float da = std::fabs(std::remainder(ang - p.notch, 2 * kPi));
      if (da < 0.30f && rr > 0.08f) continue;
      const float cut = clamp01((da - 0.30f) * p.rx * 0.5f + 0.5f);
      // A waxy, slightly cupped leaf: the far half catches the sky, the rim turns up.
      float lit = 0.55f - 0.30f * v + 0.12f * s.sun * u + 0.15f * (1 - rr);
      Col c = paint::scale(p.colour, 0.75f + 0.5f * lit);
      // Far off, a pad's waxy top shines with the sky as the water does.
      c = mix(c, sky, 0.12f + 0.12f * clamp01(-v) + 0.25f * (1.0f - s.nearness(p.y)));
      if (p.rx > 7 && std::fabs(std::remainder(ang * 9.0f / (2 * kPi), 1.0f)) < 0.06f && rr > 0.15f && rr < 0.9f)
        c = paint::scale(c, 0.85f);  // veins
      if (rr > 0.86f && p.ry > 3) c = mix(c, v < 0 ? rgb(0.62f, 0.72f, 0.40f) : paint::scale(p.colour, 0.6f), 0.5f);
      paint::blend(cv, x, y, c, edge * cut);
    }
}

// A water lily's flower standing on its pad: pointed petals round a yellow heart.
void draw_flower(paint::Canvas& cv, const Pad& p) {
  const float r = std::max(1.8f, p.rx * 0.42f);
  const Col petal = p.flower == 2 ? rgb(0.95f, 0.70f, 0.80f) : rgb(0.98f, 0.97f, 0.94f);
  const float cx = p.x + p.rx * 0.1f, cy = p.y - p.ry * 0.1f;
  if (p.flower == 3) {  // a closed bud
    paint::ellipse(cv, cx, cy - r * 0.4f, r * 0.35f, r * 0.55f,
                   [](float u, float) { return mix(rgb(0.55f, 0.40f, 0.30f), rgb(0.90f, 0.80f, 0.70f), clamp01(0.5f - u)); });
    return;
  }
  for (int k = 0; k < 8; ++k) {
    const float ang = float(k) / 8.0f * 2 * kPi + 0.2f;
    const float ex = std::cos(ang) * r, ey = std::sin(ang) * r * 0.35f - r * 0.25f;
    paint::stroke(cv, cx, cy - r * 0.1f, cx + ex, cy + ey - r * 0.3f, r * 0.45f, r * 0.08f,
                  paint::scale(petal, 0.85f + 0.15f * std::sin(ang)));
  }
  paint::ellipse(cv, cx, cy - r * 0.35f, r * 0.28f, r * 0.18f, [](float, float) { return rgb(0.98f, 0.80f, 0.20f); });
}

}  // namespace

void paint_lilies(paint::Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(area_seed(s, a, 2));
  const PixelRect r = area_pixels(s, a);
  std::vector<Pad> pads;
  // Clusters of pads, each of its own size, spread on the ground.
  const float area_px = float((r.x1 - r.x0) * (r.y1 - r.y0));
  const int clusters = std::max(3, int(area_px / 2500));
  for (int k = 0; k < clusters; ++k) {
    const float y = rng.range(float(r.y0), float(r.y1)), x = rng.range(float(r.x0), float(r.x1));
    const float size = rng.range(0.028f, 0.055f);
    const int n = 4 + int(rng.next() % 10);
    const float spread = size * 3.0f * s.cam.pixels_per_unit(y);
    for (int i = 0; i < n; ++i) {
      const float px = x + rng.range(-spread, spread);
      const float py = y + rng.range(-spread, spread) * s.cam.foreshortening(y);
      if (r.inside(px, py) < -6 || py < float(s.top) + 1 || py > float(s.bottom) - 2) continue;
      pads.push_back(make_pad(s, rng, px, py, size * rng.range(0.7f, 1.2f)));
    }
  }
  // Pads scattered over the bed on the ground, as many to a square yard far off as near,
  // so that most cells are covered at random and none lie in rows.
  const float mean = 0.042f;
  float owed = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    const float t = s.cam.pixels_per_unit(float(y) + 0.5f);
    owed += float(r.x1 - r.x0) / t * (s.cam.focal / (t * t)) / (kPi * mean * mean) * 1.7f;
    for (; owed >= 1.0f; owed -= 1.0f) {
      // One draw at a time: the order of a call's (or an operator's) operands is the compiler's choice.
      const float size = mean * rng.range(0.7f, 1.3f);
      const float py = float(y) + rng.unit();
      const float px = rng.range(float(r.x0), float(r.x1));
      pads.push_back(make_pad(s, rng, px, py, size));
    }
  }
  // Strays about the bed's edge, so that it has no straight side.
  paint::Noise edge(area_seed(s, a, 2) ^ 0x1717u);
  for (int k = 0; k < (r.x1 - r.x0 + r.y1 - r.y0); ++k) {
    const float x = rng.range(float(r.x0) - 10, float(r.x1) + 10), y = rng.range(float(r.y0) - 7, float(r.y1) + 6);
    const float sd = r.inside(x, y);
    if (sd > 3 || sd < -8 * s.scale(y) - 6 || edge.value(x / 16.0f, y / 6.0f) < 0.4f) continue;
    if (y < float(s.top) + 1 || y > float(s.bottom) - 2) continue;
    pads.push_back(make_pad(s, rng, x, y, rng.range(0.025f, 0.045f)));
  }
  // Then a pad over every cell centre still open, near it but not on it.
  each_cell_centre(s, a, [&](float cx, float cy) {
    for (const Pad& p : pads)
      if (pad_covers(p, cx, cy, 0.8f)) return;
    const float size = rng.range(0.03f, 0.05f);
    Pad p = make_pad(s, rng, cx, cy, size);
    p.x += rng.range(-0.4f, 0.4f) * p.rx;
    p.y += rng.range(-0.8f, 0.8f) * p.ry;
    // Turn its notch away from the centre it must cover.
    p.notch = std::atan2((cy - p.y) / p.ry, (cx - p.x) / p.rx) + kPi;
    pads.push_back(p);
  });
  std::stable_sort(pads.begin(), pads.end(), [](const Pad& p, const Pad& q) { return p.y < q.y; });
  for (const Pad& p : pads) draw_pad(cv, s, p);
  for (const Pad& p : pads)
    if (p.flower) draw_flower(cv, p);
}

}  // namespace pegpaint

/*
 * Paints small procedural pictures of fishing baits, lures and flies, and lists each painter
 * against a .pcx file name in bait_art. Every painter starts from blank() and builds its picture
 * from a few primitives: blob for shaded ellipses, tube for round strokes along a polyline, line
 * for straight strokes, and direct Canvas::fill calls. Each fill is given a shape test in
 * continuous coordinates and a colour function per integer pixel. Shading goes through lit and
 * shaded, which treat a position inside a shape as a surface normal, so every picture shares one
 * light direction. Scattered details come from paint::Rng and paint::Noise objects built with
 * constant seeds inside the painter that uses them.
 */
#include "content/species/bait_painter.h"

#include <algorithm>
#include <cmath>

#include "content/species/fish_painter.h"

namespace species_art {

using paint::Canvas;
using paint::Col;
using paint::clamp01;
using paint::mix;
using paint::rgb;
using paint::scale;

namespace {

constexpr int S = kBaitSize;
constexpr float kPi = 3.14159265f;

// Every picture starts from an S by S canvas built with the colour rgb(1, 0, 1).
Canvas blank() { return Canvas(S, S, rgb(1, 0, 1), false); }

// Light from the top left, towards the viewer.
float lit(float nx, float ny) {
  // (nx, ny) is taken as the x and y of a unit normal, and nz is rebuilt from them. The light
  // vector (-0.45, -0.55, 0.7) has a length of about 0.9975. A flat centre (0, 0) gives 0.7, and
  // (-0.5, -0.5) gives about 0.995.
  float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
  float d = -0.45f * nx - 0.55f * ny + 0.7f * nz;
  return std::max(0.0f, d);
}

Col shaded(Col base, float nx, float ny, float gloss) {
  float l = lit(nx, ny);
  // Brightness runs from 0.35 of base in shadow to 1.1 at full light. The l^18 highlight is about
  // 0.0016 at l = 0.7 but about 0.91 at l = 0.995, so only faces turned towards the light get a
  // spot.
  Col c = scale(base, 0.35f + 0.75f * l);
  float spec = std::pow(l, 18.0f) * gloss;
  return paint::add(c, rgb(spec, spec, spec));
}

// A shaded ellipse turned by angle (radians).
void blob(Canvas& c, float cx, float cy, float rx, float ry, float angle, Col base, float gloss = 0.5f,
          float rings = 0) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  // Maps a point into the ellipse's own frame, rotated by -angle and divided by the radii, so the
  // inside is the unit disc.
  auto local = [&](float x, float y, float& lx, float& ly) {
    float dx = x - cx, dy = y - cy;
    lx = (dx * ca + dy * sa) / rx;
    ly = (-dx * sa + dy * ca) / ry;
  };
  c.fill(
      [&](float x, float y) {
        float lx, ly;
        local(x, y, lx, ly);
        return lx * lx + ly * ly < 1;
      },
      [&](int x, int y) {
        float lx, ly;
        local(float(x) + 0.5f, float(y) + 0.5f, lx, ly);
        // Back to screen directions for the light.
        float nx = lx * ca - ly * sa, ny = lx * sa + ly * ca;
        float r = std::hypot(nx, ny);
        // Pulls rim normals in to a length of 0.98, which keeps nz at least about 0.2 in lit(), so
        // the edge is lit rather than black.
        if (r > 0.98f) nx *= 0.98f / r, ny *= 0.98f / r;
        Col col = shaded(base, nx, ny, gloss);
        // Darkens bands across the long axis. With rings = 1.5, |lx| in [0, 0.147) and [0.667,
        // 0.813) get 0.8 brightness.
        if (rings > 0 && std::fmod(std::fabs(lx) * rings + 10, 1.0f) < 0.22f) col = scale(col, 0.8f);
        return col;
      });
}

// A round tube along a curve given as points, radius from the curve's fraction 0..1.
template <class Radius, class Colour>
void tube(Canvas& c, const std::vector<std::pair<float, float>>& pts, Radius radius, Colour colour) {
  // at[i] is the arc length from pts[0] to pts[i], and total is the whole length, so pts must not
  // be empty.
  std::vector<float> at(pts.size(), 0);
  for (size_t i = 1; i < pts.size(); ++i)
    at[i] = at[i - 1] + std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
  const float total = at.back();
  // Nearest point on the curve: distance, fraction along it, and the side (signed).
  auto nearest = [&](float x, float y, float& dist, float& frac, float& side) {
    dist = 1e9f, frac = 0, side = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
      float ax = pts[i - 1].first, ay = pts[i - 1].second, bx = pts[i].first, by = pts[i].second;
      float vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
      float k = l2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / l2, 0.0f, 1.0f) : 0;
      float px = ax + k * vx, py = ay + k * vy;
      float d = std::hypot(x - px, y - py);
      if (d < dist) {
        dist = d;
        // frac is the arc-length fraction at the projected point. Ties keep the earlier segment
        // because the comparison is strict.
        frac = (at[i - 1] + k * (at[i] - at[i - 1])) / total;
        float l = std::sqrt(l2);
        // Signed distance from the segment's line, positive on the side of the perpendicular (-vy,
        // vx).
        side = l > 0 ? ((x - px) * -vy + (y - py) * vx) / l : 0;
      }
    }
  };
  c.fill(
      [&](float x, float y) {
        float d = 0, f = 0, s = 0;
        nearest(x, y, d, f, s);
        return d < radius(f);
      },
      [&](int x, int y) {
        float d = 0, f = 0, s = 0;
        nearest(float(x) + 0.5f, float(y) + 0.5f, d, f, s);
        float r = radius(f);
        // across is the side distance as a fraction of the local radius, clamped to ±0.95. Colour
        // callbacks pass it as ny to shaded(), giving the tube a rounded look. The 0.5 floor keeps
        // tiny radii from blowing the fraction up.
        float across = std::clamp(s / std::max(r, 0.5f), -0.95f, 0.95f);
        return colour(f, across);
      });
}

// w is the half-width: pixels closer than w to the segment are filled, which gives rounded ends.
void line(Canvas& c, float x0, float y0, float x1, float y1, float w, Col col, float opacity = 1.0f) {
  c.fill(
      [&](float x, float y) {
        float vx = x1 - x0, vy = y1 - y0, l2 = vx * vx + vy * vy;
        float k = std::clamp(((x - x0) * vx + (y - y0) * vy) / l2, 0.0f, 1.0f);
        return std::hypot(x - (x0 + k * vx), y - (y0 + k * vy)) < w;
      },
      [&](int, int) { return col; }, opacity);
}

// A small treble (seen from the side: shank and two points) hanging from (x, y).
void treble(Canvas& c, float x, float y, float size) {
  const Col steel = rgb(0.55f, 0.56f, 0.6f);
  line(c, x, y, x, y + size, 0.6f, steel);
  for (int s : {-1, 1}) {
    std::vector<std::pair<float, float>> hook;
    for (int i = 0; i <= 8; ++i) {
      float a = kPi * float(i) / 8;
      // Each side traces a half-cosine arc from the shank foot out to x ± 0.7·size, rising at most
      // 0.315·size. With size 5, the points end 3.5 pixels to each side and reach 1.575 pixels
      // above y + 5.
      hook.push_back({x + float(s) * size * 0.35f * (1 - std::cos(a)), y + size - size * 0.35f * std::sin(a) * 0.9f + size * 0.0f});
    }
    tube(c, hook, [](float) { return 0.7f; }, [&](float, float a) { return shaded(steel, 0, a * 0.5f, 0.3f); });
  }
}

Col segmented(Col base, float f, float across, float segs) {
  Col c = shaded(base, 0, across, 0.35f);
  // Darkens the first fifth of each segment. With segs = 7, f in [0, 0.029), [0.143, 0.171) and so
  // on are drawn at 0.82.
  return std::fmod(f * segs, 1.0f) < 0.2f ? scale(c, 0.82f) : c;
}

// ------------------------------------------------------------------ hook baits

Canvas grubs(Col body, float size, int count) {
  Canvas c = blank();
  // Holds only four placements, so count must be at most 4. Each row is centre x, centre y and
  // angle.
  const float places[4][3] = {{9, 10, -0.5f}, {18, 9, 0.4f}, {12, 19, 0.2f}, {20, 19, -0.3f}};
  for (int i = 0; i < count; ++i) {
    float cx = places[i][0], cy = places[i][1], a = places[i][2];
    std::vector<std::pair<float, float>> pts;
    for (int k = 0; k <= 10; ++k) {
      float t = float(k) / 10 - 0.5f;
      // A straight stroke of length 2·size along angle a, bowed down by up to size/8 at both ends.
      pts.push_back({cx + std::cos(a) * t * size * 2, cy + std::sin(a) * t * size * 2 + 1.5f * t * t * size / 3});
    }
    // The radius peaks at f ≈ 0.467 and is about 0.66 of its peak at f = 0 and 0.58 at f = 1, so
    // the f = 0 end stays the fatter end.
    tube(c, pts, [&](float f) { return size * 0.55f * (0.55f + 0.45f * std::sin(kPi * std::clamp(f * 0.9f + 0.08f, 0.0f, 1.0f))); },
         [&](float f, float a2) { return segmented(body, f, a2, 7); });
    // The dark point of the head end.
    blob(c, pts[1].first, pts[1].second, 0.9f, 0.7f, a, rgb(0.15f, 0.1f, 0.08f), 0.1f);
  }
  return c;
}

Canvas paint_maggot() { return grubs(rgb(0.93f, 0.84f, 0.6f), 5.6f, 4); }
Canvas paint_pinkie() { return grubs(rgb(0.95f, 0.7f, 0.7f), 4.6f, 4); }

Canvas paint_caster() {
  Canvas c = blank();
  const float p[3][3] = {{9, 10, 0.3f}, {19, 12, -0.4f}, {13, 20, 0.1f}};
  const Col shades[3] = {rgb(0.55f, 0.22f, 0.08f), rgb(0.72f, 0.38f, 0.12f), rgb(0.42f, 0.16f, 0.07f)};
  // Three fixed ellipses with strong gloss and 1.5 rings give the banded shell.
  for (int i = 0; i < 3; ++i) blob(c, p[i][0], p[i][1], 6.0f, 3.6f, p[i][2], shades[i], 0.9f, 1.5f);
  return c;
}

Canvas worm(Col body, Col saddle, float thick, float wave) {
  Canvas c = blank();
  std::vector<std::pair<float, float>> pts;
  for (int k = 0; k <= 24; ++k) {
    float t = float(k) / 24;
    // 25 points across x 3.5..24.5, with a sine wave of amplitude wave plus a 3-pixel downward
    // slope.
    pts.push_back({3.5f + 21 * t, 14 + wave * std::sin(t * 2.4f * kPi) + 3 * (t - 0.5f)});
  }
  tube(c, pts, [&](float f) { return thick * (0.45f + 0.55f * std::sin(kPi * (0.06f + 0.88f * f))); },
       [&](float f, float a) {
         // The saddle covers f in (0.25, 0.39).
         Col base = std::fabs(f - 0.32f) < 0.07f ? saddle : body;
         return segmented(base, f, a, 22);
       });
  return c;
}

Canvas paint_redworm() { return worm(rgb(0.72f, 0.16f, 0.14f), rgb(0.85f, 0.4f, 0.32f), 2.0f, 4.5f); }
Canvas paint_lobworm() { return worm(rgb(0.62f, 0.34f, 0.3f), rgb(0.85f, 0.52f, 0.42f), 3.2f, 5.5f); }

Canvas paint_corn() {
  Canvas c = blank();
  const float p[4][3] = {{9, 9, 0.2f}, {19, 9, -0.3f}, {9, 19, -0.1f}, {19, 19, 0.4f}};
  for (auto& k : p) {
    const float ca = std::cos(k[2]), sa = std::sin(k[2]);
    // A kernel: a rounded wedge, broad at the crown, with a pale tip.
    c.fill(
        [&](float x, float y) {
          float dx = x - k[0], dy = y - k[1];
          float lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
          // Half-width narrows from 4.6 at ly = -4.5 to 3.8 at ly = 4.5. The hypot term rounds the
          // corners with radius 1.6 once |ly| passes 2.9.
          float w = 4.6f - 0.5f * (ly + 4.5f) / 9 * 1.6f;
          return std::fabs(ly) < 4.5f && std::fabs(lx) < w && std::hypot(std::max(std::fabs(lx) - w + 1.6f, 0.0f), std::max(std::fabs(ly) - 2.9f, 0.0f)) < 1.6f;
        },
        [&](int x, int y) {
          float dx = float(x) + 0.5f - k[0], dy = float(y) + 0.5f - k[1];
          float lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
          // Pixels with ly > 2.8 take the pale tip colour.
          Col base = ly > 2.8f ? rgb(0.96f, 0.9f, 0.6f) : rgb(0.98f, 0.78f, 0.1f);
          return shaded(base, lx / 5.5f, ly / 6.5f, 0.8f);
        });
  }
  return c;
}

Canvas paint_flake() {
  Canvas c = blank();
  paint::Noise n(7);
  c.fill(
      [&](float x, float y) {
        // The y distance is stretched by 1.15, so the flake is wider than it is tall. Noise
        // sampled along the angle roughens the outline.
        float r = std::hypot(x - 14, (y - 14) * 1.15f);
        return r < 7.5f + 4.5f * n.fbm(std::atan2(y - 14, x - 14) * 1.2f + 5, 0.3f, 3);
      },
      [&](int x, int y) {
        float v = n.fbm(float(x) / 2.5f, float(y) / 2.5f, 3);
        Col base = mix(rgb(0.82f, 0.8f, 0.74f), rgb(1.0f, 0.99f, 0.96f), v);
        return shaded(base, (float(x) - 14) / 18, (float(y) - 14) / 18, 0.1f);
      });
  return c;
}

Canvas paint_punch() {
  Canvas c = blank();
  const float p[3][2] = {{9, 11}, {19, 10}, {14, 19}};
  for (auto& k : p) {
    // Both ellipses have the same size. The side one sits 1.2 pixels lower.
    blob(c, k[0], k[1] + 1.2f, 4.6f, 2.6f, 0, rgb(0.78f, 0.74f, 0.66f), 0.1f);  // the side of the pellet
    blob(c, k[0], k[1], 4.6f, 2.6f, 0, rgb(0.99f, 0.97f, 0.92f), 0.2f);         // its cut face
  }
  return c;
}

Canvas paint_hemp() {
  Canvas c = blank();
  paint::Rng r(31);
  for (int i = 0; i < 9; ++i) {
    float x = 6 + r.unit() * 16, y = 6 + r.unit() * 16;
    // Seeds 0, 3 and 6 get a pale line across them.
    bool split = i % 3 == 0;
    blob(c, x, y, 3.0f, 2.5f, r.unit() * kPi, rgb(0.22f, 0.2f, 0.16f), 0.9f);
    if (split) line(c, x - 1.5f, y + 0.2f, x + 1.8f, y - 0.3f, 0.6f, rgb(0.95f, 0.94f, 0.86f));
  }
  return c;
}

Canvas paint_meat() {
  Canvas c = blank();
  // A cube seen from above and the front: top, front and side faces.
  auto quad = [&](std::initializer_list<std::pair<float, float>> q, Col col) {
    std::vector<std::pair<float, float>> v(q);
    c.fill(
        [&](float x, float y) {
          bool in = false;
          // Even-odd ray test: a horizontal ray from (x, y) toggles `in` at each polygon edge it
          // crosses.
          for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            if ((v[i].second > y) != (v[j].second > y) &&
                x < (v[j].first - v[i].first) * (y - v[i].second) / (v[j].second - v[i].second) + v[i].first)
              in = !in;
          return in;
        },
        [&](int x, int y) {
          // Noise seeded 3 is built per pixel, so every face reads the same pattern. Values above
          // 0.75 blend the face 60% towards a pale fat colour.
          paint::Noise n(3);
          float fat = n.value(float(x) * 0.8f, float(y) * 0.8f);
          return fat > 0.75f ? mix(col, rgb(1, 0.9f, 0.88f), 0.6f) : col;
        });
  };
  // The top, front and side faces share the edges at x = 18, y = 10 and the corner (25, 5).
  quad({{5, 10}, {12, 5}, {25, 5}, {18, 10}}, rgb(0.95f, 0.62f, 0.6f));
  quad({{5, 10}, {18, 10}, {18, 23}, {5, 23}}, rgb(0.86f, 0.48f, 0.46f));
  quad({{18, 10}, {25, 5}, {25, 18}, {18, 23}}, rgb(0.66f, 0.34f, 0.33f));
  return c;
}

Canvas paint_boilie() {
  Canvas c = blank();
  paint::Rng r(5);
  const float p[2][3] = {{10, 11, 7}, {19, 18, 7}};
  for (auto& k : p) {
    // Each ball has radius 7. Its nine specks are placed at up to 0.8 of the radius from the
    // centre, using one Rng shared by both balls.
    blob(c, k[0], k[1], k[2], k[2], 0, rgb(0.92f, 0.45f, 0.12f), 0.7f);
    for (int i = 0; i < 9; ++i) {
      float a = r.unit() * 2 * kPi, d = r.unit() * k[2] * 0.8f;
      blob(c, k[0] + std::cos(a) * d, k[1] + std::sin(a) * d, 0.7f, 0.7f, 0, rgb(0.45f, 0.18f, 0.06f), 0);
    }
  }
  return c;
}

Canvas paint_pellet() {
  Canvas c = blank();
  const float p[4][2] = {{8, 9}, {19, 8}, {10, 19}, {20, 19}};
  for (auto& k : p) {
    blob(c, k[0], k[1], 4.4f, 4.4f, 0, rgb(0.46f, 0.3f, 0.16f), 0.5f);
    // A lighter and a darker dot, offset from the centre, on each pellet.
    blob(c, k[0] - 1.2f, k[1] - 1.0f, 0.6f, 0.6f, 0, rgb(0.7f, 0.52f, 0.3f), 0);
    blob(c, k[0] + 1.5f, k[1] + 0.8f, 0.6f, 0.6f, 0, rgb(0.3f, 0.18f, 0.1f), 0);
  }
  return c;
}

Canvas paint_deadbait() {
  // A small silver fish lying along the picture.
  for (const FishLook& f : fish_looks())
    if (f.ref == "roach") return paint_fish(f, S, S);
  return blank();
}

Canvas paint_crumb() {
  Canvas c = blank();
  paint::Noise n(17);
  // A squeezed ball of groundbait with loose crumbs about it.
  c.fill([&](float x, float y) { return std::hypot(x - 14, y - 13) < 9 + 1.4f * n.value(x / 2, y / 2); },
         [&](int x, int y) {
           float v = n.fbm(float(x) / 1.5f, float(y) / 1.5f, 2);
           Col base = mix(rgb(0.42f, 0.3f, 0.16f), rgb(0.72f, 0.56f, 0.34f), v);
           return shaded(base, (float(x) - 14) / 11, (float(y) - 13) / 11, 0.05f);
         });
  paint::Rng r(9);
  for (int i = 0; i < 10; ++i) {
    float a = r.unit() * 2 * kPi, d = 10.5f + r.unit() * 2.5f;
    blob(c, 14 + std::cos(a) * d, 13 + std::sin(a) * d, 0.9f, 0.8f, 0, rgb(0.6f, 0.44f, 0.24f), 0);
  }
  return c;
}

// ------------------------------------------------------------------ lures and flies

Canvas paint_spinner() {
  Canvas c = blank();
  const Col steel = rgb(0.7f, 0.72f, 0.76f);
  line(c, 4, 3, 4, 22, 0.45f, steel);                                      // the wire
  blob(c, 9, 9, 4.2f, 7.5f, 0.25f, rgb(0.86f, 0.86f, 0.82f), 1.0f);        // the turning blade
  blob(c, 9, 9, 2.2f, 4.8f, 0.25f, rgb(0.95f, 0.4f, 0.12f), 0.4f);         // its painted middle
  blob(c, 4, 14, 1.6f, 1.6f, 0, rgb(0.9f, 0.2f, 0.15f), 0.8f);             // a bead
  blob(c, 4, 18, 1.8f, 3.0f, 0, rgb(0.76f, 0.66f, 0.3f), 0.8f);            // the brass body
  // The treble hangs from the foot of the wire at y = 21 with size 5.
  treble(c, 4, 21, 5);
  line(c, 4, 1, 4, 3.5f, 1.2f, steel);                                     // the eye
  return c;
}

Canvas paint_spoon() {
  Canvas c = blank();
  // The spoon's long axis is turned by 0.5 rad. It has a half-width of 4.8 and a half-length of 10
  // before the taper.
  const float ca = std::cos(0.5f), sa = std::sin(0.5f);
  c.fill(
      [&](float x, float y) {
        float dx = x - 12, dy = y - 11;
        float lx = (dx * ca + dy * sa) / 4.8f, ly = (-dx * sa + dy * ca) / 10.0f;
        // The width factor runs from 1 at ly = -1 to 0.65 at ly = 1.
        float w = 1 - 0.35f * (ly + 1) / 2;  // narrower at the tail end
        return lx * lx / (w * w) + ly * ly < 1;
      },
      [&](int x, int y) {
        float dx = float(x) + 0.5f - 12, dy = float(y) + 0.5f - 11;
        float lx = (dx * ca + dy * sa) / 4.8f, ly = (-dx * sa + dy * ca) / 10.0f;
        // A red stripe runs down the middle, where |lx| < 0.3.
        Col base = std::fabs(lx) < 0.3f ? rgb(0.85f, 0.22f, 0.15f) : rgb(0.82f, 0.6f, 0.32f);
        return shaded(base, lx * 0.7f, ly * 0.7f, 0.9f);
      });
  // The point at local ly = 1.05 along the rotated axis, whose screen direction is (-sa, ca), so
  // it lies just past the narrow end.
  const float ex = 12 - sa * 10.5f, ey = 11 + ca * 10.5f;  // the tail end
  treble(c, ex, ey - 1, 5);
  return c;
}

Canvas paint_plug() {
  Canvas c = blank();
  // A stubby fish-shaped body with a clear lip, a green back over a yellow belly, two trebles.
  c.fill([&](float x, float y) { return std::pow((x - 14) / 10.5f, 2) + std::pow((y - 10) / 4.6f, 2) < 1; },
         [&](int x, int y) {
           // u runs from 0 at y = 5.4 to 1 at y = 14.6, the top and bottom of the ellipse (10 ±
           // 4.6).
           float u = (float(y) - 5.4f) / 9.2f;
           Col base = mix(rgb(0.2f, 0.55f, 0.2f), rgb(0.98f, 0.85f, 0.2f), paint::smooth(0.3f, 0.7f, u));
           // Dark bars on the upper 60% wherever x mod 5 is below 1.6. The +100 keeps fmod's
           // argument positive for pixels at x ≥ -100.
           if (u < 0.6f && std::fmod(float(x) + 100, 5.0f) < 1.6f) base = scale(base, 0.5f);
           return shaded(base, (float(x) - 14) / 14, (u - 0.5f) * 1.4f, 0.8f);
         });
  line(c, 3.8f, 11, 0.8f, 15, 1.3f, rgb(0.82f, 0.86f, 0.9f), 0.9f);  // the diving lip
  blob(c, 7, 8.5f, 1.5f, 1.5f, 0, rgb(0.95f, 0.85f, 0.2f), 0.5f);
  // A small black pupil centred in the yellow eye ring at (7, 8.5).
  blob(c, 7, 8.5f, 0.8f, 0.8f, 0, rgb(0.02f, 0.02f, 0.02f), 0);
  treble(c, 12, 14, 5);
  treble(c, 23, 11, 5);
  return c;
}

const Col kFlySteel = rgb(0.5f, 0.5f, 0.55f);

// The bend of a fly's hook from the end of its shank at (x, y), curling forward under
// the body, `drop` pixels deep.
void fly_hook_bend(Canvas& c, float x, float y, float drop) {
  std::vector<std::pair<float, float>> hook;
  for (int i = 0; i <= 10; ++i) {
    float a = kPi * float(i) / 10;
    // From (x, y) the curve swings forward to x - 6 at its midpoint and returns to x at y +
    // 2·drop. With drop 4.5 from (20, 18), it passes (14, 22.5) and ends at (20, 27).
    hook.push_back({x - 6 * std::sin(a), y + drop * (1 - std::cos(a))});
  }
  tube(c, hook, [](float) { return 0.55f; }, [&](float, float a) { return shaded(kFlySteel, 0, a * 0.5f, 0.3f); });
}

Canvas paint_dryfly() {
  Canvas c = blank();
  // The hook, then tail fibres, body, upright wings and the hackle round the eye end.
  fly_hook_bend(c, 20, 18, 4.5f);
  // Four tail fibres fan from the shank end to x = 27, with ends 1.2 pixels apart.
  for (int i = 0; i < 4; ++i) line(c, 20, 17.5f, 27, 15.0f + float(i) * 1.2f, 0.35f, rgb(0.7f, 0.6f, 0.45f));
  line(c, 7, 18, 21, 18, 1.6f, rgb(0.55f, 0.52f, 0.4f));
  for (int i = 0; i < 8; ++i) line(c, 7.5f + 1.8f * float(i), 17.6f, 7.5f + 1.8f * float(i), 18.6f, 0.3f, rgb(0.3f, 0.28f, 0.2f));
  blob(c, 9, 9, 2.4f, 6.5f, 0.35f, rgb(0.72f, 0.74f, 0.78f), 0.3f);
  blob(c, 12, 9, 2.4f, 6.5f, 0.6f, rgb(0.62f, 0.64f, 0.7f), 0.3f);
  for (int i = 0; i < 14; ++i) {
    // Fourteen hackle fibres of length 6 fan over the upper half around (6, 18), from just right
    // of straight left round to nearly straight right.
    float a = kPi * float(i) / 14 - kPi / 2 + 0.1f;
    line(c, 6, 18, 6 + 6 * std::sin(a), 18 - 6 * std::cos(a), 0.35f, rgb(0.62f, 0.38f, 0.16f));
  }
  line(c, 4, 18, 6, 18, 1.1f, kFlySteel);  // the eye
  return c;
}

Canvas paint_nymph() {
  Canvas c = blank();
  fly_hook_bend(c, 21, 15, 5);
  for (int i = 0; i < 3; ++i) line(c, 21, 15, 27, 12.0f + 2.0f * float(i), 0.35f, rgb(0.45f, 0.34f, 0.2f));
  std::vector<std::pair<float, float>> body = {{8, 14}, {14, 14.5f}, {21, 15.5f}};
  // The radius is about 2.2 at the head end (f = 0), peaks at 3.4 near f = 0.58 and is 2.76 at f =
  // 1.
  tube(c, body, [](float f) { return 1.2f + 2.2f * std::sin(kPi * (0.25f + 0.6f * (1 - f))); },
       [&](float f, float a) { return segmented(f < 0.45f ? rgb(0.36f, 0.26f, 0.14f) : rgb(0.56f, 0.44f, 0.26f), f, a, 9); });
  for (int i = 0; i < 3; ++i) line(c, 8.0f + 2.5f * float(i), 16, 5.5f + 3.0f * float(i), 21, 0.4f, rgb(0.3f, 0.22f, 0.12f));
  blob(c, 5.5f, 14, 2.3f, 2.3f, 0, rgb(0.95f, 0.75f, 0.2f), 1.0f);  // the gold bead at the head
  return c;
}

}  // namespace

const std::vector<BaitArt>& bait_art() {
  // Built once on the first call and returned by reference afterwards. It has 19 entries, each a
  // file name paired with its painter.
  static const std::vector<BaitArt> art = {
      {"bmaggot.pcx", paint_maggot},   {"bpinkie.pcx", paint_pinkie}, {"bcaster.pcx", paint_caster},
      {"bredworm.pcx", paint_redworm}, {"blobworm.pcx", paint_lobworm}, {"bcorn.pcx", paint_corn},
      {"bflake.pcx", paint_flake},     {"bpunch.pcx", paint_punch},   {"bhemp.pcx", paint_hemp},
      {"bmeat.pcx", paint_meat},       {"bboilie.pcx", paint_boilie}, {"bpellet.pcx", paint_pellet},
      {"bdeadbt.pcx", paint_deadbait}, {"bcrumb.pcx", paint_crumb},   {"bspinner.pcx", paint_spinner},
      {"bspoon.pcx", paint_spoon},     {"bplug.pcx", paint_plug},     {"bdryfly.pcx", paint_dryfly},
      {"bnymph.pcx", paint_nymph},
  };
  return art;
}

}  // namespace species_art

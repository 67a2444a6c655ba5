// Paints the tackle screen's pictures of graphics/ (each drawn with its top-left corner
// at its screen region's, unless said):
//  - moss.ovg: the screen's backdrop, dark even moss, tiled (64 by 64, opaque);
//  - rod.pcx: the rod and reel, keyed, 200 by 35; the butt at the left, the tip at
//    the right end (199,16), where the rig's line hangs from;
//  - linestr.pcx: a spool of line with a plate for the strength, 72 by 52;
//  - hooksize.pcx: a hook with a plate for its size, 65 by 54;
//  - tempbulb.pcx: a thermometer, 38 by 107, its empty tube at columns 17-18 and rows
//    0-62 (the screen draws the red column in it), the bulb below;
//  - wthrbox.pcx: a frame round the weather picture's window, 112 by 68;
//  - gbaitext.pcx: the two target buttons, a groundbait ball and a hook, 48 by 24;
//  - swingtip.pcx, quivtip.pcx, bobbin.pcx, bitedet.pcx: the bite indicators, 37 by 41,
//    keyed; the first two hang from the rod tip at their top-left corner, the bobbin
//    and the bite alarm sit under the rod with the line at column 18;
//  - flbox.ovg and fbox.pcx (the Windows program's): the float and ledger tray, 136 by
//    125, ten baize-lined compartments under a header (opaque);
//  - baitbox.ovg: a bait tub, 34 by 34 (opaque);
//  - smallhk.ovg: the rig's hook, 12 by 18, its eye at (8,1) under the line;
//  - shot1.ovg: a split shot, 6 by 4;
//  - gbait.ovg: the groundbait tray, 168 by 44, eight cups 17 pixels wide, 20 apart,
//    from (6,9) (opaque);
//  - float00.pcx .. float07.pcx: the floats of inf/floats.ini, upright, keyed, at most
//    16 by 40;
//  - wxhotsun.pcx .. wxsnow.pcx: the twelve weathers of inf/weather.ini, 100 by 36.
//   paint_tackle OUT_DIR [PREVIEW_DIR]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr float kPi = 3.14159265f;

// Distance from a point to the segment a-b.
float to_segment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0f;
  t = clamp01(t);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A rounded rod-like stroke from a to b, `r` wide each side, shaded across its width
// (light from the top left).
void stroke(Canvas& c, float ax, float ay, float bx, float by, float r, Col base) {
  c.fill([&](float x, float y) { return to_segment(x, y, ax, ay, bx, by) < r; },
         [&](int x, int y) {
           const float dx = bx - ax, dy = by - ay, len = std::max(std::hypot(dx, dy), 0.001f);
           const float across = ((float(x) + 0.5f - ax) * -dy + (float(y) + 0.5f - ay) * dx) / len;
           return scale(base, 1.15f - 0.35f * clamp01((across + r) / (2 * r + 0.001f)));
         });
}

// A bevelled rectangle: light top-left edge, dark bottom-right edge, a face inside.
void bevel(Canvas& c, int x0, int y0, int x1, int y1, Col face, Col light, Col dark, bool sunken) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool tl = x == x0 || y == y0, br = x == x1 || y == y1;
      c.at(x, y) = tl ? (sunken ? dark : light) : br ? (sunken ? light : dark) : face;
      c.opaque[size_t(y) * c.w + x] = 1;
    }
}

// Wood grain: streaks along x.
Col wood(const Noise& n, int x, int y, Col base) {
  const float g = n.fbm(float(x) / 40.0f, float(y) / 3.0f, 4);
  const float ring = 0.5f + 0.5f * std::sin(float(x) * 0.08f + g * 9.0f);
  return scale(base, 0.78f + 0.22f * ring + 0.12f * g);
}

// --- The backdrop ----------------------------------------------------------------------

Canvas paint_moss() {
  constexpr int N = 64;
  Noise n(8801), fine(8803);
  Canvas c(N, N);
  c.shade([&](int x, int y) {
    const float g = n.fbm(float(x) / 8.0f, float(y) / 8.0f, 4, 8, 8);
    const float f = fine.fbm(float(x) / 2.0f, float(y) / 2.0f, 2, 32, 32);
    const Col deep = rgb(0.06f, 0.13f, 0.06f), tuft = rgb(0.16f, 0.26f, 0.10f);
    return add(mix(deep, tuft, smooth(0.35f, 0.75f, g)), rgb(0.03f * f, 0.04f * f, 0.01f * f));
  });
  return c;
}

// --- The rod, line and hook figures ------------------------------------------------------

Canvas paint_rod() {
  constexpr int W = 200, H = 35;
  Canvas c(W, H, {}, false);
  Noise cork(311);
  auto rod_y = [](float x) { return 24.0f - 8.0f * (x - 2.0f) / 197.0f; };
  // The rings under the blank, each on a short foot.
  for (float rx : {86.0f, 118.0f, 146.0f, 168.0f, 186.0f}) {
    const float ry = rod_y(rx) + 3.0f, size = 3.2f - (rx - 86.0f) / 60.0f;
    c.fill([&](float x, float y) {
             const float d = std::hypot(x - rx, y - ry);
             return d < size && d > size - 1.1f;
           },
           [&](int, int) { return rgb(0.78f, 0.78f, 0.74f); });
  }
  // The blank, tapering from the handle to the tip, with whipping at the rings.
  for (float x0 = 58; x0 < 199; x0 += 1.0f) {
    const float r = 2.0f - 1.5f * (x0 - 58.0f) / 141.0f;
    stroke(c, x0, rod_y(x0), x0 + 1.0f, rod_y(x0 + 1.0f), r, rgb(0.20f, 0.16f, 0.12f));
  }
  for (float rx : {86.0f, 118.0f, 146.0f, 168.0f, 186.0f})
    c.fill([&](float x, float y) { return std::fabs(x - rx) < 1.6f && std::fabs(y - rod_y(rx)) < 2.2f; },
           [&](int, int) { return rgb(0.55f, 0.10f, 0.08f); });
  // The cork handle and the butt cap.
  c.fill([&](float x, float y) { return x > 4 && x < 60 && std::fabs(y - rod_y(x)) < 3.1f; },
         [&](int x, int y) {
           const float g = cork.fbm(float(x) / 2.0f, float(y) / 2.0f, 3);
           const float across = (float(y) - rod_y(float(x)) + 3.1f) / 6.2f;
           return scale(rgb(0.72f, 0.55f, 0.34f), (0.85f + 0.3f * g) * (1.1f - 0.4f * across));
         });
  c.fill([&](float x, float y) { return x >= 1 && x <= 5 && std::fabs(y - rod_y(x)) < 3.4f; },
         [&](int, int y) { return scale(rgb(0.15f, 0.15f, 0.17f), 1.2f - 0.1f * float(y - 20)); });
  // The reel seat and a fixed-spool reel hanging below it.
  c.fill([&](float x, float y) { return x > 30 && x < 44 && std::fabs(y - rod_y(x)) < 3.4f; },
         [&](int, int y) { return scale(rgb(0.45f, 0.45f, 0.48f), 1.3f - 0.05f * float(y - 18)); });
  stroke(c, 37, 26, 37, 29.5f, 1.2f, rgb(0.25f, 0.25f, 0.28f));
  c.fill([&](float x, float y) { return in_ellipse(x, y, 37, 31, 7.5f, 3.6f); },
         [&](int x, int y) { return mix(rgb(0.55f, 0.56f, 0.60f), rgb(0.18f, 0.18f, 0.20f), clamp01(float(x - 30 + y - 28) / 16.0f)); });
  c.fill([&](float x, float y) { return in_ellipse(x, y, 47, 31, 3.5f, 3.2f); },
         [&](int x, int) { return mix(rgb(0.85f, 0.62f, 0.25f), rgb(0.50f, 0.32f, 0.10f), clamp01(float(x - 44) / 7.0f)); });
  stroke(c, 30, 31, 26, 33.5f, 0.9f, rgb(0.30f, 0.30f, 0.32f));
  // The line from the spool to the first ring, then along the blank to the tip.
  c.fill([&](float x, float y) { return to_segment(x, y, 50, 30, 86, rod_y(86) + 3) < 0.45f; },
         [&](int, int) { return rgb(0.85f, 0.86f, 0.82f); }, 0.8f);
  return c;
}

Canvas paint_linestr() {
  constexpr int W = 72, H = 52;
  Canvas c(W, H, {}, false);
  // A spool seen from the side: two flanges, the line wound between them.
  const Col flange = rgb(0.20f, 0.30f, 0.55f), line = rgb(0.72f, 0.80f, 0.72f);
  c.fill([&](float x, float y) { return x > 12 && x < 30 && y > 10 && y < 42; },
         [&](int x, int y) {
           const float wind = 0.5f + 0.5f * std::sin(float(y) * 2.4f + float(x) * 0.4f);
           return scale(line, 0.75f + 0.25f * wind - 0.2f * std::fabs(float(x) - 21.0f) / 9.0f);
         });
  for (float fx : {9.0f, 30.0f})
    c.fill([&](float x, float y) { return in_ellipse(x, y, fx + 1.5f, 26, 3.5f, 21); },
           [&](int x, int y) { return scale(flange, 0.8f + 0.4f * clamp01(float(30 - y + x - int(fx)) / 30.0f)); });
  c.fill([&](float x, float y) { return in_ellipse(x, y, 10.5f, 26, 1.6f, 5); }, [&](int, int) { return rgb(0.9f, 0.9f, 0.9f); });
  // A loose end of line curling away.
  c.fill([&](float x, float y) { return x > 28 && x < 44 && std::fabs(y - (12.0f - 6.0f * std::sin((x - 28) / 16.0f * kPi))) < 0.5f; },
         [&](int, int) { return line; }, 0.9f);
  bevel(c, 42, 20, 71, 40, rgb(0.86f, 0.83f, 0.70f), rgb(0.98f, 0.96f, 0.88f), rgb(0.35f, 0.30f, 0.22f), true);
  return c;
}

// A hook: eye top right, shank down, the bend, the point with its barb up at the left.
void hook_shape(Canvas& c, float ex, float ey, float size, Col metal) {
  const float shank = size * 1.6f, bend = size * 0.55f;
  stroke(c, ex, ey + size * 0.3f, ex, ey + shank, size * 0.09f + 0.45f, metal);
  for (int i = 0; i <= 24; ++i) {
    const float a0 = kPi * float(i) / 24.0f, a1 = kPi * float(i + 1) / 24.0f;
    stroke(c, ex - bend + bend * std::cos(a0), ey + shank + bend * std::sin(a0), ex - bend + bend * std::cos(a1),
           ey + shank + bend * std::sin(a1), size * 0.09f + 0.45f, metal);
  }
  stroke(c, ex - 2 * bend, ey + shank, ex - 2 * bend, ey + shank - size * 0.6f, size * 0.08f + 0.4f, metal);
  stroke(c, ex - 2 * bend, ey + shank - size * 0.6f, ex - 2 * bend + size * 0.22f, ey + shank - size * 0.38f,
         size * 0.06f + 0.4f, metal);
  c.fill([&](float x, float y) {
           const float d = std::hypot(x - ex, y - ey);
           return d < size * 0.3f + 0.5f && d > size * 0.3f - 0.7f;
         },
         [&](int, int) { return metal; });
}

Canvas paint_hooksize() {
  constexpr int W = 65, H = 54;
  Canvas c(W, H, {}, false);
  hook_shape(c, 26, 8, 14, rgb(0.70f, 0.72f, 0.76f));
  bevel(c, 37, 22, 64, 42, rgb(0.86f, 0.83f, 0.70f), rgb(0.98f, 0.96f, 0.88f), rgb(0.35f, 0.30f, 0.22f), true);
  return c;
}

Canvas paint_smallhk() {
  Canvas c(12, 18, {}, false);
  hook_shape(c, 8.5f, 1.5f, 7.5f, rgb(0.74f, 0.76f, 0.80f));
  return c;
}

Canvas paint_shot() {
  Canvas c(6, 4, {}, false);
  c.fill([&](float x, float y) { return in_ellipse(x, y, 3, 2, 3, 2); },
         [&](int x, int y) { return mix(rgb(0.62f, 0.62f, 0.66f), rgb(0.16f, 0.16f, 0.18f), clamp01(float(x + y) / 6.0f)); });
  return c;
}

// --- The weather panel -----------------------------------------------------------------

Canvas paint_tempbulb() {
  constexpr int W = 38, H = 107;
  Canvas c(W, H, {}, false);
  Noise n(4407);
  // A wooden backing board with a rounded top.
  c.fill([&](float x, float y) { return x > 6 && x < 31 && y > 0 && y < 84 && (y > 6 || in_ellipse(x, y, 18.5f, 7, 12.5f, 7)); },
         [&](int x, int y) { return wood(n, y, x, rgb(0.55f, 0.38f, 0.22f)); });
  // The scale: a tick every 10 degrees (the column's top is at 52 - degrees).
  for (int t = -10; t <= 50; t += 10) {
    const float y = 52.0f - float(t);
    c.fill([&](float x, float yy) { return x > 21 && x < (t == 0 ? 28.0f : 26.0f) && std::fabs(yy - y - 0.5f) < 0.5f; },
           [&](int, int) { return rgb(0.12f, 0.08f, 0.04f); });
  }
  // The glass tube, empty: the screen fills it.
  for (int y = 0; y <= 62; ++y)
    for (int x = 16; x <= 19; ++x) {
      c.at(x, y) = (x == 16 || x == 19) ? rgb(0.55f, 0.60f, 0.62f) : rgb(0.90f, 0.93f, 0.94f);
      c.opaque[size_t(y) * W + x] = 1;
    }
  // The bulb, red with a highlight.
  c.fill([&](float x, float y) { return std::hypot(x - 18, y - 69) < 6.0f; },
         [&](int x, int y) { return mix(rgb(1.0f, 0.45f, 0.40f), rgb(0.55f, 0.02f, 0.02f), clamp01(std::hypot(float(x) - 16.0f, float(y) - 67.0f) / 7.0f)); });
  c.fill([&](float x, float y) { return x > 17 && x < 20 && y >= 62 && y < 66; }, [&](int, int) { return rgb(0.8f, 0.05f, 0.05f); });
  return c;
}

Canvas paint_wthrbox() {
  constexpr int W = 112, H = 68;
  Canvas c(W, H, {}, false);
  Noise n(4409);
  for (int y = 0; y <= 42; ++y)
    for (int x = 0; x < W; ++x) {
      const bool border = x < 4 || x > 107 || y > 38;
      c.at(x, y) = border ? wood(n, x + y, y, rgb(0.50f, 0.34f, 0.20f)) : rgb(0.55f, 0.62f, 0.70f);
      if (border && (x == 0 || y == 42)) c.at(x, y) = rgb(0.16f, 0.10f, 0.05f);
      if (border && x == W - 1) c.at(x, y) = rgb(0.16f, 0.10f, 0.05f);
      if (!border && (x == 4 || y == 0)) c.at(x, y) = rgb(0.20f, 0.14f, 0.08f);
      c.opaque[size_t(y) * W + x] = 1;
    }
  return c;
}

// --- The groundbait mix ----------------------------------------------------------------

Canvas paint_gbaitext() {
  constexpr int W = 48, H = 24;
  Canvas c(W, H);
  Noise n(4411);
  // A pale board, on which the screen frames the chosen button (at 1,0-24,24 and
  // 26,0-47,24); the buttons stand inside their frames.
  c.shade([&](int x, int y) { return wood(n, x, y, rgb(0.80f, 0.70f, 0.52f)); });
  for (int b = 0; b < 2; ++b) {
    const int x0 = b == 0 ? 3 : 28, x1 = b == 0 ? 22 : 45;
    bevel(c, x0, 2, x1, 21, rgb(0.62f, 0.66f, 0.58f), rgb(0.88f, 0.90f, 0.84f), rgb(0.22f, 0.24f, 0.20f), false);
  }
  // A ball of groundbait, crumbly brown.
  c.fill([&](float x, float y) { return std::hypot(x - 12.5f, y - 12) < 6.5f; },
         [&](int x, int y) {
           const float g = n.fbm(float(x) / 1.5f, float(y) / 1.5f, 2);
           return scale(rgb(0.62f, 0.44f, 0.24f), (0.7f + 0.5f * g) * (1.15f - 0.04f * float(x + y - 16)));
         });
  hook_shape(c, 39.5f, 5.0f, 7.0f, rgb(0.20f, 0.22f, 0.26f));
  return c;
}

Canvas paint_gbait() {
  constexpr int W = 168, H = 44;
  Canvas c(W, H);
  Noise n(4413), crumb(4415);
  c.shade([&](int x, int y) { return wood(n, x, y, rgb(0.45f, 0.30f, 0.17f)); });
  bevel(c, 0, 0, W - 1, H - 1, rgb(0, 0, 0), rgb(0.70f, 0.52f, 0.34f), rgb(0.12f, 0.07f, 0.03f), false);
  c.shade([&](int x, int y) {
    if (x == 0 || y == 0 || x == W - 1 || y == H - 1) return c.at(x, y);
    return wood(n, x, y, rgb(0.45f, 0.30f, 0.17f));
  });
  for (int i = 0; i < 8; ++i) {
    const int x0 = 6 + 20 * i, x1 = x0 + 16;
    for (int y = 9; y <= 37; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float g = crumb.fbm(float(x) / 1.7f, float(y) / 1.7f, 2);
        Col inside = scale(rgb(0.78f, 0.66f, 0.46f), 0.85f + 0.25f * g);
        // The cup's inner shadow at its top and left.
        inside = scale(inside, 0.75f + 0.25f * clamp01(float(std::min(x - x0, y - 9)) / 3.0f));
        if (x == x0 || y == 9) inside = rgb(0.14f, 0.08f, 0.03f);
        if (x == x1 || y == 37) inside = rgb(0.74f, 0.56f, 0.36f);
        c.at(x, y) = inside;
      }
  }
  return c;
}

// --- The bite indicators ---------------------------------------------------------------

constexpr int kIndW = 37, kIndH = 41;

// The last of the rod's tip, coming in from the top left.
void rod_end(Canvas& c) { stroke(c, 0, 0.5f, 2.5f, 1.5f, 1.0f, rgb(0.20f, 0.16f, 0.12f)); }

Canvas paint_swingtip() {
  Canvas c(kIndW, kIndH, {}, false);
  rod_end(c);
  // The hinge, then the arm hanging to the line's place at column 25.
  c.fill([&](float x, float y) { return std::hypot(x - 3, y - 3) < 2.4f; }, [&](int, int) { return rgb(0.10f, 0.10f, 0.10f); });
  stroke(c, 3.5f, 3.5f, 23.0f, 31.0f, 1.3f, rgb(0.15f, 0.14f, 0.13f));
  stroke(c, 23.0f, 31.0f, 25.0f, 36.5f, 1.5f, rgb(1.0f, 0.42f, 0.05f));
  c.fill([&](float x, float y) {
           const float d = std::hypot(x - 25.5f, y - 38);
           return d < 2.2f && d > 1.0f;
         },
         [&](int, int) { return rgb(0.75f, 0.75f, 0.72f); });
  return c;
}

Canvas paint_quivtip() {
  Canvas c(kIndW, kIndH, {}, false);
  rod_end(c);
  // A slim tip bowing down to column 25, its last inches painted white and orange.
  for (int i = 0; i < 40; ++i) {
    const float t0 = float(i) / 40.0f, t1 = float(i + 1) / 40.0f;
    auto px = [](float t) { return 2.5f + 23.0f * std::sin(t * kPi / 2); };
    auto py = [](float t) { return 1.5f + 31.0f * (1.0f - std::cos(t * kPi / 2)); };
    const Col col = t0 < 0.75f ? rgb(0.22f, 0.20f, 0.18f) : (int(t0 * 40) % 3 == 0 ? rgb(0.95f, 0.95f, 0.92f) : rgb(1.0f, 0.45f, 0.05f));
    stroke(c, px(t0), py(t0), px(t1), py(t1), 1.1f - 0.5f * t0, col);
  }
  return c;
}

Canvas paint_bobbin() {
  Canvas c(kIndW, kIndH, {}, false);
  const Col line = rgb(0.85f, 0.86f, 0.82f);
  c.fill([&](float x, float y) { return std::fabs(x - 18.5f) < 0.5f && y < 16; }, [&](int, int) { return line; });
  c.fill([&](float x, float y) { return std::fabs(x - 18.5f) < 0.5f && y > 27 && y < 33; }, [&](int, int) { return line; });
  // The bobbin: a bright yellow cylinder, shaded round.
  c.fill([&](float x, float y) { return x > 14 && x < 23 && y > 15 && y < 28 && (y > 17 || in_ellipse(x, y, 18.5f, 17.5f, 4.5f, 2.5f)); },
         [&](int x, int) { return scale(rgb(1.0f, 0.86f, 0.10f), 0.65f + 0.5f * std::sin((float(x) - 14.0f) / 9.0f * kPi) * 0.8f); });
  c.fill([&](float x, float y) { return x > 15 && x < 22 && std::fabs(y - 21.5f) < 0.6f; }, [&](int, int) { return rgb(0.75f, 0.15f, 0.05f); });
  // Its retaining cord, hanging to the ground.
  c.fill([&](float x, float y) { return std::fabs(x - (18.5f + (y - 28.0f) * 0.18f)) < 0.55f && y >= 28 && y < 41; },
         [&](int, int) { return rgb(0.12f, 0.10f, 0.08f); });
  return c;
}

Canvas paint_bitedet() {
  Canvas c(kIndW, kIndH, {}, false);
  // A grey alarm body with the rod's V at the top and a red light on its face.
  c.fill([&](float x, float y) { return x > 7 && x < 30 && y > 7 && y < 30; },
         [&](int x, int y) { return mix(rgb(0.62f, 0.63f, 0.66f), rgb(0.22f, 0.22f, 0.25f), clamp01(float(x - 8 + y - 8) / 40.0f)); });
  c.fill([&](float x, float y) { return y > 2 && y < 9 && std::fabs(x - 18.5f) < 6.0f && std::fabs(x - 18.5f) > (y - 2.0f) * 0.5f; },
         [&](int, int) { return rgb(0.30f, 0.30f, 0.33f); });
  c.fill([&](float x, float y) { return std::hypot(x - 18.5f, y - 14) < 3.2f; },
         [&](int x, int y) { return mix(rgb(0.55f, 0.55f, 0.58f), rgb(0.15f, 0.15f, 0.17f), clamp01(float(x + y - 28) / 8.0f)); });
  c.fill([&](float x, float y) { return std::hypot(x - 18.5f, y - 23.5f) < 2.6f; },
         [&](int x, int y) { return mix(rgb(1.0f, 0.55f, 0.50f), rgb(0.70f, 0.02f, 0.02f), clamp01(std::hypot(float(x) - 17.5f, float(y) - 22.5f) / 3.0f)); });
  // The bank stick it screws on to.
  stroke(c, 18.5f, 30, 18.5f, 40.5f, 1.3f, rgb(0.40f, 0.40f, 0.42f));
  return c;
}

// --- The boxes -------------------------------------------------------------------------

Canvas paint_float_tray() {
  constexpr int W = 136, H = 125;
  Canvas c(W, H);
  Noise n(4421), felt(4423);
  c.shade([&](int x, int y) { return wood(n, x, y, rgb(0.52f, 0.34f, 0.18f)); });
  bevel(c, 0, 0, W - 1, H - 1, rgb(0, 0, 0), rgb(0.78f, 0.58f, 0.36f), rgb(0.14f, 0.08f, 0.03f), false);
  c.shade([&](int x, int y) {
    if (x == 0 || y == 0 || x == W - 1 || y == H - 1) return c.at(x, y);
    return wood(n, x, y, rgb(0.52f, 0.34f, 0.18f));
  });
  // The header strip the caption is written on.
  for (int y = 3; y <= 17; ++y)
    for (int x = 4; x <= W - 5; ++x) c.at(x, y) = scale(c.at(x, y), 0.55f);
  // Ten compartments lined with green baize, two rows of five.
  const int cols[2][5] = {{19, 42, 65, 87, 109}, {18, 41, 64, 87, 109}};
  const int rows[2][2] = {{22, 63}, {78, 120}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 5; ++k) {
      const int x0 = cols[r][k], x1 = x0 + 17, y0 = rows[r][0], y1 = rows[r][1];
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float g = felt.fbm(float(x) / 1.5f, float(y) / 1.5f, 2);
          Col v = scale(rgb(0.30f, 0.50f, 0.34f), 0.9f + 0.15f * g);
          v = scale(v, 0.7f + 0.3f * clamp01(float(std::min(x - x0, y - y0)) / 3.0f));
          if (x == x0 || y == y0) v = rgb(0.12f, 0.07f, 0.03f);
          if (x == x1 || y == y1) v = rgb(0.80f, 0.60f, 0.38f);
          c.at(x, y) = v;
        }
    }
  return c;
}

Canvas paint_baitbox() {
  constexpr int N = 34;
  Canvas c(N, N);
  Noise n(4425);
  c.shade([&](int x, int y) {
    const int d = std::min(std::min(x, y), std::min(N - 1 - x, N - 1 - y));
    if (d == 0) return (x + y < N) ? rgb(0.80f, 0.62f, 0.42f) : rgb(0.14f, 0.08f, 0.03f);
    if (d < 3) return wood(n, x, y, rgb(0.55f, 0.36f, 0.20f));
    if (d == 3) return (x + y < N) ? rgb(0.18f, 0.12f, 0.06f) : rgb(0.70f, 0.55f, 0.38f);
    const float g = n.fbm(float(x) / 2.0f, float(y) / 2.0f, 2);
    return scale(rgb(0.86f, 0.82f, 0.70f), (0.88f + 0.12f * g) * (0.85f + 0.15f * clamp01(float(d - 3) / 4.0f)));
  });
  return c;
}

// --- The floats ------------------------------------------------------------------------

struct FloatLook {
  float height;            // pixels, the whole float
  float body_top, body_bottom;  // where the body is, from the top (0..1)
  float body_width;        // the body's greatest width
  float stem_width;
  Col tip, body, stem;
  float tip_share;         // the coloured tip's length (0..1)
  bool bulb = false;       // a round bung
  bool glow = false;       // a glowing insert
};

Canvas paint_float(const FloatLook& f) {
  constexpr int W = 16, H = 40;
  Canvas c(W, H, {}, false);
  const float cx = 8.0f, top = (H - f.height) / 2.0f;
  auto width_at = [&](float t) {
    if (f.bulb) return t > 0.2f && t < 0.8f ? f.body_width * std::sqrt(std::max(0.0f, 1.0f - std::pow((t - 0.5f) / 0.3f, 2.0f))) : f.stem_width;
    if (t < f.body_top || t > f.body_bottom) return f.stem_width;
    const float u = (t - f.body_top) / (f.body_bottom - f.body_top);
    return f.stem_width + (f.body_width - f.stem_width) * std::sin(u * kPi);
  };
  c.fill([&](float x, float y) {
           const float t = (y - top) / f.height;
           return t >= 0 && t <= 1 && std::fabs(x - cx) < std::max(width_at(t), 0.5f);
         },
         [&](int x, int y) {
           const float t = (float(y) + 0.5f - top) / f.height;
           Col base = t < f.tip_share ? f.tip : (t > f.body_top && t < f.body_bottom) || f.bulb ? f.body : f.stem;
           if (f.bulb && t > 0.5f && t < 0.8f) base = rgb(0.95f, 0.95f, 0.92f);
           if (f.glow && t < f.tip_share * 0.6f) base = mix(base, rgb(1.0f, 1.0f, 0.7f), 0.6f);
           const float w = std::max(width_at(t), 0.5f);
           const float across = clamp01((float(x) + 0.5f - (cx - w)) / (2 * w));
           return scale(base, 1.25f - 0.55f * across);
         },
         1.0f, true);
  return c;
}

std::vector<FloatLook> float_looks() {
  const Col red = rgb(0.95f, 0.12f, 0.08f), orange = rgb(1.0f, 0.50f, 0.05f), yellow = rgb(1.0f, 0.92f, 0.15f);
  const Col quill = rgb(0.85f, 0.78f, 0.62f), cane = rgb(0.78f, 0.66f, 0.42f), balsa = rgb(0.90f, 0.86f, 0.74f);
  const Col black = rgb(0.10f, 0.10f, 0.12f), clear = rgb(0.70f, 0.82f, 0.86f), green = rgb(0.20f, 0.42f, 0.25f);
  return {
      {36, 0.30f, 0.95f, 1.4f, 0.9f, red, quill, quill, 0.14f},              // quill waggler
      {30, 0.12f, 0.45f, 2.6f, 0.8f, orange, black, cane, 0.12f},            // stick float
      {26, 0.15f, 0.75f, 5.0f, 1.0f, yellow, rgb(0.25f, 0.25f, 0.30f), cane, 0.14f},  // chubber
      {38, 0.20f, 0.96f, 1.8f, 1.3f, red, clear, clear, 0.10f},              // crystal insert
      {38, 0.55f, 0.90f, 3.2f, 1.0f, orange, green, balsa, 0.12f},           // bodied waggler
      {20, 0.25f, 0.70f, 2.2f, 0.6f, yellow, black, cane, 0.30f},            // bristle dart
      {32, 0.40f, 0.92f, 2.6f, 1.0f, yellow, rgb(0.18f, 0.18f, 0.22f), balsa, 0.20f, false, true},  // glow tip
      {34, 0.20f, 0.80f, 6.8f, 1.2f, red, red, black, 0.10f, true},         // pike bung
  };
}

// --- The weathers ----------------------------------------------------------------------

struct Sky {
  Col top, bottom;
  float cloud;      // 0..1 how much of the sky is cloud
  Col cloud_light, cloud_dark;
  float sun;        // 0 none, else the sun's strength
  int rain = 0;     // 0 none, 1 drizzle, 2 rain, 3 heavy
  bool lightning = false;
  int snow = 0;     // 0 none, 1 sleet, 2 snow
};

Canvas paint_weather(const Sky& s, uint32_t seed) {
  constexpr int W = 100, H = 36;
  Canvas c(W, H);
  Noise n(seed);
  Rng rng(seed * 7 + 1);
  c.shade([&](int, int y) { return mix(s.top, s.bottom, float(y) / float(H - 1)); });
  if (s.sun > 0) {
    const float sx = 72, sy = 12;
    c.shade([&](int x, int y) {
      const float d = std::hypot(float(x) - sx, float(y) - sy);
      const Col glow = mix(c.at(x, y), rgb(1.0f, 0.95f, 0.70f), s.sun * clamp01(1.0f - d / 26.0f) * 0.7f);
      return d < 7.0f ? mix(glow, rgb(1.0f, 0.98f, 0.80f), clamp01(7.0f - d)) : glow;
    });
  }
  if (s.cloud > 0) {
    c.shade([&](int x, int y) {
      const float g = n.fbm(float(x) / 18.0f, float(y) / 9.0f, 5);
      const float cover = smooth(1.0f - s.cloud, 1.05f - s.cloud * 0.6f, g);
      const float shade = clamp01(float(y) / float(H) * 0.8f + (g - 0.5f) * 0.6f);
      return mix(c.at(x, y), mix(s.cloud_light, s.cloud_dark, shade), cover);
    });
  }
  if (s.lightning) {
    float x = 40, y = 10;
    for (int i = 0; i < 6; ++i) {
      const float nx = x + rng.range(-4, 4), ny = y + 4.5f;
      c.fill([&](float px, float py) { return to_segment(px, py, x, y, nx, ny) < 0.7f; },
             [&](int, int) { return rgb(1.0f, 1.0f, 0.85f); });
      x = nx;
      y = ny;
    }
  }
  const int drops = s.rain == 1 ? 40 : s.rain == 2 ? 70 : s.rain == 3 ? 110 : 0;
  for (int i = 0; i < drops; ++i) {
    const float x = rng.range(0, W), y = rng.range(8, H), len = s.rain == 1 ? 2.0f : 4.0f;
    c.fill([&](float px, float py) { return to_segment(px, py, x, y, x - len * 0.3f, y + len) < 0.35f; },
           [&](int, int) { return rgb(0.80f, 0.84f, 0.90f); }, s.rain == 1 ? 0.45f : 0.6f, false);
  }
  const int flakes = s.snow == 1 ? 30 : s.snow == 2 ? 60 : 0;
  for (int i = 0; i < flakes; ++i) {
    const float x = rng.range(0, W), y = rng.range(4, H), r = s.snow == 2 ? rng.range(0.6f, 1.2f) : 0.6f;
    c.fill([&](float px, float py) { return std::hypot(px - x, py - y) < r; }, [&](int, int) { return rgb(1, 1, 1); },
           0.9f, false);
  }
  return c;
}

struct WeatherPicture {
  const char* name;
  Sky sky;
};

std::vector<WeatherPicture> weathers() {
  const Col blue_top = rgb(0.16f, 0.36f, 0.78f), blue_bottom = rgb(0.58f, 0.76f, 0.95f);
  const Col white = rgb(0.98f, 0.98f, 0.98f), grey = rgb(0.55f, 0.57f, 0.62f);
  const Col dark = rgb(0.28f, 0.29f, 0.33f), storm = rgb(0.16f, 0.16f, 0.20f);
  return {
      {"wxhotsun.pcx", {rgb(0.10f, 0.28f, 0.72f), rgb(0.62f, 0.80f, 0.96f), 0.0f, white, grey, 1.0f}},
      {"wxsunny.pcx", {blue_top, blue_bottom, 0.15f, white, rgb(0.80f, 0.82f, 0.88f), 0.9f}},
      {"wxfair.pcx", {blue_top, blue_bottom, 0.35f, white, grey, 0.7f}},
      {"wxcloudy.pcx", {rgb(0.36f, 0.50f, 0.74f), rgb(0.66f, 0.76f, 0.88f), 0.65f, white, grey, 0.35f}},
      {"wxovercst.pcx", {rgb(0.56f, 0.58f, 0.62f), rgb(0.72f, 0.74f, 0.76f), 1.0f, rgb(0.78f, 0.79f, 0.80f), grey, 0.0f}},
      {"wxdrizzle.pcx", {rgb(0.52f, 0.55f, 0.60f), rgb(0.68f, 0.70f, 0.73f), 0.95f, rgb(0.72f, 0.73f, 0.75f), grey, 0.0f, 1}},
      {"wxshowers.pcx", {rgb(0.30f, 0.45f, 0.70f), rgb(0.62f, 0.70f, 0.82f), 0.7f, white, dark, 0.4f, 2}},
      {"wxrain.pcx", {rgb(0.38f, 0.40f, 0.45f), rgb(0.52f, 0.54f, 0.58f), 1.0f, rgb(0.55f, 0.56f, 0.60f), dark, 0.0f, 2}},
      {"wxstorm.pcx", {rgb(0.18f, 0.18f, 0.24f), rgb(0.34f, 0.34f, 0.40f), 1.0f, rgb(0.38f, 0.38f, 0.44f), storm, 0.0f, 3, true}},
      {"wxcoldwet.pcx", {rgb(0.40f, 0.46f, 0.56f), rgb(0.60f, 0.66f, 0.74f), 1.0f, rgb(0.62f, 0.66f, 0.72f), dark, 0.0f, 2}},
      {"wxsleet.pcx", {rgb(0.50f, 0.54f, 0.60f), rgb(0.70f, 0.74f, 0.78f), 1.0f, rgb(0.74f, 0.76f, 0.80f), grey, 0.0f, 1, false, 1}},
      {"wxsnow.pcx", {rgb(0.62f, 0.66f, 0.72f), rgb(0.82f, 0.84f, 0.88f), 1.0f, rgb(0.88f, 0.89f, 0.92f), grey, 0.0f, 0, false, 2}},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_tackle OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  auto save = [&](const std::string& name, const Canvas& canvas, bool dither = true) {
    const content::Picture p = canvas.to_picture(dither);
    const std::string ext = name.substr(name.size() - 3);
    const auto bytes = ext == "ovg" ? content::write_ovg(p, error) : content::write_pcx(p, error);
    ok &= save_picture("paint_tackle", out, name, bytes, error);
    if (argc > 2) save_preview(argv[2], name, p);
  };
  save("moss.ovg", paint_moss());
  save("rod.pcx", paint_rod());
  save("linestr.pcx", paint_linestr());
  save("hooksize.pcx", paint_hooksize());
  save("tempbulb.pcx", paint_tempbulb());
  save("wthrbox.pcx", paint_wthrbox());
  save("gbaitext.pcx", paint_gbaitext());
  save("swingtip.pcx", paint_swingtip());
  save("quivtip.pcx", paint_quivtip());
  save("bobbin.pcx", paint_bobbin());
  save("bitedet.pcx", paint_bitedet());
  const Canvas tray = paint_float_tray();
  save("flbox.ovg", tray);
  save("fbox.pcx", tray);
  save("baitbox.ovg", paint_baitbox());
  save("smallhk.ovg", paint_smallhk(), false);
  save("shot1.ovg", paint_shot(), false);
  save("gbait.ovg", paint_gbait());
  const std::vector<FloatLook> floats = float_looks();
  for (size_t i = 0; i < floats.size(); ++i) {
    const std::string name = (i < 10 ? "float0" : "float") + std::to_string(i) + ".pcx";
    save(name, paint_float(floats[i]), false);
  }
  uint32_t seed = 5101;
  for (const WeatherPicture& w : weathers()) save(w.name, paint_weather(w.sky, seed++));
  return ok ? 0 : 1;
}

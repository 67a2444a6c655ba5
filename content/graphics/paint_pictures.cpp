// Paints the game's pictures of graphics/ and writes them in their formats.
//   paint_pictures OUT_DIR [PREVIEW_DIR]
// With a preview folder it also writes each picture as a PNG (magenta where keyed).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"

using namespace paint;

namespace {

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------- shared pieces

Col sky_at(float y) {  // dusk: indigo overhead, rose, then amber at the water line (y 250)
  const Col top = rgb(0.05f, 0.05f, 0.17f), mid = rgb(0.33f, 0.17f, 0.36f), low = rgb(0.93f, 0.52f, 0.25f);
  float t = clamp01(y / 250.0f);
  return t < 0.55f ? mix(top, mid, smooth(0, 0.55f, t)) : mix(mid, low, smooth(0.55f, 1.0f, t));
}

// A reed: a slightly bent stem from the bottom, optionally with a seed head.
void reed(Canvas& c, float base_x, float base_y, float height, float lean, float width, Col col, bool head) {
  c.fill(
      [&](float x, float y) {
        if (y > base_y || y < base_y - height) return false;
        float t = (base_y - y) / height;
        float cx = base_x + lean * t * t;
        return std::fabs(x - cx) < width * (1.0f - 0.7f * t);
      },
      [&](int, int) { return col; }, 1.0f, true, int(base_x - std::fabs(lean) - 8), int(base_y - height - 2),
      int(base_x + std::fabs(lean) + 8), int(base_y));
  if (head) {
    float hx = base_x + lean * 0.72f, hy = base_y - height * 0.85f;
    c.fill([&](float x, float y) { return std::pow((x - hx) / (width * 1.6f), 2) + std::pow((y - hy) / (height * 0.09f), 2) < 1; },
           [&](int, int) { return scale(col, 1.4f); }, 1.0f, true, int(hx - 10), int(hy - height * 0.1f - 2), int(hx + 10),
           int(hy + height * 0.1f + 2));
  }
}

// A raised rim: light on the top and left, dark on the bottom and right.
void rim(Canvas& c, int x0, int y0, int x1, int y1, int width, Col light, Col dark, float strength) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int d = std::min(std::min(x - x0, y - y0), std::min(x1 - x, y1 - y));
      if (d >= width) continue;
      bool top_left = (x - x0) + (y - y0) < (x1 - x) + (y1 - y) && std::min(x - x0, y - y0) <= std::min(x1 - x, y1 - y);
      float k = strength * (1.0f - float(d) / float(width));
      Col& p = c.at(x, y);
      p = mix(p, top_left ? light : dark, k);
    }
}

// ---------------------------------------------------------------- bground: dusk lakeside

Canvas paint_bground() {
  Noise n(101);
  Canvas c(640, 480);
  const float horizon = 250;
  c.shade([&](int x, int y) {
    float fx = float(x), fy = float(y);
    if (fy < horizon) {
      Col s = sky_at(fy);
      // Long thin clouds, lit from below by the low sun.
      float cloud = n.fbm(fx / 160.0f, fy / 22.0f, 5);
      float band = smooth(0.55f, 0.75f, cloud) * smooth(40, 120, fy) * (1 - smooth(200, 245, fy));
      s = mix(s, mix(rgb(0.55f, 0.27f, 0.38f), rgb(1.0f, 0.62f, 0.42f), clamp01((fy - 80) / 150)), band * 0.7f);
      float d = std::hypot(fx - 578, (fy - 228) * 1.1f);
      s = add(s, scale(rgb(1.0f, 0.55f, 0.25f), 0.55f * std::exp(-d / 70.0f)));
      if (d < 20) s = mix(s, rgb(1.0f, 0.88f, 0.6f), smooth(20, 17, d));
      return s;
    }
    // The lake mirrors the sky, darker, broken by ripples.
    float depth = (fy - horizon) / (480 - horizon);
    float mirror = horizon - (fy - horizon) * 1.6f;
    Col s = scale(sky_at(std::max(mirror, 0.0f)), 0.55f - 0.25f * depth);
    float ripple = n.fbm(fx / 90.0f, fy / (2.0f + 6 * depth), 4);
    s = scale(s, 0.8f + 0.45f * ripple);
    float glitter_w = 18 + 90 * depth;
    float g = std::exp(-std::pow((fx - 578) / glitter_w, 2));
    float sparkle = smooth(0.58f, 0.72f, n.fbm(fx / 6.0f, fy / 1.5f, 2));
    s = add(s, scale(rgb(1.0f, 0.7f, 0.4f), g * sparkle * (0.9f - 0.5f * depth)));
    return s;
  });
  // Far hills and a nearer wooded shore on the skyline.
  auto ridge = [&](float fx, float base, float amp, float freq, int seed) {
    return base - amp * Noise(uint32_t(seed)).fbm(fx / freq, 0.5f, 4);
  };
  c.fill([&](float x, float y) { return y < horizon && y > ridge(x, 236, 46, 180, 7); },
         [&](int, int y) { return mix(rgb(0.23f, 0.14f, 0.28f), rgb(0.30f, 0.17f, 0.28f), float(y - 190) / 60.0f); });
  c.fill([&](float x, float y) { return y < horizon && y > ridge(x, 250, 26 + 20 * smooth(420, 0, x), 40, 9); },
         [&](int, int) { return rgb(0.08f, 0.07f, 0.12f); });
  // Its reflection, faint.
  c.fill([&](float x, float y) { return y >= horizon && 2 * horizon - y > ridge(x, 250, 26 + 20 * smooth(420, 0, x), 40, 9); },
         [&](int, int) { return rgb(0.06f, 0.05f, 0.10f); }, 0.55f);
  // The near bank and reeds, dark against the water.
  c.fill([&](float x, float y) { return y > 452 - 18 * n.fbm(x / 70.0f, 3.0f, 3) - 20 * smooth(300, 0, x); },
         [&](int, int) { return rgb(0.03f, 0.04f, 0.03f); });
  Rng r(55);
  for (int i = 0; i < 34; ++i) {
    bool left = i < 22;
    float bx = left ? r.range(-5, 120) : r.range(545, 645);
    float h = r.range(70, 190);
    float lean = r.range(-25, 25);
    // One draw at a time: the order of a call's arguments is the compiler's choice.
    const bool seed_head = r.unit() < 0.4f;
    const float width = r.range(1.2f, 2.4f);
    reed(c, bx, 480, h, lean, width, rgb(0.03f, 0.05f, 0.035f), seed_head);
  }
  // Dark behind the menu panel (125..522, 40..435), with a soft edge.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      float dx = std::max({125.0f - float(x), float(x) - 522.0f, 0.0f});
      float dy = std::max({40.0f - float(y), float(y) - 435.0f, 0.0f});
      float k = smooth(0, 26, std::hypot(dx, dy));
      c.at(x, y) = scale(c.at(x, y), 0.38f + 0.62f * k);
    }
  return c;
}

// ---------------------------------------------------------------- msgbox1: the menu panel

Canvas paint_msgbox1() {
  const int W = 398, H = 396, R = 16;
  Noise n(202);
  Canvas c(W, H, {}, false);
  auto inside = [&](float x, float y) {
    float cx = std::clamp(x, float(R), float(W - R)), cy = std::clamp(y, float(R), float(H - R));
    return std::hypot(x - cx, y - cy) <= R;
  };
  c.fill(inside, [&](int x, int y) {
    // Stained oak: long grain lines bent by a slow warp, planks 66 pixels tall.
    float warp = n.fbm(float(x) / 90.0f, float(y) / 30.0f, 3);
    float grain = 0.5f + 0.5f * std::sin((float(y) + warp * 40.0f) * 0.9f + n.fbm(float(x) / 40.0f, float(y) / 4.0f, 3) * 5.0f);
    float t = float(y) / H;
    Col base = mix(rgb(0.36f, 0.22f, 0.12f), rgb(0.24f, 0.14f, 0.08f), t);
    Col s = scale(base, 0.82f + 0.22f * grain + 0.12f * warp);
    if (y % 66 == 65) s = scale(s, 0.55f);
    return s;
  });
  // A carved double frame: raised outer rim, a gold inlay line, a sunken field.
  rim(c, 0, 0, W - 1, H - 1, 5, rgb(0.55f, 0.40f, 0.25f), rgb(0.04f, 0.02f, 0.01f), 0.8f);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!c.opaque[size_t(y) * W + x]) continue;
      int d = std::min({x, y, W - 1 - x, H - 1 - y});
      if (d == 8 || d == 9) c.at(x, y) = mix(c.at(x, y), rgb(0.80f, 0.64f, 0.30f), d == 8 ? 0.85f : 0.45f);
    }
  rim(c, 11, 11, W - 12, H - 12, 3, rgb(0.03f, 0.02f, 0.01f), rgb(0.50f, 0.36f, 0.22f), 0.7f);
  return c;
}

// ---------------------------------------------------------------- fishop2: a button plate

Canvas paint_fishop2() {
  const int W = 158, H = 58;
  Noise n(303);
  Canvas c(W, H);
  c.shade([&](int x, int y) {
    float brushed = n.fbm(float(x) / 40.0f, float(y) * 1.3f, 4);
    float t = float(y) / (H - 1);
    // Deep green enamel: the menu's white captions stand out from it at 4.5:1 or more.
    Col top = rgb(0.20f, 0.30f, 0.20f), bottom = rgb(0.11f, 0.18f, 0.11f);
    Col s = mix(top, bottom, t);
    s = scale(s, 0.90f + 0.16f * brushed);
    float sheen = std::exp(-std::pow((t - 0.28f) / 0.18f, 2)) * 0.06f;
    return add(s, rgb(sheen, sheen, sheen));
  });
  // Corners keyed so the plate sits inside its bevel box.
  for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}) c.opaque[size_t(y) * W + x] = 0;
  return c;
}

// ---------------------------------------------------------------- book2: an open book

Canvas paint_book2() {
  const int W = 400, H = 280;
  Noise n(404);
  Canvas c(W, H, {}, false);
  const float spine = W / 2.0f;
  // Leather cover, rounded corners.
  c.fill([&](float x, float y) {
    float cx = std::clamp(x, 10.0f, W - 10.0f), cy = std::clamp(y, 10.0f, H - 10.0f);
    return std::hypot(x - cx, y - cy) <= 10;
  }, [&](int x, int y) {
    float g = n.fbm(float(x) / 14.0f, float(y) / 14.0f, 4);
    return scale(rgb(0.36f, 0.12f, 0.08f), 0.7f + 0.55f * g);
  });
  rim(c, 0, 0, W - 1, H - 1, 3, rgb(0.55f, 0.25f, 0.16f), rgb(0.12f, 0.03f, 0.02f), 0.8f);
  // Page stacks with an arched top edge, shaded into the gutter.
  auto page_top = [&](float x) { float d = std::fabs(x - spine) / (spine - 12); return 12 + 10 * (1 - d) * (1 - d) + 3 * d; };
  auto page_bottom = [&](float x) { float d = std::fabs(x - spine) / (spine - 12); return H - 12 + 4 * (1 - d) * (1 - d) - 2; };
  c.fill([&](float x, float y) { return x > 12 && x < W - 12 && y > page_top(x) && y < page_bottom(x); },
         [&](int x, int y) {
           float d = std::fabs(float(x) - spine) / (spine - 12);
           float gutter = smooth(0.0f, 0.18f, d);
           float edge = smooth(1.0f, 0.94f, d);
           Col paper = mix(rgb(0.80f, 0.74f, 0.60f), rgb(0.96f, 0.92f, 0.81f), gutter * edge);
           float fibre = n.fbm(float(x) / 3.0f, float(y) / 3.0f, 2);
           return scale(paper, 0.96f + 0.06f * fibre);
         });
  // Page edges showing at the outer sides.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float d = std::fabs(float(x) - spine) / (spine - 12);
      if (d > 0.965f && d < 1.0f && float(y) > page_top(float(x)) && float(y) < page_bottom(float(x)))
        c.at(x, y) = (y % 3 == 0) ? rgb(0.70f, 0.64f, 0.50f) : rgb(0.90f, 0.86f, 0.74f);
    }
  // The spine's crease.
  for (int y = 0; y < H; ++y)
    for (int x = int(spine) - 2; x <= int(spine) + 1; ++x)
      if (float(y) > page_top(float(x)) && float(y) < page_bottom(float(x))) c.at(x, y) = scale(c.at(x, y), 0.75f);
  return c;
}

// ---------------------------------------------------------------- logo: our emblem

bool in_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [](float x1, float y1, float x2, float y2, float x3, float y3) { return (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3); };
  float d1 = side(px, py, ax, ay, bx, by), d2 = side(px, py, bx, by, cx, cy), d3 = side(px, py, cx, cy, ax, ay);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// An oval badge: a fish leaping over waves inside a gold ring.
Canvas paint_logo() {
  const int W = 240, H = 44;
  const float cx = 119.5f, cy = 21.5f, rx = 118, ry = 21;
  Canvas c(W, H, {}, false);
  auto oval = [&](float x, float y) { return std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2); };
  c.fill([&](float x, float y) { return oval(x, y) <= 1; }, [&](int, int y) {
    return mix(rgb(0.06f, 0.12f, 0.28f), rgb(0.08f, 0.30f, 0.38f), float(y) / H);
  });
  for (int band = 0; band < 3; ++band) {
    float y0 = 27.0f + 4.5f * band;
    c.fill([&](float x, float y) {
      float wave = y0 + 1.6f * std::sin(x / 6.0f + band * 2.1f);
      return y > wave && y < wave + 1.8f && oval(x, y) < 0.8f;
    }, [&](int, int) { return mix(rgb(0.55f, 0.80f, 0.92f), rgb(0.25f, 0.55f, 0.75f), band / 2.0f); });
  }
  auto spine_y = [](float x) { float u = (x - 120) / 38.0f; return 25 - 13 * (1 - u * u); };
  auto fish = [&](float x, float y) {
    float u = (x - 120) / 38.0f;
    if (u > -1 && u < 1) {
      float half = 5.8f * std::sqrt(1 - u * u) * (0.75f + 0.25f * u) + 0.6f;
      if (std::fabs(y - spine_y(x)) < half) return true;
    }
    return in_triangle(x, y, 86, 23.5f, 70, 12, 76, 23) || in_triangle(x, y, 86, 23.5f, 76, 24, 72, 35);
  };
  c.fill(fish, [&](int x, int y) {
    float t = (float(y) - spine_y(float(x)) + 6) / 12.0f;
    Col s = mix(rgb(0.70f, 0.78f, 0.80f), rgb(0.97f, 0.97f, 0.93f), smooth(0.2f, 0.9f, t));
    if (x < 90) s = rgb(0.62f, 0.70f, 0.74f);
    return s;
  });
  c.fill([&](float x, float y) { return in_triangle(x, y, 112, 12.5f, 126, 11.5f, 114, 5); },
         [&](int, int) { return rgb(0.62f, 0.70f, 0.74f); });  // dorsal fin
  c.fill([&](float x, float y) { return std::hypot(x - 150, y - 17.5f) < 1.6f; }, [&](int, int) { return rgb(0.05f, 0.05f, 0.1f); });
  c.fill([&](float x, float y) { return std::fabs(x - 142 + (y - 20) * 0.3f) < 0.6f && y > 15 && y < 23; },
         [&](int, int) { return rgb(0.45f, 0.52f, 0.58f); });  // gill line
  for (auto [sx, sy, sr] : {std::tuple{64.0f, 20.0f, 1.6f}, {60.0f, 27.0f, 1.2f}, {176.0f, 22.0f, 1.4f}, {181.0f, 28.0f, 1.0f}}) {
    const float dx = sx, dy = sy, r = sr;  // plain copies: older clang cannot capture structured bindings
    c.fill([&](float x, float y) { return std::hypot(x - dx, y - dy) < r; }, [&](int, int) { return rgb(0.75f, 0.90f, 0.97f); });
  }
  // The gold ring, bright on the upper left.
  c.fill([&](float x, float y) { float o = oval(x, y); return o <= 1 && o > 0.80f; }, [&](int x, int y) {
    float light = clamp01(0.5f - (float(x) - cx) / (2 * rx) - (float(y) - cy) / (2 * ry));
    return mix(rgb(0.55f, 0.38f, 0.12f), rgb(0.98f, 0.85f, 0.45f), light);
  });
  c.fill([&](float x, float y) { float o = oval(x, y); return o <= 0.80f && o > 0.74f; },
         [&](int, int) { return rgb(0.20f, 0.13f, 0.04f); });
  return c;
}

// ---------------------------------------------------------------- pen: a fountain pen

Canvas paint_pen() {
  const int W = 26, H = 28;
  Canvas c(W, H, {}, false);
  // Along the diagonal from the top right (cap) to the bottom left (nib).
  auto along = [](float x, float y, float& u, float& v) {
    float ax = 23, ay = 2, bx = 3, by = 25;
    float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    u = ((x - ax) * dx + (y - ay) * dy) / (len * len);
    v = ((x - ax) * -dy + (y - ay) * dx) / len;
  };
  c.fill([&](float x, float y) {
    float u, v;
    along(x, y, u, v);
    float half = u < 0.72f ? 2.6f : 2.6f * (1 - (u - 0.72f) / 0.3f);
    return u > 0 && u < 1.02f && std::fabs(v) < half;
  }, [&](int x, int y) {
    float u, v;
    along(float(x) + 0.5f, float(y) + 0.5f, u, v);
    if (u > 0.72f) return mix(rgb(0.95f, 0.80f, 0.35f), rgb(0.60f, 0.45f, 0.15f), clamp01(v / 2.6f + 0.5f));  // gold nib
    if (u > 0.66f) return rgb(0.80f, 0.70f, 0.40f);                                                           // band
    Col barrel = mix(rgb(0.25f, 0.35f, 0.75f), rgb(0.06f, 0.08f, 0.25f), clamp01(v / 2.6f + 0.5f));
    return barrel;
  });
  return c;
}


// ---------------------------------------------------------------- the credits' corners

// A quill float standing in the water, its red tip up, with a ring of ripple round it.
Canvas paint_crfloat() {
  const int W = 60, H = 100;
  Canvas c(W, H, {}, false);
  const float cx = 30, water = 70;
  c.fill([&](float x, float y) {  // the ripple, a flat ellipse on the water line
    float dx = (x - cx) / 27.0f, dy = (y - water) / 6.0f;
    float d = dx * dx + dy * dy;
    return d < 1.0f && d > 0.55f;
  }, [&](int x, int) { return mix(rgb(0.55f, 0.70f, 0.80f), rgb(0.85f, 0.92f, 0.96f), clamp01(std::fabs(float(x) - cx) / 27.0f)); });
  c.fill([&](float x, float y) {  // the quill body, widest low down, tapering to the tip
    if (y < 8 || y > water + 2) return false;
    float u = (y - 8) / (water - 6);
    float half = 1.2f + 3.3f * std::sin(std::min(u * 1.15f, 1.0f) * kPi * 0.5f);
    return std::fabs(x - cx) < half;
  }, [&](int x, int y) {
    float side = clamp01((float(x) - cx + 4.5f) / 9.0f);
    Col body = float(y) < 26 ? mix(rgb(0.98f, 0.30f, 0.12f), rgb(0.60f, 0.10f, 0.04f), side)
             : float(y) < 29 ? rgb(0.12f, 0.10f, 0.08f)
                             : mix(rgb(0.92f, 0.86f, 0.70f), rgb(0.55f, 0.48f, 0.36f), side);
    return body;
  });
  c.fill([&](float x, float y) {  // the reflection under the water line, broken and faint
    if (y < water + 2 || y > water + 22) return false;
    float wob = 1.5f * std::sin(y * 1.3f);
    return std::fabs(x - cx - wob) < 3.0f * (1 - (y - water) / 24.0f);
  }, [&](int, int y) { return mix(rgb(0.55f, 0.45f, 0.35f), rgb(0.40f, 0.55f, 0.65f), clamp01((float(y) - water) / 20.0f)); }, 0.7f);
  return c;
}

// A roach side on, silver with red fins, nose to the left.
Canvas paint_crroach() {
  const int W = 100, H = 60;
  Canvas c(W, H, {}, false);
  const float cy = 30;
  auto body = [&](float x, float y) {
    float u = (x - 10) / 74.0f;  // 0 at the nose, 1 at the tail root
    if (u < 0 || u > 1) return false;
    float half = 16.0f * std::pow(std::sin(kPi * std::pow(u, 0.8f)), 0.75f) + 1.0f;
    return std::fabs(y - cy + 2 * std::sin(u * kPi)) < half;
  };
  Col fin = rgb(0.85f, 0.22f, 0.12f), fin_dark = rgb(0.55f, 0.10f, 0.06f);
  c.fill([&](float x, float y) {  // tail, forked
    if (x < 80 || x > 97) return false;
    float t = (x - 80) / 17.0f, spread = 3 + 12 * t;
    float dy = std::fabs(y - cy);
    return dy < spread && !(x > 90 && dy < (x - 90) * 0.9f);
  }, [&](int x, int) { return mix(fin, fin_dark, clamp01((float(x) - 80) / 17.0f)); });
  c.fill([&](float x, float y) {  // dorsal fin
    return x > 42 && x < 62 && y < cy - 12 && y > cy - 12 - (62 - x) * 0.55f;
  }, [&](int, int) { return fin_dark; });
  c.fill([&](float x, float y) {  // pelvic and anal fins
    return (x > 38 && x < 50 && y > cy + 12 && y < cy + 12 + (x - 38) * 0.5f) ||
           (x > 62 && x < 74 && y > cy + 10 && y < cy + 10 + (x - 62) * 0.45f);
  }, [&](int, int) { return fin; });
  Noise n(4141);
  c.fill(body, [&](int x, int y) {
    float v = (float(y) - cy + 16) / 32.0f;  // dark back to silver belly
    Col s = mix(rgb(0.20f, 0.28f, 0.30f), rgb(0.86f, 0.88f, 0.90f), smooth(0.15f, 0.65f, v));
    s = mix(s, rgb(0.97f, 0.95f, 0.92f), smooth(0.7f, 1.0f, v) * 0.6f);
    float scales = 0.92f + 0.08f * std::sin(float(x) * 1.6f + float(y) * 0.8f) * std::sin(float(y) * 1.7f);
    return scale(s, scales * (0.95f + 0.1f * n.fbm(float(x) / 6, float(y) / 6, 2)));
  });
  c.fill([&](float x, float y) { return std::hypot(x - 20, y - 26) < 4.2f; }, [&](int, int) { return rgb(0.85f, 0.25f, 0.10f); });
  c.fill([&](float x, float y) { return std::hypot(x - 20, y - 26) < 2.2f; }, [&](int, int) { return rgb(0.04f, 0.04f, 0.05f); });
  c.fill([&](float x, float y) { return std::fabs(x - 28 - (y - cy) * 0.15f) < 0.8f && std::fabs(y - cy + 1) < 11; },
         [&](int, int) { return rgb(0.45f, 0.50f, 0.52f); });
  return c;
}

// ---------------------------------------------------------------- tiles

Canvas paint_brick() {
  Noise n(505);
  Canvas c(64, 64);
  c.shade([&](int x, int y) {
    int row = y / 16;
    int offset = (row % 2) ? 16 : 0;
    int bx = (x + offset) % 32, by = y % 16;
    bool mortar = bx < 2 || by < 2;
    float g = n.fbm(float(x) / 8.0f, float(y) / 8.0f, 3, 8, 8);
    // Pale sandstone: the dark captions drawn on it stand out at 4.5:1 or more. Its joints
    // are faint, so that none reads as a rule through the letters of a title over it.
    if (mortar) return scale(rgb(0.95f, 0.91f, 0.83f), 0.97f + 0.04f * g);
    int brick = ((x + offset) / 32) % 2 + row * 2;  // each brick its own shade
    float tone = 0.97f + 0.03f * float((brick * 5) % 4) / 3.0f;
    Col s = scale(rgb(1.00f, 0.93f, 0.84f), tone * (0.95f + 0.08f * g));
    if (bx == 2 || by == 2) s = scale(s, 1.02f);
    if (bx == 31 || by == 15) s = scale(s, 0.97f);
    return s;
  });
  return c;
}

Canvas paint_mbtex() {
  Noise n(606);
  Canvas c(64, 64);
  c.shade([&](int x, int y) {
    float fx = float(x) / 16.0f, fy = float(y) / 16.0f;
    float turb = n.fbm(fx, fy, 4, 4, 4);
    float vein = std::fabs(std::sin((float(x) + float(y)) * (2 * kPi / 64.0f) + turb * 6.0f));
    float v = smooth(0.0f, 0.16f, vein);
    // White marble with faint grey veins: the green, red and blue captions drawn on it
    // stand out at 4.5:1 or more.
    Col stone = mix(rgb(0.95f, 0.95f, 0.93f), rgb(1.0f, 1.0f, 0.99f), 0.5f + 0.5f * n.fbm(fx * 2, fy * 2, 2, 8, 8));
    return mix(rgb(0.84f, 0.85f, 0.85f), stone, 0.55f + 0.45f * v);
  });
  return c;
}

// Laid paper for the panel's page buttons: warm cream with faint laid lines and
// fibres, light enough for dark captions.
Canvas paint_pagtex() {
  Noise n(909);
  Canvas c(64, 64);
  c.shade([&](int x, int y) {
    float fibre = n.fbm(float(x) / 4.0f, float(y) / 16.0f, 3, 16, 4);
    float cloud = n.fbm(float(x) / 16.0f, float(y) / 16.0f, 3, 4, 4);
    float laid = (y % 4 == 0) ? 0.97f : 1.0f;
    float tone = (0.93f + 0.05f * cloud + 0.03f * fibre) * laid;
    return scale(rgb(0.96f, 0.91f, 0.78f), tone);
  });
  return c;
}

// Brushed gunmetal, 64 by 32, one grey ramp so it fits a 256-colour palette: dark, for
// the light and yellow captions of the buttons it faces.
Canvas paint_mercury() {
  Noise n(707);
  Canvas c(64, 32);
  c.shade([&](int x, int y) {
    float brushed = n.fbm(float(x) / 16.0f, float(y) * 0.75f, 4, 4, 24);
    float t = std::fabs(float(y) - 15.5f) / 16.0f;
    float level = 0.22f + 0.08f * brushed - 0.06f * t;
    return rgb(level, level, level * 1.05f);
  });
  return c;
}

// ---------------------------------------------------------------- the loading screen

Canvas paint_credits() {
  Noise n(808);
  Canvas c(640, 480);
  c.shade([&](int x, int y) {  // deep water with slow ripples
    float fx = float(x), fy = float(y);
    float r = n.fbm(fx / 110.0f, fy / 28.0f, 5);
    float swell = 0.5f + 0.5f * std::sin(fy / 9.0f + r * 7.0f);
    Col deep = mix(rgb(0.02f, 0.10f, 0.14f), rgb(0.04f, 0.18f, 0.22f), fy / 480.0f);
    return add(scale(deep, 0.8f + 0.4f * r), scale(rgb(0.05f, 0.12f, 0.12f), swell * 0.5f));
  });
  Rng rg(81);
  for (int i = 0; i < 26; ++i) {  // lily pads, each with a notch
    float px = rg.range(0, 640), py = rg.range(0, 480), rad = rg.range(10, 26), notch = rg.range(0, 2 * kPi);
    c.fill([&](float x, float y) {
      float dx = x - px, dy = (y - py) * 1.6f;
      if (std::hypot(dx, dy) > rad) return false;
      float a = std::atan2(dy, dx) - notch;
      a = std::atan2(std::sin(a), std::cos(a));
      return std::fabs(a) > 0.35f;
    }, [&](int x, int y) {
      float d = std::hypot(float(x) - px, (float(y) - py) * 1.6f) / rad;
      return mix(rgb(0.22f, 0.45f, 0.15f), rgb(0.10f, 0.26f, 0.08f), d);
    }, 1.0f, true, int(px - rad - 2), int(py - rad), int(px + rad + 2), int(py + rad));
    if (rg.unit() < 0.3f)
      c.fill([&](float x, float y) { return std::hypot(x - px, y - py) < 3.5f; },
             [&](int, int) { return rgb(0.95f, 0.85f, 0.90f); });
  }
  return c;
}

Canvas paint_fscreen() {
  const int W = 530, H = 330;
  Noise n(909);
  Canvas c(W, H);
  const float horizon = 190;
  c.shade([&](int x, int y) {
    float fx = float(x), fy = float(y);
    if (fy < horizon) {  // early morning: pale gold to soft blue
      Col s = mix(rgb(0.45f, 0.62f, 0.85f), rgb(0.98f, 0.85f, 0.62f), smooth(0, horizon, fy));
      float mist = smooth(0.5f, 0.8f, n.fbm(fx / 140.0f, fy / 30.0f, 4)) * smooth(60, 180, fy);
      return mix(s, rgb(0.97f, 0.93f, 0.86f), mist * 0.5f);
    }
    float depth = (fy - horizon) / (H - horizon);
    Col s = mix(rgb(0.75f, 0.70f, 0.58f), rgb(0.18f, 0.34f, 0.42f), smooth(0, 0.7f, depth));
    return scale(s, 0.85f + 0.3f * n.fbm(fx / 70.0f, fy / (1.5f + 5 * depth), 4));
  });
  // Tree line on the far bank and its mirror.
  auto trees = [&](float x) { return horizon - 14 - 30 * n.fbm(x / 26.0f, 2.0f, 4) - 14 * smooth(250, 0, x); };
  c.fill([&](float x, float y) { return y < horizon && y > trees(x); },
         [&](int x, int y) { return mix(rgb(0.16f, 0.30f, 0.18f), rgb(0.10f, 0.20f, 0.12f), float(y) / horizon + 0.1f * n.value(float(x) / 5, float(y) / 5)); });
  c.fill([&](float x, float y) { return y >= horizon && 2 * horizon - y > trees(x); },
         [&](int, int) { return rgb(0.12f, 0.22f, 0.16f); }, 0.5f);
  // A wooden jetty from the right, and an angler sitting on it with a rod.
  const float deck = 262;
  c.fill([&](float x, float y) { return x > 330 && y > deck && y < deck + 9; },
         [&](int x, int) { return (x % 19 == 0) ? rgb(0.20f, 0.13f, 0.08f) : rgb(0.45f, 0.31f, 0.19f); });
  for (int post = 350; post < W; post += 60)
    c.fill([&](float x, float y) { return x > post && x < post + 7 && y > deck && y < H; },
           [&](int, int y) { return mix(rgb(0.30f, 0.20f, 0.12f), rgb(0.12f, 0.09f, 0.07f), float(y - deck) / 70); });
  const Col figure = rgb(0.09f, 0.09f, 0.12f);
  c.fill([&](float x, float y) {
    bool body = std::pow((x - 420) / 11, 2) + std::pow((y - 238) / 18, 2) < 1;
    bool head = std::hypot(x - 418, y - 212) < 7.5f;
    bool hat = y > 203 && y < 207 && x > 408 && x < 428;
    bool legs = y > 248 && y < deck + 16 && x > 404 && x < 416 + (y - 248) * -0.3f + 4;
    bool box = x > 428 && x < 450 && y > 246 && y < deck;
    return body || head || hat || legs || box;
  }, [&](int, int) { return figure; });
  c.fill([&](float x, float y) {  // the rod, and the line down to a float
    if (x < 258 || x > 412) return false;
    float t = (412 - x) / 154;
    float ry = 232 - 90 * t + 20 * t * t;
    return std::fabs(y - ry) < 1.0f + 0.8f * (1 - t);
  }, [&](int, int) { return figure; });
  c.fill([&](float x, float y) { return x >= 258 && x <= 260 && y > 163 && y < 246; },
         [&](int, int) { return rgb(0.25f, 0.25f, 0.25f); }, 0.6f);
  c.fill([&](float x, float y) { return std::pow((x - 259) / 2.2f, 2) + std::pow((y - 248) / 4, 2) < 1; },
         [&](int, int y) { return y < 248 ? rgb(0.95f, 0.35f, 0.12f) : rgb(0.95f, 0.95f, 0.9f); });
  // A frame of light oak.
  rim(c, 0, 0, W - 1, H - 1, 8, rgb(0.86f, 0.70f, 0.46f), rgb(0.30f, 0.20f, 0.10f), 0.95f);
  return c;
}

// Dry reeds in a mid tone, behind the match preparation box's title: its dark first
// pass and its light second pass both stand out from it.
Canvas paint_marsh() {
  Noise n(707);
  Canvas c(64, 64);
  c.shade([&](int x, int y) {
    float fx = float(x) / 16.0f, fy = float(y) / 16.0f;
    // Stems: upright stripes that sway a little with the height, repeating every 64 pixels.
    float sway = 2.5f * std::sin(float(y) * (2 * kPi / 64.0f) + 1.3f * n.fbm(fx, 0.0f, 2, 4, 4));
    float stem = std::fabs(std::sin((float(x) + sway) * (2 * kPi / 64.0f) * 5.0f));
    float g = n.fbm(fx, fy, 4, 4, 4);
    Col straw = rgb(0.55f, 0.52f, 0.34f), shadow = rgb(0.36f, 0.38f, 0.25f);
    Col base = mix(shadow, straw, 0.35f + 0.65f * smooth(0.25f, 0.9f, stem));
    return scale(base, 0.85f + 0.2f * g);
  });
  return c;
}

// ---------------------------------------------------------------- draw: the pre-session screen

// Dawn over a misty lake with a landing stage and a noticeboard post, behind the
// match preparation panel (50,60)-(590,355). The top band (the match kind's title at
// y 18) and the bottom band (the buttons at y 380-410, the tournament's rule lines at
// y 414-459, drawn light over a dark shadow) are kept dark and quiet.
Canvas paint_draw() {
  Noise n(1101);
  Canvas c(640, 480);
  const float horizon = 215;
  c.shade([&](int x, int y) {
    float fx = float(x), fy = float(y);
    if (fy < horizon) {
      // Deep blue overhead to a pale gold band of mist at the water line.
      float t = fy / horizon;
      Col s = mix(rgb(0.06f, 0.09f, 0.20f), rgb(0.42f, 0.44f, 0.52f), smooth(0.0f, 1.0f, t));
      s = mix(s, rgb(0.86f, 0.74f, 0.52f), smooth(0.72f, 1.0f, t) * 0.6f);
      float cloud = n.fbm(fx / 140.0f, fy / 18.0f, 5);
      s = mix(s, rgb(0.55f, 0.50f, 0.58f), smooth(0.55f, 0.8f, cloud) * smooth(30, 140, fy) * 0.45f);
      return s;
    }
    // Still water: the sky mirrored, darker with nearness, with long slow ripples.
    float depth = (fy - horizon) / (480 - horizon);
    float mirror = horizon - (fy - horizon) * 1.3f;
    float t = std::max(mirror, 0.0f) / horizon;
    Col s = mix(rgb(0.05f, 0.08f, 0.16f), rgb(0.60f, 0.55f, 0.48f), smooth(0.0f, 1.0f, t));
    float ripple = n.fbm(fx / 110.0f, fy / (1.5f + 5 * depth), 4);
    s = scale(s, (0.75f - 0.35f * depth) * (0.85f + 0.3f * ripple));
    float mist = smooth(60, 0, fy - horizon) * (0.6f + 0.4f * n.fbm(fx / 60.0f, fy / 6.0f, 3));
    return mix(s, rgb(0.80f, 0.74f, 0.62f), mist * 0.35f);
  });
  // The far shore: a low line of trees, with its faint reflection.
  auto treeline = [&](float x) { return horizon - 10 - 26 * Noise(1102).fbm(x / 26.0f, 0.3f, 4) - 12 * smooth(380, 640, x); };
  c.fill([&](float x, float y) { return y <= horizon && y > treeline(x); },
         [&](int, int y) { return mix(rgb(0.10f, 0.13f, 0.14f), rgb(0.22f, 0.24f, 0.24f), float(y - 170) / 45.0f); });
  c.fill([&](float x, float y) { return y > horizon && 2 * horizon - y > treeline(x); },
         [&](int, int) { return rgb(0.10f, 0.12f, 0.14f); }, 0.4f);
  // A landing stage from the left bank and a noticeboard post at the right.
  c.fill([&](float x, float y) { return y > 388 - 0.12f * x && y < 402 - 0.12f * x && x < 70; },
         [&](int x, int) { return scale(rgb(0.36f, 0.25f, 0.15f), 0.85f + 0.3f * float((x / 9) % 2)); });
  for (float px : {14.0f, 52.0f})
    c.fill([&](float x, float y) { return std::fabs(x - px) < 3 && y > 392 - 0.12f * px && y < 470; },
           [&](int, int) { return rgb(0.18f, 0.12f, 0.08f); });
  c.fill([&](float x, float y) { return std::fabs(x - 614) < 4 && y > 20; },
         [&](int, int) { return rgb(0.22f, 0.15f, 0.09f); });
  // Reeds in the near corners.
  Rng r(1103);
  for (int i = 0; i < 26; ++i) {
    bool left = i < 12;
    float bx = left ? r.range(-5, 46) : r.range(596, 645);
    // One draw at a time, the last argument's first (the order of a call's arguments is
    // the compiler's choice).
    const bool seed_head = r.unit() < 0.4f;
    const float width = r.range(1.2f, 2.2f);
    const float lean = r.range(-18, 18);
    reed(c, bx, 480, r.range(80, 220), lean, width, rgb(0.03f, 0.05f, 0.04f), seed_head);
  }
  // Quiet, dark bands under the title and the buttons and rule lines.
  for (int y = 0; y < 480; ++y) {
    float top = 1 - smooth(40, 62, float(y));
    float bottom = smooth(352, 372, float(y));
    float k = 1 - 0.62f * std::max(top, bottom);
    for (int x = 0; x < 640; ++x) c.at(x, y) = scale(c.at(x, y), k);
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_pictures OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  struct Item {
    const char* name;
    Canvas (*paint)();
    bool dither;
  };
  const Item items[] = {
      {"draw.pcx", paint_draw, true},
      {"bground.pcx", paint_bground, true}, {"msgbox1.pcx", paint_msgbox1, true}, {"fishop2.pcx", paint_fishop2, true},
      {"book2.pcx", paint_book2, true},     {"logo.pcx", paint_logo, false},      {"pen.pcx", paint_pen, false},
      {"brick.pcx", paint_brick, true},     {"mbtex.pcx", paint_mbtex, true},     {"credits.pcx", paint_credits, true},
      {"fscreen.pcx", paint_fscreen, true}, {"crfloat.pcx", paint_crfloat, false}, {"crroach.pcx", paint_crroach, false},
      {"pagtex.pcx", paint_pagtex, true},   {"marsh.pcx", paint_marsh, true},
  };
  bool ok = true;
  std::string error;
  try {
    for (const Item& it : items) {
      content::Picture p = it.paint().to_picture(it.dither);
      ok &= save_picture("paint_pictures", out, it.name, content::write_pcx(p, error), error);
      if (argc > 2) save_preview(argv[2], it.name, p);
    }
    content::Picture metal = paint_mercury().to_picture(false);
    ok &= save_picture("paint_pictures", out, "mercury.gph", content::write_gph(metal, error), error);
    ok &= save_picture("paint_pictures", out, "mercury.ovg", content::write_ovg(metal, error), error);
    if (argc > 2) save_preview(argv[2], "mercury", metal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_pictures: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}

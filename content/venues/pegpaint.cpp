// pegpaint DESCRIPTION PICTURE.pcx [PREVIEW.png]: paints a peg's 640 by 480 picture
// from the same description the water map is made from, so the picture shows bank
// where the map has land and shows the map's lilies, reeds, weed, snags, roots and
// overhanging trees where the map has them.
//
// The scene, far to near: sky with clouds, the far bank in the water's own style
// (lake: a wooded shore; canal: fields, a hedge and a stone-edged towpath; river:
// meadow and tall trees), the water shaded by the map's depths with the far bank
// mirrored in it and the flow drawn as streaks, the features, then the angler's bank.
// Painting is deterministic: the seed comes from the picture's file name.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"
#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"
#include "content/venues/peg_description.h"
#include "host/files.h"
#include "world/pegmap.h"

namespace {

using paint::Canvas;
using paint::Col;
using paint::Rng;
using paint::mix;
using paint::rgb;

constexpr int W = 640, H = 480;
constexpr float kPi = 3.14159265f;

enum Feature { F_SAND = 0, F_WEED = 2, F_REED = 3, F_ROCK = 4, F_OHANG = 6, F_LILLY = 9, F_ROOTS = 10, F_SNAG = 11 };
enum Style { LAKE, CANAL, RIVER };

struct Scene {
  content::PegDescription d;
  Style style = LAKE;
  std::vector<uint8_t> map;
  int top = 0;     // first water pixel row
  int bottom = 0;  // first pixel row of the angler's bank
  uint32_t seed = 1;

  // 0 at the far edge of the water, 1 at the near edge.
  float nearness(float y) const { return paint::clamp01((y - float(top)) / float(std::max(1, bottom - top))); }
  // How large things look at row y.
  float scale(float y) const { return 0.38f + 0.62f * std::pow(nearness(y), 1.15f); }
  int depth_cell(int c, int r) const {
    c = std::clamp(c, 0, PEGMAP_COLUMNS - 1);
    r = std::clamp(r, 0, PEGMAP_ROWS - 1);
    return map[size_t(c * PEGMAP_ROWS + r) * 4 + 3];
  }
  // Depth in inches between cell centres.
  float depth_at(float x, float y) const {
    float fx = x / 5.0f - 0.5f, fy = y / 5.0f - 0.5f;
    int cx = int(std::floor(fx)), cy = int(std::floor(fy));
    float tx = fx - float(cx), ty = fy - float(cy);
    cy = std::clamp(cy, d.land_top, d.land_bottom - 2);
    auto dc = [&](int c, int r) { return float(depth_cell(c, std::clamp(r, d.land_top, d.land_bottom - 1))); };
    float a = dc(cx, cy), b = dc(cx + 1, cy), c = dc(cx, cy + 1), e = dc(cx + 1, cy + 1);
    return (a + (b - a) * tx) + ((c + (e - c) * tx) - (a + (b - a) * tx)) * ty;
  }
};

void blend(Canvas& cv, int x, int y, Col c, float a) {
  if (x < 0 || y < 0 || x >= cv.w || y >= cv.h || a <= 0) return;
  Col& p = cv.at(x, y);
  p = mix(p, c, std::min(1.0f, a));
}

float seg_distance(float px, float py, float x0, float y0, float x1, float y1) {
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// An anti-aliased stroke of width w0 at its start and w1 at its end.
void stroke(Canvas& cv, float x0, float y0, float x1, float y1, float w0, float w1, Col c, float a = 1.0f,
            int clip_y0 = 0, int clip_y1 = H) {
  float wm = std::max(w0, w1) / 2 + 1.5f;
  int bx0 = int(std::floor(std::min(x0, x1) - wm)), bx1 = int(std::ceil(std::max(x0, x1) + wm));
  int by0 = int(std::floor(std::min(y0, y1) - wm)), by1 = int(std::ceil(std::max(y0, y1) + wm));
  by0 = std::max(by0, clip_y0);
  by1 = std::min(by1, clip_y1 - 1);
  float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy);
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
      float half = (w0 + (w1 - w0) * t) / 2;
      float dist = seg_distance(px, py, x0, y0, x1, y1);
      float cover = paint::clamp01(half + 0.5f - dist);
      blend(cv, x, y, c, cover * a);
    }
}

// A filled ellipse, soft-edged, optionally shaded by a function of the unit offset.
template <typename F>
void ellipse(Canvas& cv, float cx, float cy, float rx, float ry, F colour, float a = 1.0f, int clip_y0 = 0,
             int clip_y1 = H) {
  int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
  int y0 = std::max(clip_y0, int(std::floor(cy - ry - 1))), y1 = std::min(clip_y1 - 1, int(std::ceil(cy + ry + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
      float r = std::sqrt(u * u + v * v);
      float edge = paint::clamp01((1.0f - r) * std::min(rx, ry) + 0.5f);
      if (edge <= 0) continue;
      blend(cv, x, y, colour(u, v), edge * a);
    }
}

uint32_t name_seed(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char ch : s) h = (h ^ uint8_t(ch)) * 16777619u;
  return h ? h : 1;
}

bool overlaps_rows(const content::PegRect& r, int r0, int r1) { return r.r1 >= r0 && r.r0 <= r1; }

// ---------------------------------------------------------------------------------
// Sky and the far bank

void paint_sky(Canvas& cv, const Scene& s) {
  paint::Noise n(s.seed ^ 0x51a7u);
  Col high = rgb(0.30f, 0.50f, 0.82f), low = rgb(0.76f, 0.84f, 0.92f);
  for (int y = 0; y < s.top; ++y)
    for (int x = 0; x < W; ++x) {
      float t = paint::clamp01(float(y) / float(std::max(1, s.top)));
      Col c = mix(high, low, std::pow(t, 0.8f));
      float cl = n.fbm(float(x) / 150.0f, float(y) / 45.0f, 5);
      float cloud = paint::smooth(0.52f, 0.72f, cl);
      Col cloud_col = mix(rgb(0.97f, 0.97f, 0.98f), rgb(0.70f, 0.73f, 0.80f), paint::smooth(0.6f, 0.9f, cl) * 0.7f);
      cv.at(x, y) = mix(c, cloud_col, cloud * 0.9f);
    }
}

// The tops of a row of rounded crowns: the highest crown edge above each column.
std::vector<float> crown_line(Rng& rng, float base, float rmin, float rmax, float gap_min, float gap_max,
                              float lift, std::vector<float>* shade_x = nullptr) {
  std::vector<float> top(W, base);
  float x = -rng.range(0, rmax);
  while (x < W + rmax) {
    float r = rng.range(rmin, rmax);
    float cy = base - r * lift - rng.range(0, r * 0.6f);
    if (shade_x) shade_x->push_back(x);
    for (int px = int(x - r); px <= int(x + r); ++px) {
      if (px < 0 || px >= W) continue;
      float dx = float(px) - x;
      float yy = cy - std::sqrt(std::max(0.0f, r * r - dx * dx));
      top[size_t(px)] = std::min(top[size_t(px)], yy);
    }
    x += rng.range(gap_min, gap_max);
  }
  return top;
}

// Trees or hedge between line `crowns` and row `base`: leafy greens with light from
// the upper left and darker bottoms.
void paint_foliage(Canvas& cv, const std::vector<float>& crowns, int base, Col dark, Col light, uint32_t seed,
                   float leaf_scale) {
  paint::Noise n(seed);
  for (int x = 0; x < W; ++x) {
    float topy = crowns[size_t(x)];
    for (int y = std::max(0, int(std::floor(topy))); y < base; ++y) {
      float leaf = n.fbm(float(x) / (9.0f * leaf_scale), float(y) / (7.0f * leaf_scale), 4);
      float depth_in = paint::clamp01((float(y) - topy) / 30.0f);
      float lit = paint::clamp01(0.75f - depth_in * 0.6f + (leaf - 0.5f) * 1.4f);
      float low = paint::clamp01(float(y - (base - 12)) / 12.0f);
      Col c = mix(dark, light, lit * (1.0f - low * 0.7f));
      float edge = paint::clamp01(float(y) + 1.0f - topy);
      blend(cv, x, y, c, edge);
    }
  }
}

// Trees standing on the bank: a trunk and a round, leafy crown each.
void round_trees(Canvas& cv, Rng& rng, uint32_t seed, int bank_top, float gap_min, float gap_max, float rmin,
                 float rmax) {
  paint::Noise leaves(seed);
  for (float x = rng.range(10, gap_max); x < float(W) + rmax; x += rng.range(gap_min, gap_max)) {
    float r = rng.range(rmin, rmax), cy = float(bank_top) - r * 1.5f;
    stroke(cv, x, float(bank_top), x + rng.range(-3, 3), cy, r * 0.28f, r * 0.16f, rgb(0.24f, 0.19f, 0.14f));
    float x0 = x;
    ellipse(cv, x, cy, r * 1.05f, r, [&](float u, float v) {
      float lit = paint::clamp01(0.6f - u * 0.3f - v * 0.4f + (leaves.fbm(x0 / 9.0f + u * 3, v * 3, 3) - 0.5f) * 1.2f);
      return mix(rgb(0.08f, 0.18f, 0.06f), rgb(0.40f, 0.56f, 0.22f), lit);
    });
  }
}

void paint_far_bank(Canvas& cv, const Scene& s) {
  Rng rng(s.seed ^ 0xfa4bu);
  paint::Noise n(s.seed ^ 0x3b1du);
  const int edge = s.top;  // first water row
  const int lip = std::max(4, edge / 22);
  const int bank_top = edge - lip - 3;
  if (s.style == LAKE) {
    // Far woods, hazy, then the shore's own trees, then a reedy grass margin.
    auto far = crown_line(rng, float(bank_top), 10, 20, 14, 26, 1.6f);
    paint_foliage(cv, far, bank_top, rgb(0.22f, 0.33f, 0.30f), rgb(0.45f, 0.56f, 0.45f), s.seed ^ 1u, 1.2f);
    auto near = crown_line(rng, float(bank_top), 14, 30, 24, 60, 1.1f);
    for (float& v : near) v += rng.range(0, 0.8f);
    paint_foliage(cv, near, bank_top, rgb(0.07f, 0.16f, 0.06f), rgb(0.32f, 0.50f, 0.18f), s.seed ^ 2u, 1.0f);
  } else if (s.style == CANAL) {
    // Fields to the horizon, a trimmed hedge with the odd tree, the towpath.
    int field_top = std::max(8, bank_top - edge / 2);
    for (int y = field_top; y < bank_top; ++y)
      for (int x = 0; x < W; ++x) {
        float t = float(y - field_top) / float(std::max(1, bank_top - field_top));
        float f = n.fbm(float(x) / 90.0f, float(y) / 6.0f, 3);
        Col c = mix(rgb(0.58f, 0.64f, 0.40f), rgb(0.42f, 0.56f, 0.26f), t);
        c = mix(c, rgb(0.76f, 0.70f, 0.42f), paint::smooth(0.55f, 0.7f, f) * 0.6f);
        blend(cv, x, y, c, paint::clamp01(float(y - field_top) + 1.0f));
      }
    auto haze = crown_line(rng, float(field_top + 3), 3, 6, 5, 10, 1.0f);
    paint_foliage(cv, haze, field_top + 3, rgb(0.36f, 0.46f, 0.38f), rgb(0.50f, 0.60f, 0.48f), s.seed ^ 6u, 0.5f);
    round_trees(cv, rng, s.seed ^ 3u, bank_top, 130, 240, 16, 26);
    auto hedge = crown_line(rng, float(bank_top), 5, 9, 6, 12, 1.0f);
    paint_foliage(cv, hedge, bank_top, rgb(0.10f, 0.22f, 0.07f), rgb(0.34f, 0.50f, 0.16f), s.seed ^ 4u, 0.7f);
  } else {
    // Meadow under a wide sky, tall riverside trees in clumps.
    int meadow_top = std::max(8, bank_top - edge / 3);
    for (int y = meadow_top; y < bank_top; ++y)
      for (int x = 0; x < W; ++x) {
        float f = n.fbm(float(x) / 60.0f, float(y) / 5.0f, 3);
        Col c = mix(rgb(0.46f, 0.60f, 0.30f), rgb(0.34f, 0.50f, 0.20f), f);
        blend(cv, x, y, c, paint::clamp01(float(y - meadow_top) + 1.0f));
      }
    auto bushes = crown_line(rng, float(bank_top), 4, 8, 10, 30, 0.8f);
    paint_foliage(cv, bushes, bank_top, rgb(0.12f, 0.24f, 0.08f), rgb(0.40f, 0.56f, 0.20f), s.seed ^ 5u, 0.7f);
    round_trees(cv, rng, s.seed ^ 7u, bank_top, 60, 150, 20, 34);
  }
  // The bank itself down to the water: grass, then earth (stone coping on the canal).
  for (int y = bank_top; y < edge; ++y)
    for (int x = 0; x < W; ++x) {
      float g = n.fbm(float(x) / 14.0f, float(y) / 3.0f, 3);
      Col c;
      if (y < edge - lip / 2 - 1) {
        c = mix(rgb(0.25f, 0.38f, 0.12f), rgb(0.42f, 0.54f, 0.22f), g);
      } else if (s.style == CANAL) {
        int joint = (x + (y & 1) * 7) % 18;
        c = joint == 0 ? rgb(0.30f, 0.29f, 0.27f) : mix(rgb(0.58f, 0.56f, 0.52f), rgb(0.72f, 0.70f, 0.66f), g);
      } else {
        c = mix(rgb(0.24f, 0.18f, 0.11f), rgb(0.38f, 0.29f, 0.18f), g);
      }
      cv.at(x, y) = c;
    }
}

// ---------------------------------------------------------------------------------
// Water

struct WaterColours {
  Col shallow, deep, sky;
};

WaterColours water_colours(const Scene& s) {
  if (s.style == LAKE) return {rgb(0.36f, 0.38f, 0.22f), rgb(0.08f, 0.16f, 0.15f), rgb(0.62f, 0.72f, 0.80f)};
  if (s.style == CANAL) return {rgb(0.34f, 0.37f, 0.24f), rgb(0.12f, 0.20f, 0.18f), rgb(0.62f, 0.70f, 0.78f)};
  return {rgb(0.42f, 0.42f, 0.30f), rgb(0.09f, 0.19f, 0.24f), rgb(0.66f, 0.76f, 0.86f)};
}

// Depth and bed, the sky's sheen and the far bank mirrored in the surface.
void paint_water(Canvas& cv, const Scene& s) {
  WaterColours wc = water_colours(s);
  paint::Noise n(s.seed ^ 0x77e1u);
  const Canvas above = cv;  // what the surface mirrors
  const float bank_h = float(s.top) * 0.75f;
  for (int y = s.top; y < s.bottom; ++y) {
    float t = s.nearness(float(y));
    for (int x = 0; x < W; ++x) {
      float depth = s.depth_at(float(x), float(y));
      float f = paint::clamp01((depth - 12.0f) / 130.0f);
      Col c = mix(wc.shallow, wc.deep, std::pow(f, 0.7f));
      // Mottled bed showing through the shallows.
      float bed = n.fbm(float(x) / 30.0f, float(y) / 10.0f, 3);
      c = paint::scale(c, 0.92f + 0.16f * bed * (1.0f - f));
      // Sky sheen, stronger far off.
      c = mix(c, wc.sky, 0.08f + 0.42f * std::pow(1.0f - t, 2.2f));
      // The far bank mirrored, broken up by small waves.
      float dist = float(y - s.top);
      if (dist < bank_h) {
        float wob = 2.5f * std::sin(float(y) * 0.9f + n.value(float(x) / 25.0f, float(y) / 2.0f) * 6.0f) * (1 + t);
        int mx = std::clamp(int(float(x) + wob), 0, W - 1);
        int my = std::clamp(s.top - 1 - int(dist), 0, s.top - 1);
        Col m = paint::scale(above.px[size_t(my) * W + size_t(mx)], 0.72f);
        float a = 0.62f * (1.0f - dist / bank_h);
        c = mix(c, m, a);
      }
      cv.at(x, y) = c;
    }
  }
}

// Wave glints across the surface; in running water, streaks along the flow.
void paint_surface(Canvas& cv, const Scene& s) {
  paint::Noise n(s.seed ^ 0x9d2fu);
  for (int y = s.top; y < s.bottom; ++y) {
    float t = s.nearness(float(y));
    float sc = s.scale(float(y));
    for (int x = 0; x < W; ++x) {
      int c = x / 5, r = y / 5;
      size_t i = size_t(c * PEGMAP_ROWS + r) * 4;
      int speed = (s.map[i + 1] >> 4) & 3;
      float glint = n.fbm(float(x) / (12.0f + 18.0f * sc), float(y) / 1.7f, 3);
      float a = paint::smooth(0.68f, 0.80f, glint) * (0.10f + 0.22f * (1 - t));
      if (speed > 0) {
        PegMapCell cell;
        std::copy(s.map.begin() + long(i), s.map.begin() + long(i) + 4, cell.bytes);
        int dir = pegmap_cell_flow_direction(&cell);
        float ang = dir < 8 ? float(dir) * kPi / 4 : 0;  // 0 north, clockwise
        float ux = std::sin(ang), uy = -std::cos(ang);
        // Along the flow the pattern is stretched; across it, fine.
        float along = float(x) * ux + float(y) * uy, across = -float(x) * uy + float(y) * ux;
        float st = n.fbm(along / (24.0f * float(speed)), across / 1.6f, 3);
        a = std::max(a, paint::smooth(0.60f, 0.74f, st) * (0.18f + 0.1f * float(speed)));
      }
      blend(cv, x, y, rgb(0.86f, 0.90f, 0.94f), a);
    }
  }
}

// Lighter sand, weed beneath the surface.
void paint_bed_areas(Canvas& cv, const Scene& s) {
  paint::Noise n(s.seed ^ 0x4e3du);
  for (const content::PegArea& a : s.d.areas) {
    if (a.feature != F_SAND && a.feature != F_WEED) continue;
    int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
    int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Soft edges inside the rectangle.
        float ex = std::min(float(x - x0), float(x1 - 1 - x)) / 14.0f;
        float ey = std::min(float(y - y0), float(y1 - 1 - y)) / 8.0f;
        float e = paint::clamp01(std::min(ex, ey));
        float v = n.fbm(float(x) / 22.0f, float(y) / 9.0f, 4);
        if (a.feature == F_SAND) {
          blend(cv, x, y, rgb(0.55f, 0.52f, 0.36f), e * 0.28f * (0.6f + v));
        } else {
          float m = paint::smooth(0.42f, 0.6f, v) * e;
          blend(cv, x, y, mix(rgb(0.10f, 0.22f, 0.06f), rgb(0.22f, 0.36f, 0.10f), v), m * 0.75f);
        }
      }
    if (a.feature == F_WEED) {
      // Strands that reach the top.
      Rng rng(s.seed ^ uint32_t(a.rect.c0 * 131 + a.rect.r0));
      int count = (x1 - x0) * (y1 - y0) / 700 + 4;
      for (int k = 0; k < count; ++k) {
        float x = rng.range(float(x0), float(x1)), y = rng.range(float(y0), float(y1));
        float sc = s.scale(y);
        float len = rng.range(8, 20) * sc, bend = rng.range(-6, 6) * sc;
        stroke(cv, x, y, x + len * 0.5f + bend, y - 1.5f * sc, 1.6f * sc, 0.6f, rgb(0.30f, 0.46f, 0.12f), 0.8f,
               s.top, s.bottom);
        stroke(cv, x + len * 0.5f + bend, y - 1.5f * sc, x + len + bend * 0.3f, y, 1.2f * sc, 0.4f,
               rgb(0.36f, 0.52f, 0.16f), 0.8f, s.top, s.bottom);
      }
    }
  }
}

// Rings spreading round something standing in the water.
void rings(Canvas& cv, const Scene& s, float cx, float cy, float r) {
  for (int k = 1; k <= 2; ++k) {
    float rx = r * float(k) * 1.1f, ry = rx * 0.28f;
    for (int i = 0; i < 90; ++i) {
      float ang = float(i) / 90.0f * 2 * kPi;
      float x = cx + rx * std::cos(ang), y = cy + ry * std::sin(ang);
      if (y < float(s.top) || y >= float(s.bottom)) continue;
      blend(cv, int(x), int(y), rgb(0.85f, 0.88f, 0.90f), 0.35f / float(k));
    }
  }
}

void paint_lilies(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x1111 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  struct Pad {
    float x, y, r, notch;
    bool flower;
  };
  std::vector<Pad> pads;
  int tries = (x1 - x0) * (y1 - y0) / 40;
  for (int k = 0; k < tries && int(pads.size()) < 400; ++k) {
    float y = rng.range(float(y0) + 2, float(y1) - 2);
    float sc = s.scale(y);
    float r = rng.range(6.0f, 11.0f) * sc;
    float x = rng.range(float(x0) + r, float(x1) - r);
    bool free = true;
    for (const Pad& p : pads)
      if (std::fabs(p.x - x) < (p.r + r) * 0.85f && std::fabs(p.y - y) < (p.r + r) * 0.4f) free = false;
    if (!free) continue;
    pads.push_back({x, y, r, rng.range(0, 2 * kPi), rng.unit() < 0.12f});
  }
  std::sort(pads.begin(), pads.end(), [](const Pad& p, const Pad& q) { return p.y < q.y; });
  for (const Pad& p : pads) {
    float ry = p.r * 0.42f;
    // Shadow, then the pad with a notch cut to its centre.
    ellipse(cv, p.x + 1, p.y + 1.2f, p.r, ry, [](float, float) { return rgb(0.05f, 0.10f, 0.06f); }, 0.5f, s.top,
            s.bottom);
    float na = p.notch;
    int bx0 = int(p.x - p.r - 1), bx1 = int(p.x + p.r + 1), by0 = int(p.y - ry - 1), by1 = int(p.y + ry + 1);
    for (int y = std::max(by0, s.top); y <= std::min(by1, s.bottom - 1); ++y)
      for (int x = bx0; x <= bx1; ++x) {
        float u = (float(x) + 0.5f - p.x) / p.r, v = (float(y) + 0.5f - p.y) / ry;
        float rr = std::sqrt(u * u + v * v);
        float edge = paint::clamp01((1.0f - rr) * std::min(p.r, ry) + 0.5f);
        if (edge <= 0) continue;
        float ang = std::atan2(v, u);
        float da = std::fabs(std::remainder(ang - na, 2 * kPi));
        if (da < 0.32f && rr > 0.08f) continue;
        float lit = paint::clamp01(0.55f - u * 0.25f - v * 0.35f + 0.2f * (1 - rr));
        Col c = mix(rgb(0.16f, 0.34f, 0.10f), rgb(0.46f, 0.66f, 0.22f), lit);
        // Fine veins from the centre.
        if (std::fabs(std::remainder(ang * 5.0f, kPi)) < 0.12f && rr > 0.2f) c = paint::scale(c, 0.82f);
        blend(cv, x, y, c, edge);
      }
    if (p.flower) {
      float fr = p.r * 0.42f;
      for (int k = 0; k < 6; ++k) {
        float ang = float(k) / 6.0f * 2 * kPi;
        ellipse(cv, p.x + std::cos(ang) * fr * 0.6f, p.y - fr * 0.5f + std::sin(ang) * fr * 0.25f, fr * 0.5f,
                fr * 0.32f, [](float, float v) { return mix(rgb(1.0f, 0.98f, 0.96f), rgb(0.93f, 0.78f, 0.84f), v * 0.5f + 0.5f); });
      }
      ellipse(cv, p.x, p.y - fr * 0.6f, fr * 0.28f, fr * 0.2f, [](float, float) { return rgb(0.98f, 0.82f, 0.22f); });
    }
  }
}

// Tufts of reed: upright blades, some with brown heads, standing in the water.
void paint_reeds(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x2222 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  struct Blade {
    float x, y, h, lean, w;
    int tone;
    bool head;
  };
  std::vector<Blade> blades;
  int clumps = std::max(3, (x1 - x0) * (y1 - y0) / 260);
  for (int k = 0; k < clumps; ++k) {
    float cy = rng.range(float(y0) + 2, float(y1));
    float cx = rng.range(float(x0), float(x1));
    float sc = s.scale(cy);
    int n = 6 + int(rng.next() % 8);
    for (int i = 0; i < n; ++i) {
      Blade b;
      b.x = cx + rng.range(-7, 7) * sc;
      b.y = cy + rng.range(-1.5f, 1.5f) * sc;
      b.h = rng.range(26, 52) * sc;
      b.lean = rng.range(-0.35f, 0.35f);
      b.w = rng.range(1.4f, 2.4f) * sc + 0.4f;
      b.tone = int(rng.next() % 3);
      b.head = rng.unit() < 0.1f;
      blades.push_back(b);
    }
  }
  std::sort(blades.begin(), blades.end(), [](const Blade& p, const Blade& q) { return p.y < q.y; });
  const Col tones[3] = {rgb(0.30f, 0.46f, 0.14f), rgb(0.46f, 0.56f, 0.22f), rgb(0.62f, 0.58f, 0.30f)};
  for (const Blade& b : blades) {
    float tx = b.x + b.lean * b.h, ty = b.y - b.h;
    // Its broken reflection below, then the blade.
    stroke(cv, b.x, b.y, b.x + b.lean * b.h * 0.4f, b.y + b.h * 0.35f, b.w, 0.4f, rgb(0.10f, 0.16f, 0.08f), 0.35f,
           s.top, s.bottom);
    stroke(cv, b.x, b.y, tx, ty, b.w, 0.3f, tones[b.tone]);
    stroke(cv, b.x + b.w * 0.25f, b.y, tx, ty, b.w * 0.3f, 0.2f, paint::scale(tones[b.tone], 1.25f), 0.6f);
    if (b.head) {
      float hx = b.x + b.lean * b.h * 0.8f, hy = b.y - b.h * 0.8f;
      stroke(cv, hx, hy, hx + b.lean * b.h * 0.12f, hy - b.h * 0.12f, b.w * 2.2f, b.w * 2.0f, rgb(0.36f, 0.22f, 0.12f));
    }
  }
}

// A dead branch lying in the water with twigs standing out of it.
void paint_snag(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x3333 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  float cy = float(y0 + y1) / 2, sc = s.scale(cy);
  float lx = float(x0) + float(x1 - x0) * 0.15f, rx = float(x1) - float(x1 - x0) * 0.15f;
  float ly = cy + float(y1 - y0) * 0.2f, ry = cy - float(y1 - y0) * 0.15f;
  Col wood = rgb(0.24f, 0.20f, 0.16f), light = rgb(0.50f, 0.46f, 0.40f);
  // Reflection of the limb.
  stroke(cv, lx, ly + 3 * sc, rx, ry + 3 * sc, 6 * sc, 3 * sc, rgb(0.08f, 0.09f, 0.08f), 0.4f, s.top, s.bottom);
  stroke(cv, lx, ly, rx, ry, 7 * sc, 3 * sc, wood);
  stroke(cv, lx, ly - 1.5f * sc, rx, ry - 1.0f * sc, 2.2f * sc, 1.0f * sc, light, 0.7f);
  int twigs = 3 + int(rng.next() % 3);
  for (int k = 0; k < twigs; ++k) {
    float t = rng.range(0.2f, 0.9f);
    float bx = lx + (rx - lx) * t, by = ly + (ry - ly) * t;
    float h = rng.range(18, 40) * sc, lean = rng.range(-0.6f, 0.5f);
    float tx = bx + lean * h, ty = by - h;
    stroke(cv, bx, by, tx, ty, 3.5f * sc, 0.8f, wood);
    stroke(cv, bx + (tx - bx) * 0.6f, by + (ty - by) * 0.6f, tx + rng.range(-10, 10) * sc, ty + h * 0.1f, 1.6f * sc,
           0.5f, wood);
    // Its reflection.
    stroke(cv, bx, by + 1, bx + lean * h * 0.5f, by + h * 0.45f, 2.5f * sc, 0.6f, rgb(0.08f, 0.09f, 0.08f), 0.3f,
           s.top, s.bottom);
  }
  rings(cv, s, lx, ly + 1, 10 * sc);
  rings(cv, s, rx, ry + 1, 8 * sc);
}

// Tangled roots reaching into the water from the nearer bank.
void paint_roots(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x4444 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  bool from_near = (s.bottom - y1) < (y0 - s.top);
  float bank_y = from_near ? float(s.bottom) + 2 : float(s.top) - 2;
  float sc = s.scale(from_near ? float(s.bottom) : float(s.top));
  int n = std::max(4, (x1 - x0) / 14);
  for (int k = 0; k < n; ++k) {
    float x = rng.range(float(x0), float(x1));
    float reach = rng.range(float(y0), float(y1));
    float px = x, py = bank_y, w = rng.range(6, 10) * sc;
    int segs = 5;
    for (int i = 1; i <= segs; ++i) {
      float t = float(i) / float(segs);
      float nx = x + std::sin(t * 3.0f + float(k)) * 10 * sc + rng.range(-4, 4) * sc;
      float ny = bank_y + (reach - bank_y) * t;
      stroke(cv, px, py, nx, ny, w, w * 0.75f, rgb(0.26f, 0.18f, 0.10f), 0.95f);
      stroke(cv, px - w * 0.2f, py, nx - w * 0.2f, ny, w * 0.3f, w * 0.2f, rgb(0.46f, 0.34f, 0.22f), 0.6f);
      px = nx;
      py = ny;
      w *= 0.86f;
    }
  }
}

// A few stones breaking the surface.
void paint_rocks(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x5555 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int y0 = std::max(s.top, a.rect.r0 * 5), y1 = std::min(s.bottom, a.rect.r1 * 5 + 5);
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  int n = std::max(3, (x1 - x0) * (y1 - y0) / 1500);
  for (int k = 0; k < n; ++k) {
    float y = rng.range(float(y0) + 4, float(y1) - 2), sc = s.scale(y);
    float x = rng.range(float(x0), float(x1)), r = rng.range(5, 12) * sc;
    rings(cv, s, x, y + r * 0.2f, r * 1.1f);
    ellipse(cv, x, y, r, r * 0.55f, [](float u, float v) {
      return mix(rgb(0.62f, 0.60f, 0.55f), rgb(0.28f, 0.27f, 0.25f), paint::clamp01(0.5f + u * 0.3f + v * 0.5f));
    }, 1.0f, 0, int(y + r * 0.15f));
  }
}

// Trees on the far bank leaning out, their branches and hanging leaves over the water.
void paint_overhang(Canvas& cv, const Scene& s, const content::PegArea& a) {
  Rng rng(s.seed ^ uint32_t(0x6666 + a.rect.c0 * 7 + a.rect.r0 * 131));
  int x0 = a.rect.c0 * 5, x1 = std::min(W, a.rect.c1 * 5 + 5);
  int reach_y = std::min(s.bottom - 4, a.rect.r1 * 5 + 5);
  int trees = std::max(1, (x1 - x0) / 170);
  paint::Noise n(s.seed ^ uint32_t(a.rect.c0 + 999));
  for (int t = 0; t < trees; ++t) {
    float span = float(x1 - x0) / float(trees);
    float cx = float(x0) + span * (float(t) + 0.5f) + rng.range(-span * 0.15f, span * 0.15f);
    float half = std::min(span * 0.6f, 120.0f);
        // Trunk leaning out from the far bank.
    float base_x = cx + rng.range(-20, 20), base_y = float(s.top) - 3;
    stroke(cv, base_x, base_y, cx, float(s.top) * 0.5f, 10, 5, rgb(0.22f, 0.17f, 0.12f));
    // A rounded crown over the bank, then a curtain of fronds hanging over the water,
    // longest under the middle of the crown.
    float ccy = float(s.top) * 0.5f, cry = float(s.top) * 0.45f;
    for (int y = 0; y < reach_y; ++y)
      for (int x = int(cx - half); x <= int(cx + half); ++x) {
        if (x < 0 || x >= W) continue;
        float u = (float(x) - cx) / half;
        float v = (float(y) - ccy) / cry;
        float leaf = n.fbm(float(x) / 7.0f, float(y) / 7.0f, 4);
        float crown = paint::clamp01((1.0f - std::sqrt(u * u + v * v)) * 8.0f) * paint::smooth(0.28f, 0.42f, leaf);
        float hang = float(s.top) + (float(reach_y) - float(s.top)) * std::sqrt(std::max(0.0f, 1.0f - u * u));
        float frond = 0;
        if (float(y) > ccy && float(y) < hang && std::fabs(u) < 0.95f) {
          float strand = n.value(float(x) / 2.6f, float(y) / 90.0f);
          float tip = (float(y) - ccy) / std::max(1.0f, hang - ccy);
          frond = paint::smooth(0.42f + 0.2f * tip, 0.55f + 0.2f * tip, strand);
        }
        float cover = std::max(crown, frond * 0.95f);
        if (cover <= 0) continue;
        float lit = paint::clamp01(0.35f + (leaf - 0.45f) * 1.6f - u * 0.15f - std::max(0.0f, v) * 0.2f);
        Col c = mix(rgb(0.10f, 0.22f, 0.05f), rgb(0.55f, 0.70f, 0.26f), lit);
        blend(cv, x, y, c, cover);
      }
    // Shade under it on the water, following the curtain.
    for (int y = s.top; y < s.bottom; ++y)
      for (int x = int(cx - half); x <= int(cx + half); ++x) {
        if (x < 0 || x >= W) continue;
        float u = (float(x) - cx) / half;
        float hang = float(s.top) + (float(reach_y) - float(s.top)) * std::sqrt(std::max(0.0f, 1.0f - u * u));
        float a = 0.28f * (1 - u * u) * (1.0f - paint::smooth(hang - 4, hang + 14, float(y)));
        blend(cv, x, y, rgb(0.04f, 0.08f, 0.05f), a);
      }
  }
}

// ---------------------------------------------------------------------------------
// The angler's bank

void paint_near_bank(Canvas& cv, const Scene& s) {
  paint::Noise n(s.seed ^ 0xb4e1u);
  Rng rng(s.seed ^ 0xb4e2u);
  const int edge = s.bottom;
  for (int y = edge; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float g = n.fbm(float(x) / 30.0f, float(y) / 8.0f, 4);
      float lip = float(y - edge);
      Col c;
      if (s.style == CANAL && lip < 7) {
        int joint = (x + ((y - edge) / 4) * 11) % 26;
        c = joint == 0 ? rgb(0.30f, 0.29f, 0.27f) : mix(rgb(0.58f, 0.56f, 0.52f), rgb(0.76f, 0.74f, 0.70f), g);
        if (lip < 1.5f) c = rgb(0.22f, 0.22f, 0.21f);
      } else if (lip < 5 + 3 * g) {
        c = mix(rgb(0.20f, 0.14f, 0.08f), rgb(0.36f, 0.27f, 0.16f), g);
      } else {
        c = mix(rgb(0.20f, 0.36f, 0.10f), rgb(0.46f, 0.62f, 0.22f), g);
      }
      cv.at(x, y) = c;
    }
  // Grass blades in front, some leaning over the water.
  int blades = 900;
  for (int k = 0; k < blades; ++k) {
    float x = rng.range(-10, W + 10);
    float y = rng.range(float(edge) + 4, float(H) + 6);
    float h = rng.range(6, 18) * (0.6f + 0.6f * float(y - edge) / float(std::max(1, H - edge)));
    float lean = rng.range(-0.5f, 0.5f);
    Col c = mix(rgb(0.22f, 0.40f, 0.10f), rgb(0.58f, 0.72f, 0.28f), rng.unit());
    stroke(cv, x, y, x + lean * h, y - h, 1.6f, 0.3f, c, 0.9f);
  }
}

// ---------------------------------------------------------------------------------

Canvas paint_scene(const Scene& s) {
  Canvas cv(W, H, rgb(0, 0, 0));
  paint_sky(cv, s);
  paint_far_bank(cv, s);
  paint_water(cv, s);
  paint_bed_areas(cv, s);
  paint_surface(cv, s);
  // Features in the water, far to near, each kind in its own layer.
  std::vector<content::PegArea> areas = s.d.areas;
  std::stable_sort(areas.begin(), areas.end(),
                   [](const content::PegArea& a, const content::PegArea& b) { return a.rect.r0 < b.rect.r0; });
  for (int pass = 0; pass < 5; ++pass)
    for (const content::PegArea& a : areas) {
      if (!overlaps_rows(a.rect, s.d.land_top, s.d.land_bottom - 1)) continue;
      if (pass == 0 && a.feature == F_ROCK) paint_rocks(cv, s, a);
      if (pass == 1 && a.feature == F_LILLY) paint_lilies(cv, s, a);
      if (pass == 2 && a.feature == F_SNAG) paint_snag(cv, s, a);
      if (pass == 2 && a.feature == F_ROOTS) paint_roots(cv, s, a);
      if (pass == 3 && a.feature == F_REED) paint_reeds(cv, s, a);
      if (pass == 4 && a.feature == F_OHANG) paint_overhang(cv, s, a);
    }
  paint_near_bank(cv, s);
  return cv;
}

bool read_text(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: pegpaint DESCRIPTION PICTURE.pcx [PREVIEW.png]\n");
    return 2;
  }
  std::string text, error;
  if (!read_text(argv[1], text)) {
    std::fprintf(stderr, "pegpaint: cannot read %s\n", argv[1]);
    return 1;
  }
  auto d = content::parse_peg_description(text, argv[1], error);
  if (!d) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Scene s;
  s.d = *d;
  s.style = host::iequals(d->water, "CANAL") ? CANAL : host::iequals(d->water, "RIVER") ? RIVER : LAKE;
  s.map = content::build_peg_map(*d);
  s.top = d->land_top * 5;
  s.bottom = d->land_bottom * 5;
  const std::filesystem::path out = argv[2];
  s.seed = name_seed(out.filename().string());
  content::Picture pic = paint_scene(s).to_picture();
  if (!paint::save_picture("pegpaint", out.parent_path(), out.filename().string(), content::write_pcx(pic, error),
                           error))
    return 1;
  if (argc == 4) {
    const std::filesystem::path preview = argv[3];
    if (!paint::save_preview(preview.parent_path(), preview.stem().string(), pic)) return 1;
  }
  return 0;
}

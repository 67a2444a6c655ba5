// The far bank, above the water: each kind of water keeps its own character.
//  - Mere: a wooded shore. A hazy wood behind, then the shore's own trees of every kind
//    (oaks, poplars, willows, birches, the odd conifer), never two alike side by side,
//    shrubs at their feet and a grassy, earthy margin at the water.
//  - Canal: fields to hazy hills, a trimmed hawthorn hedge with hedgerow trees, the
//    towpath, and the stone coping at the water.
//  - River: a meadow under a wide sky, tall trees in clumps along the bank (poplars,
//    willows, alders), hazy woods far off, a grassy bank with sedge at the water.
#include <algorithm>
#include <cmath>

#include "content/graphics/paint_shapes.h"
#include "content/venues/peg_painter.h"
#include "content/venues/peg_trees.h"

namespace pegpaint {

namespace {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;
using paint::Rng;

void set_ground(paint::Canvas& cv, SkyMask& sky, int x, int y, Col c, float a = 1.0f) {
  if (x < 0 || y < 0 || x >= W || y >= H) return;
  paint::blend(cv, x, y, c, a);
  if (a > 0.5f) sky[size_t(y) * W + size_t(x)] = 0;
}

Col haze_of(const Scene& s, float row) { return sky_colour(s, float(W) / 2, row + 6); }

// A tree kind from weights, never the kind of the tree beside it.
TreeKind pick_kind(Rng& rng, const std::vector<std::pair<TreeKind, float>>& weights, TreeKind previous) {
  float total = 0;
  for (const auto& w : weights) total += w.first == previous ? 0 : w.second;
  float r = rng.range(0, total);
  for (const auto& w : weights) {
    if (w.first == previous) continue;
    r -= w.second;
    if (r <= 0) return w.first;
  }
  return weights.front().first == previous ? weights.back().first : weights.front().first;
}

float width_for(TreeKind k, float h, Rng& rng) {
  switch (k) {
    case TreeKind::Round: return h * rng.range(0.70f, 0.95f);
    case TreeKind::Tall: return h * rng.range(0.26f, 0.34f);
    case TreeKind::Weeping: return h * rng.range(0.85f, 1.05f);
    case TreeKind::Conifer: return h * rng.range(0.34f, 0.42f);
    case TreeKind::Birch: return h * rng.range(0.45f, 0.58f);
    case TreeKind::Bush: return h * rng.range(1.3f, 2.0f);
  }
  return h;
}

// A line of trees along row `base` from the left edge to the right: spacing, heights
// and kinds from the ranges given, each a little different in colour and light.
void tree_line(paint::Canvas& cv, SkyMask& sky, const Scene& s, Rng& rng, float base, float base_jitter,
               float hmin, float hmax, float gap_min, float gap_max, float haze,
               const std::vector<std::pair<TreeKind, float>>& kinds) {
  TreeKind previous = TreeKind::Bush;
  std::vector<Tree> trees;
  for (float x = -rng.range(0, gap_max); x < float(W) + gap_max; x += rng.range(gap_min, gap_max)) {
    Tree t;
    t.kind = pick_kind(rng, kinds, previous);
    previous = t.kind;
    t.height = rng.range(hmin, hmax) * (t.kind == TreeKind::Tall ? 1.2f : t.kind == TreeKind::Bush ? 0.35f : 1.0f);
    t.width = width_for(t.kind, t.height, rng);
    t.x = x;
    t.base = base - rng.range(0, base_jitter);
    const float shade = rng.range(0.85f, 1.12f);  // drawn first, then the colour's
    t.leaf = paint::scale(leaf_colour(t.kind, rng.unit()), shade);
    t.haze = haze * rng.range(0.8f, 1.2f);
    t.haze_colour = haze_of(s, t.base - t.height);
    t.seed = rng.next();
    trees.push_back(t);
  }
  // The ones further back (higher base) first.
  std::stable_sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.base < b.base; });
  for (const Tree& t : trees) paint_tree(cv, sky, t, s.sun);
}

// Grass and earth of a bank from row y0 to the water, its top edge ragged.
void bank_margin(paint::Canvas& cv, SkyMask& sky, const Scene& s, int y0, Col grass_dark, Col grass_light) {
  paint::Noise n(s.seed ^ 0x3b1du);
  const int edge = s.top;
  for (int x = 0; x < W; ++x) {
    const float ragged = float(y0) - 3.0f * n.fbm(float(x) / 6.0f, 0.5f, 3);
    for (int y = std::max(0, int(ragged) - 1); y < edge; ++y) {
      const float a = clamp01(float(y) + 1.0f - ragged);
      const float g = n.fbm(float(x) / 9.0f, float(y) / 2.5f, 3);
      const float down = clamp01((float(y) - ragged) / std::max(1.0f, float(edge) - ragged));
      Col c = mix(grass_dark, grass_light, clamp01(g * 1.2f - down * 0.4f));
      // The earth lip at the water, with the grass hanging over it.
      const float lip = float(edge - y);
      const float lip_h = 2.0f + 2.5f * n.value(float(x) / 11.0f, 3.3f);
      if (lip < lip_h) c = mix(rgb(0.20f, 0.15f, 0.10f), rgb(0.34f, 0.26f, 0.17f), g);
      set_ground(cv, sky, x, y, c, a);
    }
  }
}

// Tufts of sedge and rush along the water's edge of the far bank.
void edge_tufts(paint::Canvas& cv, SkyMask& sky, const Scene& s, Rng& rng, int count, float height) {
  for (int k = 0; k < count; ++k) {
    const float x = rng.range(0, float(W)), y = float(s.top) - rng.range(0.5f, 2.5f);
    const int blades = 4 + int(rng.next() % 5);
    const Col base = mix(rgb(0.22f, 0.34f, 0.12f), rgb(0.48f, 0.52f, 0.24f), rng.unit());
    for (int b = 0; b < blades; ++b) {
      const float h = height * rng.range(0.5f, 1.0f), lean = rng.range(-0.5f, 0.5f);
      const float shade = rng.range(0.8f, 1.2f);  // drawn before the foot's offset
      paint::stroke(cv, x + rng.range(-2, 2), y, x + lean * h, y - h, 1.3f, 0.3f, paint::scale(base, shade));
    }
    for (int yy = int(y - height); yy <= int(y); ++yy)
      for (int xx = int(x - height); xx <= int(x + height); ++xx)
        if (xx >= 0 && xx < W && yy >= 0 && yy < s.top) sky[size_t(yy) * W + size_t(xx)] = 0;
  }
}

// A band of far country: hazy hills or woods along the skyline row.
void far_skyline(paint::Canvas& cv, SkyMask& sky, const Scene& s, int skyline, float height, Col colour) {
  paint::Noise n(s.seed ^ 0x4411u);
  for (int x = 0; x < W; ++x) {
    const float top = float(skyline) - height * (0.4f + 0.6f * n.fbm(float(x) / 70.0f, 0.3f, 4)) -
                      height * 0.25f * n.fbm(float(x) / 9.0f, 2.1f, 2);
    for (int y = std::max(0, int(top)); y <= skyline + 2 && y < s.top; ++y) {
      const float a = clamp01(float(y) + 1.0f - top);
      const float v = n.fbm(float(x) / 5.0f, float(y) / 4.0f, 3);
      set_ground(cv, sky, x, y, paint::scale(colour, 0.92f + 0.16f * v), a);
    }
  }
}

// The dark inside of a wood between its canopy and the ground: shadowed leaves and
// stems, so that no sky shows under the trees of a wooded shore.
void wood_mass(paint::Canvas& cv, SkyMask& sky, const Scene& s, float ground, float height, Col leaf, float haze) {
  paint::Noise n(s.seed ^ 0x3d0du);
  const Col haze_col = haze_of(s, ground - height);
  for (int x = 0; x < W; ++x) {
    const float top = ground - height * (0.55f + 0.45f * n.fbm(float(x) / 30.0f, 0.4f, 4));
    for (int y = std::max(0, int(top)); y < int(ground) + 1 && y < s.top; ++y) {
      const float a = clamp01(float(y) + 1.0f - top);
      const float leafy = n.fbm(float(x) / 2.5f, float(y) / 2.2f, 3);
      const float down = clamp01((float(y) - top) / height);
      Col c = paint::scale(leaf, 0.55f + 0.6f * leafy - 0.35f * down);
      if (n.value(float(x) / 1.6f, float(y) / 30.0f) > 0.86f) c = paint::scale(rgb(0.20f, 0.17f, 0.14f), 0.8f);
      set_ground(cv, sky, x, y, mix(c, haze_col, haze), a);
    }
  }
}

void paint_lake_bank(paint::Canvas& cv, SkyMask& sky, const Scene& s) {
  Rng rng(s.seed ^ 0xfa4bu);
  const float edge = float(s.top);
  const float bank = edge - std::max(4.0f, edge / 20.0f);
  far_skyline(cv, sky, s, int(bank - edge * 0.28f), edge * 0.12f, mix(haze_of(s, bank), rgb(0.38f, 0.50f, 0.46f), 0.45f));
  // The hazy wood behind the shore, closed underneath.
  tree_line(cv, sky, s, rng, bank - edge * 0.10f, edge * 0.08f, edge * 0.30f, edge * 0.50f, 8, 15, 0.40f,
            {{TreeKind::Round, 3}, {TreeKind::Conifer, 1}, {TreeKind::Tall, 1}});
  wood_mass(cv, sky, s, bank, edge * 0.30f, rgb(0.17f, 0.28f, 0.13f), 0.28f);
  // The shore's own trees, in two ranks.
  const std::vector<std::pair<TreeKind, float>> kinds = {{TreeKind::Round, 3}, {TreeKind::Tall, 2},
                                                         {TreeKind::Weeping, 1.3f}, {TreeKind::Birch, 1.4f},
                                                         {TreeKind::Conifer, 0.7f}};
  tree_line(cv, sky, s, rng, bank - 3, 4, edge * 0.45f, edge * 0.70f, 40, 80, 0.16f, kinds);
  tree_line(cv, sky, s, rng, bank + 1, 3, edge * 0.55f, edge * 0.92f, 45, 95, 0.04f, kinds);
  bank_margin(cv, sky, s, int(bank) - 1, rgb(0.18f, 0.30f, 0.09f), rgb(0.40f, 0.52f, 0.20f));
  // Shrubs at the trees' feet, then sedge at the water.
  tree_line(cv, sky, s, rng, bank + 2, 2, edge * 0.10f, edge * 0.30f, 30, 110, 0.0f, {{TreeKind::Bush, 1}});
  edge_tufts(cv, sky, s, rng, 40, edge * 0.07f);
}

// Fields in perspective between the skyline and row y1: strips of grass, crops and
// plough, thinner far off, with hedge lines between them.
void fields(paint::Canvas& cv, SkyMask& sky, const Scene& s, Rng& rng, int y0, int y1) {
  paint::Noise n(s.seed ^ 0x5e1du);
  struct Strip {
    float y;  // where it starts
    Col colour;
    float rows;  // crop rows across it (0 none)
  };
  std::vector<Strip> strips;
  const Col kinds[] = {rgb(0.46f, 0.58f, 0.26f), rgb(0.70f, 0.64f, 0.34f), rgb(0.40f, 0.52f, 0.22f),
                       rgb(0.52f, 0.42f, 0.28f), rgb(0.56f, 0.62f, 0.30f)};
  float y = float(y0);
  float step = 3.0f;
  while (y < float(y1)) {
    strips.push_back({y, kinds[rng.next() % 5], rng.unit() < 0.5f ? rng.range(0.8f, 1.6f) : 0.0f});
    y += step;
    step *= rng.range(1.5f, 2.1f);
  }
  for (int py = y0; py < y1; ++py)
    for (int x = 0; x < W; ++x) {
      // Field boundaries wander a little and slope, as fields do.
      const float fy = float(py) + (n.fbm(float(x) / 120.0f, 0.7f, 3) - 0.5f) * 6.0f + float(x - W / 2) * 0.01f;
      size_t k = 0;
      while (k + 1 < strips.size() && fy >= strips[k + 1].y) ++k;
      const Strip& st = strips[k];
      const float far = clamp01(float(y1 - py) / float(std::max(1, y1 - y0)));
      Col c = paint::scale(st.colour, 0.92f + 0.14f * n.fbm(float(x) / 30.0f, float(py) / 4.0f, 3));
      if (st.rows > 0) c = paint::scale(c, 0.94f + 0.06f * std::sin(float(x) / (st.rows + 3 * (1 - far))));
      // A hedge line along the strip's start.
      const float into = fy - st.y;
      if (k > 0 && into < 1.2f + (1 - far) * 1.5f) c = mix(rgb(0.16f, 0.26f, 0.10f), c, clamp01(into * 0.5f));
      c = mix(c, haze_of(s, float(py)), 0.55f * far * far + 0.1f);
      set_ground(cv, sky, x, py, c);
    }
}

void hedge(paint::Canvas& cv, SkyMask& sky, const Scene& s, float base, float height) {
  paint::Noise n(s.seed ^ 0x4ed9u);
  for (int x = 0; x < W; ++x) {
    const float top = base - height * (0.85f + 0.25f * n.fbm(float(x) / 26.0f, 0.5f, 3)) +
                      2.0f * (n.fbm(float(x) / 3.0f, 4.4f, 2) - 0.5f);
    for (int y = std::max(0, int(top)); y < int(base) + 1; ++y) {
      const float a = clamp01(float(y) + 1.0f - top);
      const float leaf = n.fbm(float(x) / 2.0f, float(y) / 1.8f, 3);
      const float depth_in = clamp01((float(y) - top) / height);
      float lit = 0.75f - depth_in * 0.7f + (leaf - 0.5f) * 0.9f + 0.1f * s.sun * (float(x) / W - 0.5f);
      const Col c = lit < 0.5f ? mix(rgb(0.05f, 0.11f, 0.05f), rgb(0.18f, 0.32f, 0.10f), clamp01(lit * 2))
                               : mix(rgb(0.18f, 0.32f, 0.10f), rgb(0.44f, 0.58f, 0.22f), clamp01(lit * 2 - 1));
      set_ground(cv, sky, x, y, c, a);
    }
  }
}

void paint_canal_bank(paint::Canvas& cv, SkyMask& sky, const Scene& s) {
  Rng rng(s.seed ^ 0xfa4bu);
  const float edge = float(s.top);
  const float coping = std::max(3.0f, edge / 40.0f);
  const float path_h = std::max(5.0f, edge / 14.0f);
  const float hedge_base = edge - coping - path_h;
  const int skyline = int(hedge_base - edge * 0.42f);
  far_skyline(cv, sky, s, skyline, edge * 0.10f, mix(haze_of(s, float(skyline)), rgb(0.44f, 0.52f, 0.50f), 0.35f));
  tree_line(cv, sky, s, rng, float(skyline) + 1, 2, edge * 0.06f, edge * 0.11f, 6, 30, 0.45f,
            {{TreeKind::Round, 3}, {TreeKind::Tall, 1}});
  fields(cv, sky, s, rng, skyline + 1, int(hedge_base));
  // Hedgerow trees standing in the hedge, then the hedge.
  std::vector<std::pair<TreeKind, float>> kinds = {{TreeKind::Round, 3}, {TreeKind::Tall, 1}, {TreeKind::Weeping, 1}};
  TreeKind previous = TreeKind::Bush;
  for (float x = rng.range(20, 160); x < float(W) + 40; x += rng.range(150, 300)) {
    Tree t;
    t.kind = pick_kind(rng, kinds, previous);
    previous = t.kind;
    t.height = edge * rng.range(0.55f, 0.8f) * (t.kind == TreeKind::Tall ? 1.15f : 1.0f);
    t.width = width_for(t.kind, t.height, rng);
    t.x = x;
    t.base = hedge_base - 2;
    t.leaf = leaf_colour(t.kind, rng.unit());
    t.haze = 0.06f;
    t.haze_colour = haze_of(s, t.base - t.height);
    t.seed = rng.next();
    paint_tree(cv, sky, t, s.sun);
  }
  hedge(cv, sky, s, hedge_base, edge * 0.13f);
  // The towpath: a grass verge under the hedge, the worn gravel path, a verge at the edge.
  paint::Noise n(s.seed ^ 0x7a7bu);
  for (int y = int(hedge_base); y < int(edge - coping); ++y)
    for (int x = 0; x < W; ++x) {
      const float f = (float(y) - hedge_base) / path_h;  // 0 at the hedge, 1 at the coping
      const float g = n.fbm(float(x) / 10.0f, float(y) / 1.5f, 3);
      const float verge = 0.22f + 0.1f * n.value(float(x) / 40.0f, 1.0f);
      Col c;
      if (f < verge || f > 0.86f)
        c = mix(rgb(0.26f, 0.38f, 0.14f), rgb(0.46f, 0.56f, 0.24f), g);
      else
        c = mix(rgb(0.52f, 0.46f, 0.36f), rgb(0.70f, 0.64f, 0.52f), g + 0.15f * std::sin(float(x) * 0.05f + f * 9));
      set_ground(cv, sky, x, y, c);
    }
  // Stone coping blocks with their joints, and the wet dark face under them.
  for (int y = int(edge - coping); y < int(edge); ++y)
    for (int x = 0; x < W; ++x) {
      const float g = n.fbm(float(x) / 4.0f, float(y) / 2.0f, 2);
      const int block = int(std::floor((float(x) + 3.0f * float(int(float(x) / 23.0f) % 2)) / 23.0f));
      const bool joint = std::fmod(float(x) + 0.5f, 23.0f) < 1.0f;
      Col c = mix(rgb(0.52f, 0.50f, 0.46f), rgb(0.72f, 0.70f, 0.65f), g);
      c = paint::scale(c, 0.92f + 0.08f * float(block % 3));
      if (joint) c = rgb(0.28f, 0.27f, 0.25f);
      if (float(y) > edge - 1.5f) c = paint::scale(c, 0.55f);
      set_ground(cv, sky, x, y, c);
    }
}

void paint_river_bank(paint::Canvas& cv, SkyMask& sky, const Scene& s) {
  Rng rng(s.seed ^ 0xfa4bu);
  const float edge = float(s.top);
  const float bank = edge - std::max(4.0f, edge / 18.0f);
  const int skyline = int(bank - edge * 0.34f);
  far_skyline(cv, sky, s, skyline, edge * 0.09f, mix(haze_of(s, float(skyline)), rgb(0.40f, 0.52f, 0.44f), 0.4f));
  tree_line(cv, sky, s, rng, float(skyline) + 1, 1, edge * 0.08f, edge * 0.14f, 8, 26, 0.5f,
            {{TreeKind::Round, 2}, {TreeKind::Tall, 1}});
  // The meadow, lighter and hazier far off, buttercups in the near grass.
  paint::Noise n(s.seed ^ 0x3ad0u);
  for (int y = skyline + 1; y < int(bank); ++y)
    for (int x = 0; x < W; ++x) {
      const float far = clamp01((bank - float(y)) / (bank - float(skyline)));
      const float g = n.fbm(float(x) / (80.0f - 60.0f * far), float(y) / 3.0f, 4);
      Col c = mix(rgb(0.30f, 0.46f, 0.16f), rgb(0.52f, 0.64f, 0.26f), g);
      if (n.value(float(x) / 1.3f, float(y) / 1.1f) > 0.93f - 0.05f * (1 - far)) c = rgb(0.92f, 0.84f, 0.22f);
      c = mix(c, haze_of(s, float(y)), 0.5f * far * far);
      set_ground(cv, sky, x, y, c);
    }
  // Tall riverside trees in clumps, meadow between the clumps.
  TreeKind previous = TreeKind::Bush;
  for (float x = rng.range(-30, 60); x < float(W) + 60; x += rng.range(120, 230)) {
    const int in_clump = 2 + int(rng.next() % 3);
    float cx = x;
    for (int k = 0; k < in_clump; ++k) {
      Tree t;
      t.kind = pick_kind(rng, {{TreeKind::Tall, 3}, {TreeKind::Weeping, 2}, {TreeKind::Round, 2}}, previous);
      previous = t.kind;
      const float back = rng.range(0, edge * 0.1f);
      t.base = bank + 1 - back;
      t.height = edge * rng.range(0.62f, 0.95f) * (1 - back / edge) * (t.kind == TreeKind::Tall ? 1.15f : 1.0f);
      t.width = width_for(t.kind, t.height, rng);
      t.x = cx;
      const float shade = rng.range(0.88f, 1.1f);  // drawn first, then the colour's
      t.leaf = paint::scale(leaf_colour(t.kind, rng.unit()), shade);
      t.haze = 0.05f + back / edge;
      t.haze_colour = haze_of(s, t.base - t.height);
      t.seed = rng.next();
      paint_tree(cv, sky, t, s.sun);
      cx += t.width * rng.range(0.45f, 0.8f);
    }
  }
  bank_margin(cv, sky, s, int(bank) - 1, rgb(0.20f, 0.34f, 0.10f), rgb(0.44f, 0.56f, 0.22f));
  edge_tufts(cv, sky, s, rng, 55, edge * 0.09f);
}

}  // namespace

void paint_far_bank(paint::Canvas& cv, const Scene& s, SkyMask& sky) {
  if (s.style == LAKE) paint_lake_bank(cv, sky, s);
  else if (s.style == CANAL) paint_canal_bank(cv, sky, s);
  else paint_river_bank(cv, sky, s);
}

}  // namespace pegpaint

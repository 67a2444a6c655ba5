/*
 * Paints one tree or bush onto a canvas. build turns a Tree into a Shape of tapered limb segments
 * and elliptical leaf clumps, drawing every choice from an Rng seeded with the tree's own seed.
 * paint_tree then scans a box around the tree one pixel at a time: first the limbs are blended,
 * then the clump standing furthest forward gives the leaf shading while coverage is the union of
 * all clumps, and last a weeping curtain may be laid over both. finish hazes the colour, blends it
 * and clears the sky mask under solid cover. leaf_colour gives each kind its own range of greens.
 */
#include "content/venues/peg_trees.h"

#include <algorithm>
#include <cmath>

#include "content/graphics/paint_shapes.h"

namespace pegpaint {

namespace {

using paint::clamp01;
using paint::Col;
using paint::mix;
using paint::rgb;
using paint::Rng;

// An elliptical leaf clump in screen pixels; z picks which clump shows where clumps overlap, and
// shade scales its light.
struct Clump {
  float x, y, rx, ry;
  float z;      // 0 at the back of the crown, 1 at the front
  float shade;  // 1 in the open, less deep in or low under the crown
};

// A trunk or branch from (x0, y0) to (x1, y1), with full width w0 at the first end narrowing to w1
// at the second.
struct Limb {
  float x0, y0, x1, y1, w0, w1;
};

struct Shape {
  std::vector<Clump> clumps;
  std::vector<Limb> limbs;
  // Weeping curtain: strands hang from the crown's underside down to this row.
  bool curtain = false;
  float curtain_cx = 0, curtain_rx = 0, curtain_top = 0, curtain_bottom = 0;
  // Used in paint_tree: the higher it is, the more often back clumps let the sky through near
  // their rims.
  float holes = 0.0f;  // how open the crown is (sky through the leaves)
  Col bark{0.30f, 0.26f, 0.22f};
  bool white_bark = false;
};

// Clumps scattered in an ellipse, more of them toward its rim, the front ones forward.
void heap(Shape& sh, Rng& rng, int n, float cx, float cy, float rx, float ry, float rmin, float rmax, float elong) {
  for (int i = 0; i < n; ++i) {
    const float a = rng.range(0, 6.2831853f);
    // sqrt of a uniform draw spreads centres evenly over the area, capped at 78% of the radii; z =
    // 1 - f therefore puts central clumps in front of rim clumps.
    const float f = std::sqrt(rng.unit()) * 0.78f;
    const float x = cx + std::cos(a) * rx * f, y = cy + std::sin(a) * ry * f;
    const float r = rng.range(rmin, rmax);
    // shade falls with the square of low: 1 at the crown's top, 0.65 at its bottom.
    const float low = clamp01((y - (cy - ry)) / (2 * ry));  // 0 top, 1 bottom of the crown
    sh.clumps.push_back({x, y, r, r * elong, clamp01(1.0f - f + rng.range(-0.2f, 0.2f)), 1.0f - 0.35f * low * low});
  }
}

Shape build(const Tree& t) {
  Shape sh;
  Rng rng(t.seed);
  const float h = t.height, w = t.width;
  // lean is drawn for every kind, Conifer and Bush included, so each kind consumes the same first
  // draw; any added or removed draw changes every shape after it.
  const float lean = rng.range(-0.06f, 0.06f) * h;
  switch (t.kind) {
    case TreeKind::Round: {
      const float cx = t.x + lean, cy = t.base - h * 0.60f;
      sh.limbs.push_back({t.x, t.base, cx, cy + h * 0.1f, w * 0.13f, w * 0.07f});
      for (int k = 0; k < 3; ++k)
        sh.limbs.push_back({cx, cy + h * 0.15f, cx + rng.range(-0.4f, 0.4f) * w, cy - rng.range(0.0f, 0.25f) * h,
                            w * 0.05f, w * 0.02f});
      heap(sh, rng, 11 + int(rng.next() % 6), cx, cy, w * 0.5f, h * 0.40f, w * 0.17f, w * 0.27f, 0.85f);
      sh.holes = 0.25f;
      break;
    }
    case TreeKind::Tall: {
      // A poplar: a close column of small upswept sprays, widest low down, a spire on top.
      const float cx = t.x + lean * 0.5f, cy = t.base - h * 0.55f;
      sh.limbs.push_back({t.x, t.base, cx, cy, w * 0.16f, w * 0.08f});
      const int n = 34 + int(rng.next() % 12);
      for (int i = 0; i < n; ++i) {
        const float v = rng.range(-1, 1);
        // With v = -1 or 1 prof is 0; v = -0.5 (higher on screen) gives about 0.97 and v = 0.5
        // about 0.72, so prof sets both the spread and the size of the sprays.
        const float prof = std::pow(std::max(0.0f, 1 - v * v), 0.6f) * (1.0f - 0.3f * v);
        const float x = cx + rng.range(-0.42f, 0.42f) * w * prof, y = cy + v * h * 0.43f;
        const float r = w * rng.range(0.14f, 0.22f) * (0.6f + 0.4f * prof);
        sh.clumps.push_back({x, y, r, r * 1.5f, clamp01(prof + rng.range(-0.3f, 0.2f)), 1.0f - 0.25f * clamp01(v)});
      }
      sh.holes = 0.1f;
      break;
    }
    case TreeKind::Weeping: {
      const float cx = t.x + lean, cy = t.base - h * 0.66f;
      sh.limbs.push_back({t.x, t.base, cx, cy + h * 0.1f, w * 0.12f, w * 0.06f});
      heap(sh, rng, 9 + int(rng.next() % 4), cx, cy, w * 0.46f, h * 0.26f, w * 0.15f, w * 0.24f, 0.8f);
      sh.curtain = true;
      sh.curtain_cx = cx;
      sh.curtain_rx = w * 0.52f;
      sh.curtain_top = cy;
      // rng.range runs only when the tree has no curtain_bottom of its own, so setting one shifts
      // every later draw (sprays, must_cover).
      sh.curtain_bottom = t.curtain_bottom > 0 ? t.curtain_bottom : t.base - h * rng.range(0.02f, 0.10f);
      sh.holes = 0.15f;
      break;
    }
    case TreeKind::Conifer: {
      const float cx = t.x;
      sh.limbs.push_back({t.x, t.base, cx, t.base - h * 0.9f, w * 0.09f, w * 0.03f});
      const int tiers = 7 + int(rng.next() % 3);
      for (int i = 0; i < tiers; ++i) {
        const float f = float(i) / float(tiers);  // 0 bottom, 1 top
        const float y = t.base - h * (0.12f + 0.82f * f);
        // Tiers shrink toward the top: f runs from 0 to (tiers-1)/tiers, and half falls to 10% of
        // the half-width at f = 1.
        const float half = w * 0.5f * (1.0f - f * 0.9f);
        for (int k = -1; k <= 1; ++k) {
          const float r = half * 0.55f;
          // The middle clump of each tier gets z 0.8 + 0.2f and the side clumps 0.4 + 0.2f, so the
          // centre overlaps the sides.
          sh.clumps.push_back({cx + float(k) * half * 0.45f + rng.range(-2, 2), y, r, r * 0.55f,
                               clamp01(0.8f - std::fabs(float(k)) * 0.4f + f * 0.2f), 0.7f + 0.3f * f});
        }
      }
      sh.holes = 0.05f;
      break;
    }
    case TreeKind::Birch: {
      const float cx = t.x + lean * 1.5f, cy = t.base - h * 0.62f;
      sh.limbs.push_back({t.x, t.base, cx, cy - h * 0.2f, w * 0.08f, w * 0.04f});
      sh.limbs.push_back({cx, cy, cx + rng.range(-0.35f, 0.35f) * w, cy - h * 0.2f, w * 0.04f, w * 0.015f});
      heap(sh, rng, 10 + int(rng.next() % 5), cx, cy, w * 0.44f, h * 0.36f, w * 0.12f, w * 0.19f, 1.1f);
      sh.holes = 0.45f;
      sh.white_bark = true;
      break;
    }
    case TreeKind::Bush: {
      const float cx = t.x, cy = t.base - h * 0.45f;
      heap(sh, rng, 6 + int(rng.next() % 4), cx, cy, w * 0.5f, h * 0.42f, h * 0.32f, h * 0.48f, 0.85f);
      // A bush clump's centre is held at least 0.6 ry above the base so that the foliage does not
      // sink far below the ground line.
      for (Clump& c : sh.clumps) c.y = std::min(c.y, t.base - c.ry * 0.6f);
      sh.holes = 0.05f;
      break;
    }
  }
  for (const auto& [px, py] : t.sprays) {
    const float r = std::max(2.5f, w * rng.range(0.025f, 0.04f));
    // Centred 2r above the point and 2.4 to 3.4 r tall, the spray hangs down past the point it is
    // anchored to.
    sh.clumps.push_back({px, py - r * 2.0f, r, r * rng.range(2.4f, 3.4f), rng.range(0.1f, 0.5f), 0.65f});
  }
  // Sprays of leaves over the points the crown must cover and does not.
  for (const auto& [px, py] : t.must_cover) {
    bool covered = false;
    // Clumps added for earlier points count too, so points close together share one spray; 0.72
    // sits inside the smallest ragged edge paint_tree draws.
    for (const Clump& c : sh.clumps)
      if (std::hypot((px - c.x) / c.rx, (py - c.y) / c.ry) < 0.72f) covered = true;
    if (covered) continue;
    if (t.kind == TreeKind::Weeping) {  // a hanging spray, long and narrow
      const float r = std::max(3.0f, w * rng.range(0.03f, 0.045f));
      sh.clumps.push_back({px + rng.range(-0.3f, 0.3f) * r, py - r * rng.range(0.4f, 1.4f), r, r * 2.8f,
                           rng.range(0.2f, 0.6f), 0.7f});
      continue;
    }
    const float r = std::max(3.5f, w * rng.range(0.05f, 0.08f));
    sh.clumps.push_back({px + rng.range(-0.25f, 0.25f) * r, py + rng.range(-0.2f, 0.1f) * r, r, r * 0.9f,
                         rng.range(0.3f, 0.7f), 0.75f});
  }
  return sh;
}

}  // namespace

Col leaf_colour(TreeKind kind, float v) {
  switch (kind) {
    case TreeKind::Round: return mix(rgb(0.22f, 0.38f, 0.12f), rgb(0.30f, 0.44f, 0.14f), v);
    case TreeKind::Tall: return mix(rgb(0.20f, 0.36f, 0.14f), rgb(0.28f, 0.42f, 0.10f), v);
    case TreeKind::Weeping: return mix(rgb(0.40f, 0.50f, 0.20f), rgb(0.46f, 0.54f, 0.26f), v);
    case TreeKind::Conifer: return mix(rgb(0.10f, 0.24f, 0.16f), rgb(0.14f, 0.28f, 0.16f), v);
    case TreeKind::Birch: return mix(rgb(0.40f, 0.52f, 0.18f), rgb(0.48f, 0.56f, 0.20f), v);
    case TreeKind::Bush: return mix(rgb(0.18f, 0.32f, 0.10f), rgb(0.26f, 0.40f, 0.12f), v);
  }
  // Reached only by a TreeKind value outside the listed ones.
  return rgb(0.25f, 0.4f, 0.15f);
}

void paint_tree(paint::Canvas& cv, std::vector<uint8_t>& sky, const Tree& t, float sun) {
  const Shape sh = build(t);
  paint::Noise leaves(t.seed ^ 0x1eafu);
  // The box the tree may touch.
  float bx0 = t.x - t.width, bx1 = t.x + t.width, by0 = t.base - t.height * 1.05f, by1 = t.base + 1;
  // Clumps can reach past the width/height box, and the 1.2 margin leaves room for their ragged
  // edges.
  for (const Clump& c : sh.clumps) {
    bx0 = std::min(bx0, c.x - c.rx * 1.2f);
    bx1 = std::max(bx1, c.x + c.rx * 1.2f);
    by0 = std::min(by0, c.y - c.ry * 1.2f);
    by1 = std::max(by1, c.y + c.ry * 1.2f);
  }
  // Twelve extra rows leave room for the ragged hem the curtain drawing adds below curtain_bottom.
  if (sh.curtain) by1 = std::max(by1, sh.curtain_bottom + 12);
  const int x0 = std::max(0, int(bx0) - 1), x1 = std::min(cv.w - 1, int(bx1) + 1);
  const int y0 = std::max(0, int(by0) - 1), y1 = std::min(cv.h - 1, int(by1));
  // Light from the sun's side, from above and a little from in front.
  const float lx = 0.62f * sun, ly = -0.58f, lz = 0.53f;
  // The light vector above has length about 1 (0.62² + 0.58² + 0.53² ≈ 1.00); negative ly points
  // up the screen.
  const Col dark = mix(paint::scale(t.leaf, 0.30f), rgb(0.04f, 0.08f, 0.10f), 0.35f);
  const Col light = mix(paint::scale(t.leaf, 1.65f), rgb(0.80f, 0.82f, 0.40f), 0.18f);
  auto leaf_ramp = [&](float lit) {
    lit = clamp01(lit);
    // lit 0 gives dark, 0.5 the tree's own leaf colour, 1 light; 0.75, say, is halfway from leaf
    // to light.
    return lit < 0.5f ? mix(dark, t.leaf, lit * 2) : mix(t.leaf, light, (lit - 0.5f) * 2);
  };
  auto finish = [&](int x, int y, Col c, float cover) {
    c = mix(c, t.haze_colour, t.haze);
    paint::blend(cv, x, y, c, cover);
    // The sky mask is cleared only under mostly solid cover, and only where the index falls inside
    // sky, which may be smaller than the canvas.
    if (cover > 0.5f && size_t(y) * size_t(cv.w) + size_t(x) < sky.size()) sky[size_t(y) * size_t(cv.w) + size_t(x)] = 0;
  };
  // A 40 pixel wide tree gives 0.67 and one of 120 or more gives 1.3: leaf texture grows with the
  // tree within those bounds.
  const float leaf_size = std::clamp(t.width / 60.0f, 0.6f, 1.3f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // Trunk and limbs, lit on the sun's side.
      for (const Limb& l : sh.limbs) {
        float along = 0;
        const float dist = paint::segment_distance(px, py, l.x0, l.y0, l.x1, l.y1, &along);
        const float half = (l.w0 + (l.w1 - l.w0) * along) / 2;
        // A one pixel soft edge: cover is 1 a pixel inside the half-width and 0 half a pixel
        // beyond it.
        const float cover = clamp01(half + 0.5f - dist);
        if (cover <= 0) continue;
        // Which side of the limb: -1 .. 1 across it.
        const float side = std::clamp(((px - (l.x0 + (l.x1 - l.x0) * along)) / std::max(0.8f, half)) * sun, -1.0f, 1.0f);
        Col bark = sh.white_bark ? rgb(0.86f, 0.85f, 0.80f) : sh.bark;
        if (sh.white_bark && leaves.value(px / 2.0f, py / 3.0f) < 0.3f) bark = rgb(0.16f, 0.15f, 0.14f);
        // side is the offset from the limb's centre line in half-widths, signed toward the sun, so
        // brightness runs from 0.65 on the shaded side to 1.1 on the lit side. Each limb blends
        // separately, so crossings draw twice.
        finish(x, y, paint::scale(bark, 0.65f + 0.45f * (side * 0.5f + 0.5f)), cover);
      }
      // The frontmost clump under the pixel.
      const float edge_noise = leaves.fbm(px / (2.0f * leaf_size), py / (1.8f * leaf_size), 3);
      // edge_noise is shared by all clumps at this pixel, so the ragged edges of overlapping
      // clumps line up.
      const Clump* best = nullptr;
      float best_z = -1, best_d = 0, best_rag = 1, union_cover = 0;
      for (const Clump& c : sh.clumps) {
        const float u = (px - c.x) / c.rx, v = (py - c.y) / c.ry;
        const float d = std::sqrt(u * u + v * v);
        const float rag = 0.80f + 0.36f * edge_noise;
        if (d >= rag + 0.15f) continue;
        // Example: rx = ry = 10, rag 0.98, d 0.95 gives 0.03 × 10 × 0.9 + 0.5 = 0.77.
        union_cover = std::max(union_cover, clamp01((rag - d) * std::min(c.rx, c.ry) * 0.9f + 0.5f));
        // The dome term adds up to 0.45 at a clump's centre, so a clump's bulging middle can stand
        // before a neighbour whose z is higher; with equal zf the earlier clump is kept.
        const float zf = c.z + std::sqrt(std::max(0.0f, 1 - (d / rag) * (d / rag))) * 0.45f;
        if (zf > best_z) {
          best_z = zf;
          best = &c;
          best_d = d;
          best_rag = rag;
        }
      }
      float cover = 0;
      Col col;
      if (best) {
        const Clump& c = *best;
        cover = union_cover;
        const float u = (px - c.x) / (c.rx * best_rag), v = (py - c.y) / (c.ry * best_rag);
        const float nz = std::sqrt(std::max(0.0f, 1 - u * u - v * v));
        // u and v are scaled by the ragged radius, so (u, v, nz) is the normal of a unit sphere at
        // the clump's edge.
        const float lambert = std::max(0.0f, u * lx + v * ly + nz * lz);
        // Sprays of leaves within the clump, each lit on its own top, and single leaves.
        const float spray = leaves.fbm(px / (4.5f * leaf_size) + 7.7f, py / (4.0f * leaf_size), 2);
        const float tex = leaves.fbm(px / (1.3f * leaf_size), py / (1.2f * leaf_size), 2);
        // Example: lambert 0.5, shade 1, z 1 gives 0.56 before the spray and texture terms.
        float lit = (0.10f + 0.92f * lambert) * c.shade * (0.60f + 0.40f * c.z) + (spray - 0.5f) * 0.9f +
                    (tex - 0.5f) * 0.75f;
        // Open crowns let the sky through between leaves near their rims.
        if (sh.holes > 0 && tex < 0.12f + sh.holes * 0.2f && best_d / best_rag > 0.8f - sh.holes * 0.3f &&
            c.z < 0.5f)
          cover *= 0.0f;
        // The hole test above zeroes cover only on back clumps (z < 0.5) near their rim; for a
        // birch (holes 0.45) that means tex below 0.21 and d/rag above 0.665.
        col = leaf_ramp(lit);
      }
      // A weeping curtain: thin strands hanging from under the crown, longest mid-crown,
      // in the crown's shade on the inside.
      if (sh.curtain) {
        const float u = (px - sh.curtain_cx) / sh.curtain_rx;
        if (std::fabs(u) < 1 && py > sh.curtain_top) {
          // The hem follows an ellipse: curtain_bottom at the middle (u = 0), rising to
          // curtain_top at the sides.
          const float hang = sh.curtain_top + (sh.curtain_bottom - sh.curtain_top) * std::sqrt(1 - u * u);
          const float ragged = hang + (leaves.value(px / 2.0f, 5.0f) - 0.5f) * 18.0f * (1 - std::fabs(u));
          if (py < ragged) {
            // tip runs from 0 under the crown to 1 at the strand's end; raising the thresholds
            // with it thins the strands toward their ends.
            const float tip = (py - sh.curtain_top) / std::max(1.0f, ragged - sh.curtain_top);
            // Sampling y at 1/40 scale stretches the noise into long vertical strands, and the
            // u-dependent term slants them outward.
            const float strand = leaves.value(px / 1.15f + py * 0.02f * u, py / 40.0f);
            const float leafy = leaves.value(px / 1.5f, py / 1.3f);
            const float s = paint::smooth(0.40f + 0.25f * tip, 0.52f + 0.25f * tip, strand) *
                            (0.55f + 0.45f * paint::smooth(0.2f, 0.5f, leafy));
            // Strands show only where they are denser than 0.9 of the crown's cover, so solid
            // foliage stays in front.
            if (s > cover * 0.9f) {
              const float lit = 0.22f + 0.45f * clamp01(u * sun * 0.6f + 0.5f) * (1 - 0.5f * tip) +
                                (leafy - 0.5f) * 0.5f - 0.25f * (1 - std::fabs(u));
              col = cover > 0 ? mix(col, leaf_ramp(lit), s) : leaf_ramp(lit);
              cover = std::max(cover, s);
            }
          }
        }
      }
      // Pixels left with no cover are not touched, so the sky or anything already painted shows
      // through holes.
      if (cover > 0) finish(x, y, col, cover);
    }
}

}  // namespace pegpaint

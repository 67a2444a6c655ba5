// What the painters of the water's features share: the cells of an area, beds that
// lie under or on the water with outlines of their own, and rings on the water.
// Each feature covers every one of its cells (the centre of each cell shows the
// feature), but its outline is its own and reaches at most a cell or two past them.
#pragma once

#include <algorithm>
#include <cmath>

#include "content/graphics/paint_shapes.h"
#include "content/venues/peg_painter.h"

namespace pegpaint {

constexpr float kCellCentre = 2.5f;

inline paint::RowClip water_clip(const Scene& s) { return {s.top, s.bottom}; }

// The centre of every cell of an area that lies in the water.
template <typename F>
void each_cell_centre(const Scene& s, const content::PegArea& a, F f) {
  for (int c = a.rect.c0; c <= a.rect.c1; ++c)
    for (int r = std::max(a.rect.r0, s.d.land_top); r <= std::min(a.rect.r1, s.d.land_bottom - 1); ++r)
      f(float(c * 5) + kCellCentre, float(r * 5) + kCellCentre);
}

// A bed seen in or on the water over an area. It grows in dense patches whose outlines
// are their own (noise-shaped, wandering from well inside the area's cells to a little
// beyond them, ragged at their edges); between the patches and out to its edge the bed
// is sparse: the water only takes on its hue (`tint`), not its darkness or lightness,
// so that no edge of the area's rectangle shows, yet every cell of it is in the bed's
// colours. colour(x, y, density) gives the dense bed's colour, opacity its strength
// over the water; `reach` is how far (at the near edge; less far off) the bed may stray
// past its cells.
template <typename F>
void bed_patch(paint::Canvas& cv, const Scene& s, Surface& surface, const PixelRect& r, uint32_t seed, float reach,
               float opacity, paint::Col tint, F colour) {
  paint::Noise n(seed);
  const int margin = int(std::ceil(reach)) + 2;
  const float tint_grey = 0.2126f * tint.r + 0.7152f * tint.g + 0.0722f * tint.b;
  const paint::Col hue = {tint.r - tint_grey, tint.g - tint_grey, tint.b - tint_grey};
  for (int y = std::max(s.top, r.y0 - margin); y < std::min(s.bottom, r.y1 + margin); ++y) {
    const float sc = s.scale(float(y));
    const float py = float(y) + 0.5f;
    for (int x = std::max(0, r.x0 - margin); x < std::min(W, r.x1 + margin); ++x) {
      const float px = float(x) + 0.5f;
      const float sd = r.inside(px, py);
      const float shape = n.fbm(px / (8.0f + 22.0f * sc), py / (4.0f + 10.0f * sc), 4);
      // The patches' edge wanders from well inside the cells to a little beyond them.
      const float wander = std::clamp((shape - 0.5f) * 4.0f, -1.0f, 1.0f);
      const float edge = wander > 0 ? wander * (6.0f + 26.0f * sc) : wander * (1.5f + reach * 0.7f * sc);
      const float ragged = (n.value(px / (2.0f + 3.0f * sc), py / (1.5f + 2.0f * sc)) - 0.5f) * (2.0f + 5.0f * sc);
      const float soft = 1.5f + 2.5f * sc;
      const float patches =
          paint::smooth(0.42f, 0.52f, n.fbm(px / (24.0f + 50.0f * sc) + 5.3f, py / (8.0f + 22.0f * sc), 3));
      const float heart = paint::smooth(-soft, soft, sd + ragged - edge) * patches;
      // The sparse bed: on every cell, thinning out a little beyond them.
      const float sparse = sd >= 0 ? 1.0f : paint::smooth(-(1.0f + (reach - 1.0f) * sc) * shape - 0.5f, 0.0f, sd + ragged);
      const size_t i = size_t(y) * W + size_t(x);
      if (sparse > 0) cv.px[i] = paint::add(cv.px[i], paint::scale(hue, 0.17f * sparse));
      if (heart <= 0) continue;
      paint::blend(cv, x, y, colour(x, y, heart), heart * opacity);
      // What lies near the surface stills its ripples and takes the shine off it.
      surface.mirror[i] *= 1.0f - 0.45f * heart;
      surface.light[i] *= 1.0f - 0.8f * heart;
      surface.mirrored[i] = paint::add(surface.mirrored[i], paint::scale(hue, 0.3f * heart));
    }
  }
}

// The nearest and second nearest of jittered points on a unit grid, and the nearest
// one's own random tone: a field of stones.
struct Cobble {
  float f1, f2, tone, dx, dy;
};

inline Cobble cobble(const paint::Noise& n, float x, float y) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  Cobble c{9, 9, 0, 0, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const float px = float(ix + i) + 0.15f + 0.7f * n.lattice(ix + i, iy + j, 0, 0);
      const float py = float(iy + j) + 0.15f + 0.7f * n.lattice(ix + i + 101, iy + j, 0, 0);
      const float dx = x - px, dy = y - py, d = std::sqrt(dx * dx + dy * dy);
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.tone = n.lattice(ix + i, iy + j + 57, 0, 0);
        c.dx = dx;
        c.dy = dy;
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

// Thin light rings spreading on the water round something standing in it.
void rings(paint::Canvas& cv, const Scene& s, float cx, float cy, float r);

// The painters of each kind, under the water (into the water's body, before its surface
// is laid over) and standing in or lying on it (after).
void paint_weed(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a);
void paint_lilies(paint::Canvas& cv, const Scene& s, const content::PegArea& a);
void paint_reeds(paint::Canvas& cv, const Scene& s, const content::PegArea& a);
void sunken_wood(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a);
void paint_snag(paint::Canvas& cv, const Scene& s, const content::PegArea& a);
void paint_roots(paint::Canvas& cv, const Scene& s, const content::PegArea& a);
void stony_bed(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a);
void paint_rocks(paint::Canvas& cv, const Scene& s, const content::PegArea& a);
void overhang_shade(paint::Canvas& cv, const Scene& s, Surface& surface, const content::PegArea& a);
void paint_overhang(paint::Canvas& cv, const Scene& s, const content::PegArea& a, SkyMask& sky);

}  // namespace pegpaint

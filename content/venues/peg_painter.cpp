#include "content/venues/peg_painter.h"

#include <algorithm>

#include "content/graphics/paint_shapes.h"
#include "content/venues/peg_feature_colours.h"
#include "world/pegmap.h"

namespace pegpaint {

namespace {

// A feature's own colour, for a touch of it where its cell would not show it.
paint::Col touch_colour(int feature) {
  switch (feature) {
    case 2: return paint::rgb(0.20f, 0.38f, 0.09f);   // a sprig of weed
    case 9: return paint::rgb(0.28f, 0.50f, 0.13f);   // the edge of a pad
    case 3: return paint::rgb(0.44f, 0.52f, 0.18f);   // a blade of reed
    case 6: return paint::rgb(0.26f, 0.44f, 0.12f);   // a hanging leaf
    case 10: return paint::rgb(0.46f, 0.28f, 0.14f);  // a root
    case 11: return paint::rgb(0.42f, 0.34f, 0.24f);  // a twig
    default: return paint::rgb(0.56f, 0.54f, 0.50f);  // a stone
  }
}

bool is_bed(const Scene& s, int feature) { return std::find(s.d.beds.begin(), s.d.beds.end(), feature) != s.d.beds.end(); }

// Every feature cell of the map shows one of its features at its centre: where the
// painting left one that does not (a sparse bed faint under a strong reflection, a
// cell's centre between two pads), that pixel takes on a touch of the feature's colour.
void show_every_feature_cell(paint::Canvas& cv, const paint::Canvas& without, const Scene& s) {
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = s.d.land_top; r < s.d.land_bottom; ++r) {
      const uint8_t* cell = &s.map[size_t(c * PEGMAP_ROWS + r) * 4];
      if (cell[3] == 0) continue;
      const unsigned bits = unsigned(cell[0]) | unsigned(cell[1] & 0x0F) << 8;
      int first = -1;
      bool shown = false;
      const int x = c * 5 + 2, y = r * 5 + 2;
      for (int f : kShownFeatures) {
        if (!(bits >> f & 1) || is_bed(s, f)) continue;
        if (first < 0) first = f;
        shown = shown || shows_feature(f, cv.quantised(x, y), without.quantised(x, y));
      }
      // Nudged toward the feature's colour, no further than it takes.
      for (float a = 0.1f; first >= 0 && !shown && a <= 1.0f; a += 0.1f) {
        cv.at(x, y) = paint::mix(without.px[size_t(y) * W + size_t(x)], touch_colour(first), a);
        shown = shows_feature(first, cv.quantised(x, y), without.quantised(x, y));
      }
    }
}

}  // namespace

paint::Canvas paint_peg(const content::PegDescription& d, const std::string& name, paint::Canvas* without_features) {
  const Scene s = make_scene(d, name);
  paint::Canvas cv(W, H, paint::rgb(0, 0, 0));
  SkyMask sky(size_t(W) * H, 0);
  paint_sky(cv, s, sky);
  paint_far_bank(cv, s, sky);
  Surface surface = water_body(cv, s, sky);
  // The same peg without its features, to hold the features to the map.
  paint::Canvas bare = cv;
  const Surface bare_surface = surface;
  paint_sunken_features(cv, s, surface);
  water_surface(cv, s, surface);
  water_surface(bare, s, bare_surface);
  paint_standing_features(cv, s, sky);
  soften_far_water(cv, s);
  soften_far_water(bare, s);
  paint_near_bank(cv, s);
  paint_near_bank(bare, s);
  show_every_feature_cell(cv, bare, s);
  if (without_features) *without_features = std::move(bare);
  return cv;
}

}  // namespace pegpaint

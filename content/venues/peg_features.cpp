// The features of the water, where the map has them: weed beds, lily pads, reeds,
// snags, roots, stones and trees overhanging the water, each by its own painter
// (content/venues/peg_feature_kit.h), far to near and each kind in its layer.
#include <algorithm>
#include <vector>

#include "content/venues/peg_feature_kit.h"

namespace pegpaint {

namespace {

// The areas in the water, far to near.
std::vector<content::PegArea> areas_in_water(const Scene& s) {
  std::vector<content::PegArea> areas;
  for (const content::PegArea& a : s.d.areas)
    if (area_in_water(s, a)) areas.push_back(a);
  std::stable_sort(areas.begin(), areas.end(),
                   [](const content::PegArea& a, const content::PegArea& b) { return a.rect.r0 < b.rect.r0; });
  return areas;
}

}  // namespace

void paint_sunken_features(paint::Canvas& cv, const Scene& s, Surface& surface) {
  for (const content::PegArea& a : areas_in_water(s)) {
    if (a.feature == F_WEED) paint_weed(cv, s, surface, a);
    if (a.feature == F_ROCK) stony_bed(cv, s, surface, a);
    if (a.feature == F_SNAG || a.feature == F_ROOTS) sunken_wood(cv, s, surface, a);
    if (a.feature == F_OHANG) overhang_shade(cv, s, surface, a);
  }
}

void paint_standing_features(paint::Canvas& cv, const Scene& s, SkyMask& sky) {
  const std::vector<content::PegArea> areas = areas_in_water(s);
  // What lies on the water under what stands in it, under what hangs over it.
  for (int kind : {F_ROCK, F_ROOTS, F_SNAG, F_LILLY, F_REED, F_OHANG})
    for (const content::PegArea& a : areas) {
      if (a.feature != kind) continue;
      if (kind == F_ROCK) paint_rocks(cv, s, a);
      if (kind == F_ROOTS) paint_roots(cv, s, a);
      if (kind == F_SNAG) paint_snag(cv, s, a);
      if (kind == F_LILLY) paint_lilies(cv, s, a);
      if (kind == F_REED) paint_reeds(cv, s, a);
      if (kind == F_OHANG) paint_overhang(cv, s, a, sky);
    }
}

}  // namespace pegpaint

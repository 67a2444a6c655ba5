// What it is for a peg picture to show a feature of its water map at a cell: the cell's
// centre pixel differs from the same peg painted without its features (by 2 or more
// 5-bit steps over the three channels), in the feature's colours. The painter makes sure
// of it (content/venues/peg_painter.cpp); the content tests check it.
#pragma once

#include <cstdlib>

#include "content/graphics/picture_writers.h"

namespace pegpaint {

// The map's feature numbers that the picture shows where the map has them (a feature
// laid over the whole water as its bed shows as the water's bottom instead).
inline constexpr int kShownFeatures[] = {2 /* weed */, 3 /* reeds */, 4 /* stones */, 6 /* overhanging trees */,
                                         9 /* lilies */, 10 /* roots */, 11 /* snags */};

inline int steps_apart(content::RgbPixel a, content::RgbPixel b) {
  return std::abs((a.r >> 3) - (b.r >> 3)) + std::abs((a.g >> 3) - (b.g >> 3)) + std::abs((a.b >> 3) - (b.b >> 3));
}

// In the feature's colours: weed and lily pads green (a flower white or pink, an old pad
// bronze), reeds green or straw, overhanging leaves green (their boughs brown), wood and
// roots warm, stones grey.
inline bool in_feature_colours(int feature, content::RgbPixel p) {
  const int r = p.r, g = p.g, b = p.b;
  switch (feature) {
    case 2: return g >= r && g >= b;
    case 9: return (g >= r && g > b) || (r >= 150 && g >= 150 && b >= 150) || (r > g && r > b + 16);
    case 3: return g >= b + 8 || r >= b + 16;
    case 6: return (g >= b && g + 8 >= r) || r >= b + 8;
    case 10:
    case 11: return r >= b;
    case 4: return std::abs(r - g) <= 24 && std::abs(g - b) <= 32;
    default: return false;
  }
}

inline bool shows_feature(int feature, content::RgbPixel picture, content::RgbPixel without) {
  return steps_apart(picture, without) >= 2 && in_feature_colours(feature, picture);
}

}  // namespace pegpaint

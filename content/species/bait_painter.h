// The baits' pictures for the tackle screen: 28 by 28 at most, on a transparent
// background, each a few recognisable pieces of the bait (grubs, worms, kernels,
// lures, flies).
#pragma once

#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"

namespace species_art {

constexpr int kBaitSize = 28;

struct BaitArt {
  std::string file;  // picture file name in graphics/
  paint::Canvas (*paint)();
};

// In the order of the bait catalogue.
const std::vector<BaitArt>& bait_art();

}  // namespace species_art

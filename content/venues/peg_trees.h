// Trees and bushes for the peg pictures' banks. A crown is a heap of leafy clumps, each
// shaded as a rough ball lit from the sun's side, darker where it lies deep in the crown
// and low under it, with leaf texture and ragged edges; the kinds differ in how the
// clumps are heaped (a round oak, a tall narrow poplar, a weeping willow's curtain, a
// dark conifer's tiers, a birch's light open crown with a white stem, a low bush).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "content/graphics/paint_canvas.h"

namespace pegpaint {

enum class TreeKind { Round, Tall, Weeping, Conifer, Birch, Bush };

struct Tree {
  TreeKind kind = TreeKind::Round;
  float x = 0, base = 0;      // foot of the trunk on the screen
  float height = 60, width = 40;
  paint::Col leaf{0.25f, 0.42f, 0.14f};  // mid-tone of the foliage
  float haze = 0;             // 0 near, toward 1 lost in the distance's haze
  paint::Col haze_colour{0.72f, 0.80f, 0.86f};
  uint32_t seed = 1;
  // Points the foliage must cover (an overhanging tree over its cells of the water):
  // where the crown does not reach one, a spray of leaves is added there.
  std::vector<std::pair<float, float>> must_cover;
  // Sprays hanging at these points whatever the crown covers (a ragged hem).
  std::vector<std::pair<float, float>> sprays;
  // The lowest row of a weeping curtain when it must reach further than the kind's own.
  float curtain_bottom = 0;
};

// Paints a tree with the sun on side `sun` (-1 left, +1 right); clears `sky` (one byte
// a pixel of the canvas, 1 for open sky) where it covers.
void paint_tree(paint::Canvas& cv, std::vector<uint8_t>& sky, const Tree& t, float sun);

// A leaf colour for a tree of the kind: the kinds' own greens, varied by the number.
paint::Col leaf_colour(TreeKind kind, float variety);

}  // namespace pegpaint

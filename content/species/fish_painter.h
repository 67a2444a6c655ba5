// Side views of the game's fish species, painted from a few figures per species: body
// outline, fins, tail, colouring and markings. One description paints both the large
// picture (records book, near-miss notice) and the small one (catch notices), facing
// left on a transparent background.
#pragma once

#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"

namespace species_art {

// A fin along the back or the belly, between two places along the body (0 snout, 1 tail
// root), as tall as `height` times the body depth, its highest point at `peak` of its
// length. `round` > 0 gives a convex edge, < 0 a concave one.
struct Fin {
  float from = 0, to = 0, height = 0, peak = 0.25f, round = 0;
};

enum class Marking { None, Bars, PaleSpots, DarkBlotches, Mottled };

struct FishLook {
  std::string ref;    // lower case: the species file's REF
  float depth;        // greatest body depth / body length
  float peak;         // where along the body it is deepest
  float back;         // share of the depth above the middle line (hump)
  float nose;         // 0.5 a round head, towards 1 a pointed one
  float peduncle;     // depth at the tail root / greatest depth
  float tail_len;     // tail length / body length
  float tail_spread;  // tail half-height / greatest depth
  float fork;         // 0..1 forked, negative rounded
  Fin dorsal, dorsal2, anal, pelvic, pectoral;
  paint::Col back_col, flank_col, belly_col, fin_col, lower_fin_col, iris;
  float eye = 0.11f;     // eye radius / depth
  float eye_at = 0.09f;  // eye centre along the body
  float eye_u = 0.36f;   // and down the body (0 back, 1 belly)
  float mouth = 0.5f;  // 0 top of the head .. 1 underslung
  float scale = 0.1f;  // scale size / depth; 0 for none
  int barbels = 0;
  Marking marking = Marking::None;
  paint::Col mark_col{};
  bool eel = false;  // one fin round the back half, tail to a point
};

const std::vector<FishLook>& fish_looks();

// Darkens the opaque pixels next to the transparent ones, so a picture reads on any ground.
void darken_rim(paint::Canvas& c, float factor);

// Paints the fish as large as fits in width by height (the picture keeps that size).
paint::Canvas paint_fish(const FishLook& look, int width, int height);

}  // namespace species_art

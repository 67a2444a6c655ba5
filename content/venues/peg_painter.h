// The peg painter: a peg's 640 by 480 picture from its description, painted far to
// near in stages over one canvas. The water map made from the same description says
// where the land, the depths, the flow and the features are; the picture shows them
// there (the bite decision reads the map, so the picture must not lie about it).
//
// Stages: the sky with its clouds; the far bank in the water's own style (a mere's
// wooded shore, a canal's fields, hedge and towpath, a river's meadow and tall trees);
// the water through the camera (depth and bed below, the sky and the far bank mirrored
// above, broken by ripples or drawn out along the flow); the features in the water; the
// angler's bank. Painting is deterministic: every random choice is seeded from the
// picture's file name.
#pragma once

#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"
#include "content/venues/peg_description.h"
#include "content/venues/peg_scene.h"

namespace pegpaint {

// One byte a pixel, 1 where the picture above the water shows open sky.
using SkyMask = std::vector<uint8_t>;

// The sky (with its clouds) at column x and row `row`; rows above the picture (negative)
// are higher in the sky, as the water mirrors them.
paint::Col sky_colour(const Scene& s, float x, float row);

void paint_sky(paint::Canvas& cv, const Scene& s, SkyMask& sky);
void paint_far_bank(paint::Canvas& cv, const Scene& s, SkyMask& sky);
// The water in two layers: its body (depth, bed) painted into the canvas, and what its
// surface mirrors kept aside, so that what lies under the water is painted between the
// two and shows through the reflection as it would.
struct Surface {
  std::vector<paint::Col> mirrored;  // what the surface mirrors at each pixel
  std::vector<float> mirror;         // how much it mirrors (0..1)
  std::vector<float> light;          // sun glints and broken white water over all (0..1)
};
Surface water_body(paint::Canvas& cv, const Scene& s, const SkyMask& sky);
void water_surface(paint::Canvas& cv, const Scene& s, const Surface& surface);
// Far off, what is on the water blurs a little from row to row, as it does to the eye
// looking across it: no thin line far off stays hard.
void soften_far_water(paint::Canvas& cv, const Scene& s);

// Features under the water (weed beds, sunken wood, stones), then those standing in or
// lying on it or hanging over it (pads, reeds, branches, roots, overhanging trees).
void paint_sunken_features(paint::Canvas& cv, const Scene& s, Surface& surface);
void paint_standing_features(paint::Canvas& cv, const Scene& s, SkyMask& sky);
void paint_near_bank(paint::Canvas& cv, const Scene& s);

// The whole picture of a peg described by d, painted as the file `name`; with
// `without_features`, also the same peg painted without its features (the tests hold the
// picture to the map by it).
paint::Canvas paint_peg(const content::PegDescription& d, const std::string& name,
                        paint::Canvas* without_features = nullptr);

}  // namespace pegpaint

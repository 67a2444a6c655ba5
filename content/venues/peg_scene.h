// What the peg painter knows of a peg while it paints: the description and its water
// map, the kind of water, where the water lies on the picture, the camera, the sun's
// side, and smooth fields made from the map's cells (depth, flow) so that nothing of the
// 5 by 5 pixel cells shows in the picture.
//
// The camera: the angler's eye stands one "eye height" above the water, looking out
// over it. A point of the water at ground distance d (in eye heights) shows at screen
// row horizon + focal / d; across, one eye height at that row spans (row - horizon)
// pixels. The far edge of the water (row `top`) and the near edge (row `bottom`) fix
// the horizon from how much smaller the far water looks than the near (kFarScale by
// kind of water). Flat things on the water (pads, rings) are foreshortened: a disc
// shows (row - horizon) / focal as tall as it is wide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"
#include "content/venues/peg_description.h"

namespace pegpaint {

constexpr int W = 640, H = 480;
constexpr float kPi = 3.14159265f;

enum Feature { F_SAND = 0, F_WEED = 2, F_REED = 3, F_ROCK = 4, F_OHANG = 6, F_LILLY = 9, F_ROOTS = 10, F_SNAG = 11 };
enum Style { LAKE, CANAL, RIVER };

struct Camera {
  float horizon = 0;  // screen row of the eye's level
  float focal = 554;  // pixels: a 60 degree view across the screen
  float near_row = 0;
  // Eye heights from the eye to the water at screen row y.
  float distance(float y) const;
  // Pixels across per eye height of ground at row y.
  float pixels_per_unit(float y) const;
  // How large things look at row y, 1 at the near edge of the water.
  float scale(float y) const;
  // A flat disc on the water at row y shows this much as tall as it is wide.
  float foreshortening(float y) const;
  // Ground position (across, distance) of screen point (x, y), in eye heights.
  float ground_x(float x, float y) const;
};

struct Scene {
  content::PegDescription d;
  std::string name;  // the picture's file name, the seed of everything random
  Style style = LAKE;
  std::vector<uint8_t> map;
  int top = 0;     // first water pixel row
  int bottom = 0;  // first pixel row of the angler's bank
  uint32_t seed = 1;
  Camera cam;
  float sun = -1;  // the sun's side: -1 left, +1 right

  // Smooth fields over the picture, one value a pixel (0 outside the water).
  std::vector<float> depth;           // inches
  std::vector<float> flow_x, flow_y;  // speed 0..3 along screen x (east) and y (south)

  float nearness(float y) const;  // 0 at the far edge of the water, 1 at the near edge
  float scale(float y) const { return cam.scale(y); }
  bool water_row(int y) const { return y >= top && y < bottom; }
  float depth_at(int x, int y) const { return depth[size_t(y) * W + size_t(x)]; }
  float flow_speed(int x, int y) const;
  // Feature bits of a cell (byte 0 in the low 8 bits, byte 1 in the high) and its depth.
  int cell_depth(int c, int r) const;
};

// Builds the scene of a description painted as the file `name`.
Scene make_scene(const content::PegDescription& d, const std::string& name);

// Whether a feature's area reaches the water at all.
bool area_in_water(const Scene& s, const content::PegArea& a);

// The area's rectangle in pixels: [x0, x1) by [y0, y1), clipped to the water.
struct PixelRect {
  int x0, y0, x1, y1;
  // Signed distance of a point from the rectangle's edge, positive inside.
  float inside(float x, float y) const;
};
PixelRect area_pixels(const Scene& s, const content::PegArea& a);

// A seed for one area of one feature kind.
uint32_t area_seed(const Scene& s, const content::PegArea& a, uint32_t kind);

}  // namespace pegpaint

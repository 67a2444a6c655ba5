// Drawing a picture or a line only inside given boxes: the tackle screen's rig keeps to
// the areas it puts back before each redraw, a mix slot's bait to its slot, a weather
// picture to its panel.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lib/screen.h"

struct ClipBox {
  int x1, y1, x2, y2;  // inclusive
  bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The picture with its top-left corner at x, y, each of its rows drawn `stretch` times
// downwards (1: as it is), its transparent colour skipped, where a pixel lies in one of
// the boxes. False when the picture cannot be had.
bool draw_picture_clipped(const char* path, int x, int y, int stretch, std::initializer_list<ClipBox> clips,
                          DrawTarget target);
// The same with the picture's centre at cx, cy (its stretched height counted).
bool draw_picture_centred_clipped(const char* path, int cx, int cy, int stretch, std::initializer_list<ClipBox> clips,
                                  DrawTarget target);
// Column x from y0 to y1 inclusive, where it lies in one of the boxes.
void draw_vline_clipped(int x, int y0, int y1, uint16_t colour, std::initializer_list<ClipBox> clips,
                        DrawTarget target);

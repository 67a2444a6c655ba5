// The brick dialog panel the front end's small dialogs share (game settings, jukebox):
// graphics/brick.pcx tiled over the panel, two black bevels (the panel's edge and an
// inner one), and its title in font "tm20" drawn twice for an embossed look (black and
// dark grey, then light grey and white two pixels right). Into the back buffer.
#pragma once

#include <cstdint>

struct BrickPanel {
  int x1, y1, x2, y2;              // the panel
  int in_x1, in_y1, in_x2, in_y2;  // the inner bevel
  int title_x, title_y;
  const char* title;
  uint8_t spacing;
};

void brick_panel_draw(const BrickPanel& panel);

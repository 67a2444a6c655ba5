// What the advanced options' panels share: their boxes, the brick panel with its two
// bevels and the 80 by 20 buttons (stained oak when textured buttons are on).
#pragma once

#include "lib/gfx.h"

namespace advopt {

struct Box {
  int x1, y1, x2, y2;
  // Strictly inside, as the game's click tests are.
  constexpr bool holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

constexpr uint16_t kFace = gfx_rgb(22, 22, 22), kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);

// The panel tiled with brick, an outer and an inner bevel, on the back buffer.
void draw_panel(const Box& b);
// A title in "tm20", dark at x and light at x + 2.
void draw_title(int x, int y, const char* text);
// A button face with its "tm15" caption centred.
void draw_button(const Box& b, const char* caption);
// A click on the button: its press is animated (waiting for the release); true when hit.
bool pressed(const Box& b, int x, int y);
// Presents the box's rows with the pointer hidden.
void present(const Box& b);

}  // namespace advopt

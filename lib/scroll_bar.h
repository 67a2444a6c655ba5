// The vertical scroll bar that screens embed in their own loops: arrow buttons, a
// track and a thumb; after each move it calls the screen back to redraw its list.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/screen.h"

struct ScrollBar;
using ScrollCallback = void (*)(ScrollBar* bar);

struct ScrollBar {
  uint8_t kind = 2;  // 1 horizontal, 2 vertical
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t track_length = 0;
  int16_t maximum = 0;
  int16_t position = 0;
  int16_t first_row = 0, last_row = 0;  // rows presented after a move (back-buffer bars)
  int16_t page_step = 1;
  int16_t arrow_step = 1;
  DrawTarget target = DRAW_SCREEN;
  ScrollCallback callback = nullptr;
};

constexpr uint16_t SCROLL_TRACK = 25368;

// Draws a bar 16 pixels wide at x from y1 to y2 with its thumb at position 0.
// The caller sets the rows, steps and callback.
std::unique_ptr<ScrollBar> scroll_new_vertical(int x, int y1, int y2, int maximum, DrawTarget target);
// Moves by delta within 0..maximum and redraws the thumb; 0 when nothing changed.
int scroll_move(ScrollBar* bar, int delta);
// The thumb's top row for the bar's position (the top of the track when the
// maximum is 0).
int scroll_thumb_top(const ScrollBar* bar);
// Called once per pass of the screen's loop: arrows and track while the left button is held.
void scroll_handle_mouse(ScrollBar* bar);

// Pieces the record book's book, detail and notice share.
#pragma once

#include <cstdint>

namespace record_book {

// A button or box; clicks count strictly inside its edges.
struct Box {
  int x1, y1, x2, y2;
  constexpr bool holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

// A bevelled button on the back buffer, tiled with the texture when textured buttons
// are on, its caption centred in the current font.
void draw_button(const Box& b, const char* caption, uint16_t colour, const char* texture, uint16_t face);
// When x, y is on the button: its press animated (to the release), true.
bool pressed(const Box& b, int x, int y);
// Polls the mouse until the left button is down.
void wait_left_press();
// Presents the back buffer and puts the arrow pointer up.
void show_drawn();

}  // namespace record_book

// Pieces the record book's book, detail and notice share.
#pragma once

#include <cstdint>
#include <string>

struct SpeciesRecord;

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

// The notices that show a catch on its peg's picture (the record book's record, the
// results' catches): the marker whose foot stands at the catch point, the species'
// small picture on a page-textured box beside it (on its left when the catch is on the
// right half), and fish-rising frames 0 to 7 at x, y, one every 100 ms with a pause
// after the last, until the left button (frame 7 is left there).
void draw_catch_marker(int catch_x, int catch_y);
void draw_small_picture(int catch_x, int catch_y, const SpeciesRecord& s);
void rise_until_click(int x, int y);

// A cached picture let go when the notice that drew it closes, however it closes.
struct HeldPicture {
  const std::string& name;
  ~HeldPicture();
};

}  // namespace record_book

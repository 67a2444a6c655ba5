// What the match's notice-board sheets share: the draw sheet, the results and the match
// settings write their headings and a tournament's rule lines centred in the same
// two-pass style, name a match kind and a month the same way, and draw their buttons
// and table cells alike.
#pragma once

#include <cstdint>
#include <string>

#include "lib/gfx.h"
#include "lib/screen.h"

namespace sheet {

// A button or cell; clicks count strictly inside its edges.
struct Box {
  int x1, y1, x2, y2;
  constexpr bool holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

// The text centred on x 320 in the current font at 2 pixels of spacing, twice: shadowed
// at 320 - w/2 in the two dark colours, then at 322 - w/2 in the two light ones.
void draw_centred(int y, const std::string& text, uint16_t dark1 = 0, uint16_t dark2 = gfx_rgb(8, 8, 8),
                  uint16_t light1 = gfx_rgb(20, 20, 20), uint16_t light2 = GFX_WHITE, DrawTarget target = DRAW_BACK);
// A tournament's keys Rule1 to Rule4 (empty when missing), centred in "tm15" at y, y +
// step, y + 2 step, y + 3 step.
void draw_rule_lines(int venue, int tournament, int y, int step, DrawTarget target = DRAW_BACK);

// "single match", "specimen match", "tournament match"; empty for any other kind.
const char* kind_text(int kind);
// The month's long name from inf/weather.ini, "an unknown month" without one.
std::string month_long_name(int month);
// The venue's Name, "Unknown venue" without one.
std::string venue_name(int venue);
// The heading's second line: "in September, starting at 13:00 , lasting for 60 minutes ".
std::string when_line(int month, int hour, int minutes);

// The text cut in whole characters until it is at most `width` pixels wide (measured in
// the current font at `spacing`, with one pixel more for a shadow).
std::string clipped(const std::string& text, uint8_t spacing, int width);

// A table cell's text, shadowed (colour1, then colour2 a pixel right) from x, ending at
// least 2 pixels before the cell's right edge: at 2 pixels of spacing, at 1 when it only
// fits so, else cut in whole characters at 2.
void draw_cell_text(int x, int y, int cell_right, uint16_t colour1, uint16_t colour2, const std::string& text);

// A sheet's panel: bricks, framed by two black outlines 3 pixels apart.
void draw_panel(int x1, int y1, int x2, int y2);

// A raised button face in the sheets' colours, tiled inside (2 pixels in, to the
// bottom edge less one) with the texture when textured buttons are on, and its
// caption at x, y in "tm15": black, then white a pixel right, 1 pixel of spacing.
void draw_button(const Box& b, const char* texture, int x, int y, const char* caption);
// When x, y is on the button: its press animated (to the release), true.
bool pressed(const Box& b, int x, int y);

}  // namespace sheet

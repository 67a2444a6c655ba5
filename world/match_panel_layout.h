// Where the match preparation panel puts its boxes, buttons and arrows, and the
// redraws of single values that the click handling shares with the drawing.
#pragma once

#include <cstdint>

#include "lib/gfx.h"
#include "lib/screen.h"
#include "world/match_panel.h"

namespace match_panel {

struct Box {
  int x1, y1, x2, y2;
  // Clicks are tested with exclusive bounds.
  bool holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

constexpr const char* kBrickTexture = "graphics/brick.pcx";
constexpr const char* kMarbleTexture = "graphics/mbtex.pcx";
constexpr const char* kPageTexture = "graphics/pagtex.pcx";

constexpr uint16_t kBoxLight = 0x2108, kBoxDark = 0x7FFF;        // the value boxes: sunken
// A value the arrows change: light oak, so that its dark green text reads at 4.5:1.
constexpr uint16_t kChangeable = gfx_rgb(26, 21, 14);

constexpr Box kVenueLine{130, 90, 511, 110}, kPegLine{130, 130, 511, 150};
constexpr Box kMonthBox{130, 300, 200, 320}, kDurationBox{285, 300, 355, 320}, kTimeBox{440, 300, 510, 320};
constexpr Box kCloseBox{570, 65, 585, 80};
// The Windows program's close box: a "Close" button over the whole of its place.
constexpr Box kWindowsCloseBox{540, 65, 585, 80};
constexpr Box kPegPicture{240, 160, 400, 280};
constexpr Box kVenueBack{100, 90, 120, 110}, kVenueNext{520, 90, 540, 110};
constexpr Box kPegBack{100, 130, 120, 150}, kPegNext{520, 130, 540, 150};
constexpr Box kSpeciesBack{210, 330, 230, 350}, kSpeciesNext{410, 330, 430, 350}, kSpeciesName{240, 330, 400, 350};
constexpr Box kMonthBack{100, 300, 120, 320}, kMonthNext{210, 300, 230, 320};
constexpr Box kDurationBack{255, 300, 275, 320}, kDurationNext{365, 300, 385, 320};
constexpr Box kTimeBack{410, 300, 430, 320}, kTimeNext{520, 300, 540, 320};

// The eight page buttons: 0-3 the left column (peg), 4-7 the right (venue).
constexpr Box side_button(int i) {
  const int row = i % 4;
  return i < 4 ? Box{110, 173 + 25 * row, 220, 193 + 25 * row} : Box{420, 173 + 25 * row, 530, 193 + 25 * row};
}
struct Caption {
  int x, y;
  const char* text;
};
constexpr Caption kSideCaptions[8] = {{135, 175, "Peg info"},   {130, 201, "Peg depth"},   {128, 226, "Peg records"},
                                      {125, 251, "Peg statistics"}, {435, 175, "Venue info"}, {436, 201, "Match rules"},
                                      {428, 226, "Venue records"},  {425, 251, "Venue statistics"}};

// The five buttons along the bottom of the pre-session form.
constexpr Box bottom_button(int i) { return Box{50 + 110 * i, 380, 145 + 110 * i, 410}; }
constexpr const char* kBottomCaptions[5] = {"Cancel", "Tackle", "Weather", "View draw", "Go fishing"};

// A value box filled again with the changeable colour, and the values written in it.
void fill_box(const Box& b, DrawTarget target);
void draw_month(const PanelChoice& c, DrawTarget target);
void draw_duration(const PanelChoice& c, DrawTarget target);
void draw_hour(const PanelChoice& c, DrawTarget target);

}  // namespace match_panel

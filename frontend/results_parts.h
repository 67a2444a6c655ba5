// What the match's results table and the last results' table share: the panel, its
// buttons and column titles, a row of four cells, and the loop of Close and paging.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frontend/sheet_text.h"

namespace results_parts {

constexpr sheet::Box kClose{290, 350, 350, 370}, kBack{480, 350, 500, 370}, kNext{510, 350, 530, 370};
// A row's Fisherman cell answers clicks over this band.
constexpr int kFishermanLeft = 261, kFishermanRight = 409;
constexpr int kRowTop = 140, kRowStep = 20, kRowHeight = 17;

// One row as drawn: a peg nobody fished shows its peg's name alone.
struct Row {
  int peg = 0;
  std::string angler;
  uint16_t colour = 0;
  int32_t fourth = 0;  // the judging mode's figure, drams
  int32_t fish = 0;    // fish counted for the match
};

// The panel, the buttons and the column titles (the fourth column's by the mode).
void draw_table_frame(int mode);
// Row r (0 to 9) of the page.
void draw_row(int r, int venue, const Row& row);
// Close and paging over `rows` rows; `clicked(r)` takes a click on row r's Fisherman
// cell (r on the page), `draw()` draws the table again after a page turn. Returns at
// Close.
void table_loop(int rows, const std::function<void(int)>& clicked, const std::function<void()>& draw);
// One pass of that loop over the polled mouse: true at Close.
bool table_pass(int rows, const std::function<void(int)>& clicked, const std::function<void()>& draw);

// The row colours.
constexpr uint16_t kPlayerYellow = gfx_rgb(31, 31, 0), kPlayerOlive = gfx_rgb(16, 16, 0);
constexpr uint16_t kNetworkCyan = gfx_rgb(0, 31, 31), kCaughtWhite = gfx_rgb(31, 31, 31);
constexpr uint16_t kNoneGrey = gfx_rgb(20, 20, 20), kUnusedGrey = gfx_rgb(8, 8, 8);

}  // namespace results_parts

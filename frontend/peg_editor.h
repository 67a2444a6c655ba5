// The peg editor of the hidden edit mode ("Edit peg data" on the match settings): the
// peg's water map painted over its picture on an 800 by 600 screen, one 5 by 5 pixel
// cell (or a run of a row, with "X Fill") at a time, in three views: depth bands,
// the twelve bed and cover features, flow speed and direction. The map is written
// back when the editor closes (only when a cell changed).
#pragma once

#include <cstdint>

#include "lib/screen.h"

// The editor's selections: kept while the program runs, so it opens as it was left.
extern int16_t pegedit_fill;       // "X Fill": 0 off, 1 on
extern uint16_t pegedit_view;      // 0 depth, 1 features, 2 flow
extern int16_t pegedit_depth_row;  // 0-20 a depth band, 21 land
extern int16_t pegedit_feature;    // 0-11
extern int16_t pegedit_direction;  // 0-7, north clockwise
extern uint16_t pegedit_speed;     // 0 still, 1 slow, 2 medium, 3 fast
extern int16_t pegedit_erase;      // the features view's erase switch

// Runs the editor on a peg, then puts the game's 640 by 480 mode back; the caller
// draws its own screen again. Without an 800 by 600 mode it reports so and returns.
void pegmap_run_editor(int venue, int peg);

void pegedit_draw_screen();
void pegedit_draw_map();
void pegedit_draw_panels(DrawTarget target);
void pegedit_draw_list(DrawTarget target);
void pegedit_click_depth_list();
void pegedit_click_feature_list();
void pegedit_click_flow_list();
// Applies the current tool to cell (column, row), or its run with "X Fill", drawing
// each change on the screen.
void pegedit_edit_cell(int column, int row);
void pegedit_draw_flow_arrow(int column, int row, int direction, DrawTarget target);
void pegedit_loop();

// The colour of depth band b (0-20): red and blue 31 - b, no green.
constexpr uint16_t pegedit_band_colour(int band) { return uint16_t(0x7C1F - 1025 * band); }

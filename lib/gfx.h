// Drawing primitives on the screen layer: rectangles, outlines, bevels and button
// faces, lines (plain, and the two fishing-line drawers over a decoded scene), arrow
// glyphs, an ellipse outline and two direction helpers.
//
// Coverage follows the two line operations: a horizontal line x0..x1 covers x0
// through x1 + 1, a vertical one y0 through y1, so filled rectangles and button faces
// reach one column past x2.
#pragma once

#include <cstdint>

#include "lib/screen.h"

// Furniture colours (5:5:5).
constexpr uint16_t GFX_FACE = 23254, GFX_LIGHT = 29596, GFX_DARK = 12684, GFX_TRACK = 25368, GFX_WHITE = 0x7FFF;

// A 5:5:5 colour from 5-bit red, green and blue.
constexpr uint16_t gfx_rgb(int r, int g, int b) { return uint16_t(r << 10 | g << 5 | b); }

// Every n-th point of the fishing line is drawn (start-up copies the Linequal option, 1..5).
extern int gfx_line_quality;

// What tests see of the faces and boxes drawn (bevels, and outlines with
// gfx_draw_rect), which the captions in them must fit: the inside each leaves, x1..x2
// and y1..y2 inclusive. None in the game.
extern void (*gfx_box_watch)(int x1, int y1, int x2, int y2, DrawTarget target);

void gfx_fill_rect(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target);
void gfx_draw_rect(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target);
void gfx_draw_frame(int x1, int y1, int x2, int y2, uint16_t colour1, uint16_t colour2, DrawTarget target);
void gfx_draw_bevel(int x1, int y1, int x2, int y2, uint16_t light, uint16_t dark, DrawTarget target);
void gfx_draw_button_face(int x1, int y1, int x2, int y2, uint16_t face, uint16_t light, uint16_t dark,
                          DrawTarget target);
// fill below 0: the inside is left alone.
void gfx_draw_dialog_frame(int x1, int y1, int x2, int y2, int side, int top, int fill, uint16_t face,
                           uint16_t light, uint16_t dark, DrawTarget target);
void gfx_draw_line(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target);
void gfx_replace_colour(int x, int y, int width, int height, uint16_t old_colour, uint16_t new_colour,
                        DrawTarget target);
// The fishing line over a 640 by 480 5:5:5 background: mode >= 0 is the colour; -1
// erases (background), -2 the background brightened by 1.2, other negatives darkened by 0.8.
void gfx_draw_line_over(int x1, int y1, int x2, int y2, int mode, DrawTarget target, const uint16_t* background);
// All points; a colour with bit 15 set plots the background there (through pixel_to_555
// when convert is set). Returns the number of points.
int gfx_draw_line_restore(int x1, int y1, int x2, int y2, int colour, DrawTarget target,
                          const uint16_t* background, int convert);
void gfx_draw_ellipse(float cx, float cy, float rx, float ry, uint16_t colour, DrawTarget target);
void gfx_direction_maxnorm(float* out_x, float* out_y, float x1, float y1, float x2, float y2);
void gfx_direction_unit(float* out_x, float* out_y, float x1, float y1, float x2, float y2);

void gfx_draw_arrow_up(int x, int y, uint16_t colour, DrawTarget target);
void gfx_draw_arrow_down(int x, int y, uint16_t colour, DrawTarget target);
void gfx_draw_arrow_right(int x, int y, uint16_t colour, DrawTarget target);
void gfx_draw_arrow_left(int x, int y, uint16_t colour, DrawTarget target);

/*
 * Draws a BrickPanel into the back buffer in layers: the brick fill first, then both bevels over
 * it, then the title's dark copy before its light copy.
 */
#include "frontend/brick_panel.h"

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"

void brick_panel_draw(const BrickPanel& p) {
  img_tile(p.x1, p.y1, p.x2, p.y2, "graphics/brick.pcx", DRAW_BACK);
  gfx_draw_bevel(p.x1, p.y1, p.x2, p.y2, 0, 0, DRAW_BACK);
  gfx_draw_bevel(p.in_x1, p.in_y1, p.in_x2, p.in_y2, 0, 0, DRAW_BACK);
  font_select("tm20");
  font_draw_shadowed(p.title_x, p.title_y, 0, gfx_rgb(8, 8, 8), p.spacing, DRAW_BACK, p.title);
  font_draw_shadowed(p.title_x + 2, p.title_y, gfx_rgb(24, 24, 24), GFX_WHITE, p.spacing, DRAW_BACK, p.title);
}

/*
 * Draws a bevelled face and, while the textured-buttons setting is on, tiles the picture over its
 * inside.
 */
#include "lib/textured_box.h"

#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"

void scene_draw_textured_box(int x1, int y1, int x2, int y2, const char* picture, DrawTarget target) {
  gfx_draw_button_face(x1, y1, x2, y2, GFX_FACE, GFX_LIGHT, GFX_DARK, target);
  // The tile area starts two pixels in at the top-left and stops one pixel in at the bottom-right.
  if (game_settings.textured_buttons) img_tile(x1 + 2, y1 + 2, x2 - 1, y2 - 1, picture, target);
}

/*
 * Draws the parts that the advanced options panels share into the back buffer, and then puts a
 * box's rows on screen. A caller draws the panel, title and buttons first and calls present last,
 * because nothing reaches the screen before that. pressed only tests and animates a click; the
 * caller decides what it does.
 */
#include "tools/panel_parts.h"

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/pointer_hidden.h"

namespace advopt {

void draw_panel(const Box& b) {
  img_tile(b.x1, b.y1, b.x2, b.y2, "graphics/brick.pcx", DRAW_BACK);
  gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, kLight, 0, DRAW_BACK);
  gfx_draw_bevel(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3, 0, kLight, DRAW_BACK);
}

void draw_title(int x, int y, const char* text) {
  font_select("tm20");
  font_draw_text(x, y, gfx_rgb(2, 2, 2), 1, DRAW_BACK, text);
  // The dark copy goes down first and the light one two pixels right over it, so the light text
  // sits on top of its own shadow.
  font_draw_text(x + 2, y, gfx_rgb(20, 6, 3), 1, DRAW_BACK, text);
}

void draw_button(const Box& b, const char* caption) {
  gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, kFace, kLight, kDark, DRAW_BACK);
  if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, "graphics/wood.pcx", DRAW_BACK);
  font_select("tm15");
  const int w = font_text_width(1, caption);
  // The caption is centred over the box's width. For the box 420..500 and a caption 40 wide, x is
  // (921 - 40) / 2 = 440.
  font_draw_shadowed((b.x1 + b.x2 + 1 - w) / 2, b.y1 + 2, 0, GFX_WHITE, 1, DRAW_BACK, caption);
}

bool pressed(const Box& b, int x, int y) {
  if (!b.holds(x, y)) return false;
  mouse_button_press(b.x1, b.y1, b.x2, b.y2, kLight, kDark);
  return true;
}

void present(const Box& b) {
  // The guard lasts until the function returns, so it surrounds the whole present.
  PointerHidden hidden;
  screen_present_rows(b.y1, b.y2);
}

}  // namespace advopt

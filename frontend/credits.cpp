/*
 * Builds the credits page into the back buffer, then holds it on screen until its Close button is
 * clicked. credits_draw lays down a background (a picture, or black when menu_pictures is not 1),
 * two corner pictures, the title, two role lines, the thanks list, two closing lines, the
 * Windows-only lines, a version line and a Close button face. credits_show presents that buffer
 * and polls the mouse until a left press lands on the button. In the Windows edition the busy
 * cursor shows while the page is drawn.
 */
#include "frontend/credits.h"

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

constexpr uint16_t kGrey8 = gfx_rgb(8, 8, 8), kGrey20 = gfx_rgb(20, 20, 20);

// The lines at x 240 from y 180 to 300, one every 20 pixels.
constexpr const char* kListLines[7] = {
    "Water maps and venues  -  the Quillmere team",
    "Fish behaviour  -  from forty seasons on the bank",
    "Pictures  -  painted by our own programs",
    "Sounds and music  -  written for Quillmere",
    "Fonts  -  DejaVu, Liberation, Terminus (fonts/LICENCE.TXT)",
    "FM sound  -  Nuked OPL3 core (LGPL 2.1)",
    "Play testing  -  the Tuesday night club",
};

// The Windows program's further lines, in its own font.
constexpr const char* kWindowsLines[3] = {
    "Windows edition: pole fishing, rods and reels, venue choice",
    "Font licences: fonts/LICENCE.TXT",
    "Thanks to every angler who sent in a catch report",
};

// Each text is drawn twice, the second pass 2 pixels to the right in brighter colours, so the
// first pass shows as an offset edge. Roles start at x 130 and names at x 320.
void draw_role(int y, const char* role, const char* name) {
  font_draw_shadowed(130, y, 0, kGrey8, 2, DRAW_BACK, role);
  font_draw_shadowed(132, y, kGrey20, GFX_WHITE, 2, DRAW_BACK, role);
  font_draw_shadowed(320, y, 0, kGrey8, 2, DRAW_BACK, name);
  font_draw_shadowed(322, y, kGrey20, GFX_WHITE, 2, DRAW_BACK, name);
}

void draw_line(int x, int y, const char* text) { font_draw_shadowed(x, y, 0, GFX_WHITE, 1, DRAW_BACK, text); }

}  // namespace

void credits_draw() {
  const bool windows = lib::windows_edition();
  if (windows) cursor_set("busy");
  if (game_settings.menu_pictures == 1)
    img_draw(0, 0, IMG_DROP_AFTER, "graphics/credits.pcx", DRAW_BACK);
  else
    gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  img_draw(0, 0, IMG_SKIP_TRANSPARENT, "graphics/crfloat.pcx", DRAW_BACK);
  img_draw(540, 0, IMG_SKIP_TRANSPARENT, "graphics/crroach.pcx", DRAW_BACK);

  font_select("tm26");
  font_draw_shadowed(160, 16, 0, gfx_rgb(8, 0, 0), 1, DRAW_BACK, "Quillmere - credits");
  font_draw_shadowed(162, 16, gfx_rgb(16, 0, 0), gfx_rgb(31, 0, 0), 1, DRAW_BACK, "Quillmere - credits");

  font_select("tm20");
  draw_role(80, "Design & Coding", "Tom Fenwick");
  draw_role(110, "Design & Testing", "Ruth Ashdown");

  font_select("tm15");
  draw_line(130, 160, "With thanks to:");
  // Entry i goes at y 180 + 20i, so the seven entries run from y 180 to 300.
  for (int i = 0; i < 7; ++i) draw_line(240, 180 + 20 * i, kListLines[i]);
  draw_line(130, 320, "Quillmere is fiction: any likeness to a real water is chance.");
  draw_line(130, 340, "No fish were harmed in the making of this game.");
  if (windows) {
    font_select("sys16b");
    // Three lines from y 366 in 22-pixel steps (366, 388, 410), below the closing lines at 320 and
    // 340.
    for (int i = 0; i < 3; ++i) draw_line(130, 366 + 22 * i, kWindowsLines[i]);
  }

  font_select("ssf20");
  const char* version = windows ? "Version 1.0, 32-bit" : "Version 1.0";
  font_draw_shadowed(0, 460, 0, kGrey8, 2, DRAW_BACK, version);
  font_draw_shadowed(2, 460, kGrey20, GFX_WHITE, 2, DRAW_BACK, version);

  gfx_draw_button_face(540, 460, 636, 478, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(570, 462, 0, gfx_rgb(24, 0, 0), 1, DRAW_BACK, "Close");
  if (windows) cursor_set("mscur1");
}

void credits_show() {
  credits_draw();
  {
    PointerHidden hidden;
    screen_present();
  }
  while (true) {
    mouse_poll();
    // The bounds are strict at 540 and 460 and inclusive at 635 and 477. This accepts x 541..635
    // and y 461..477, just inside the drawn face at 540..636 by 460..478.
    if (mouse_left_down && 540 < mouse_x && mouse_x <= 635 && 460 < mouse_y && mouse_y <= 477) break;
    platform_idle();
  }
  // The press animation runs only after the loop has seen the press, on the same box as the drawn
  // face.
  mouse_button_press(540, 460, 636, 478, GFX_LIGHT, GFX_DARK);
}

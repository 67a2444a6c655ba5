// The peg depth view: the peg's picture tinted cell by cell from light (shallow) to
// dark (deep), a key strip of twenty depths, and the depth under the pointer.
#include <string>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

constexpr uint16_t kWater = 0x08AA;  // red 2, green 5, blue 10

// Only cells deeper than 0 are tinted, so land keeps the picture's own colours; cell (c, r) covers
// pixels from (5c, 5r).
void draw_tinted_cells() {
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) {
      int d = pegmap_depth(c, r);
      if (d > 0) gfx_fill_rect(c * 5, r * 5, c * 5 + 3, r * 5 + 4, pegmap_depth_colour(d), DRAW_BACK);
    }
}

void draw_key_strip() {
  gfx_draw_button_face(0, 0, 639, 60, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  gfx_draw_bevel(8, 15, 630, 52, 0x2108, 0x7FFF, DRAW_BACK);
  // Swatch i is tinted by 255 / (12 i): 21.25 for i = 1, about 1.06 for i = 20. The labels below
  // sit under swatches 1, 5, 10, 15 and 20 (x = 30 i - 12).
  for (int i = 1; i <= 20; ++i)
    gfx_fill_rect(30 * i - 12, 20, 30 * i + 16, 35, gfx_scale_colour(kWater, 255.0f / float(12 * i)), DRAW_BACK);
  font_select("hlv10");
  static const struct {
    int x;
    const char* text;
  } kLabels[] = {{18, "1 ft"}, {138, "5 ft"}, {288, "10 ft"}, {438, "15 ft"}, {588, "20 ft"}};
  for (const auto& l : kLabels) font_draw_text(l.x, 36, 0, 1, DRAW_BACK, l.text);
  font_draw_shadowed(200, 3, 0, GFX_WHITE, 1, DRAW_BACK, "Peg depth indicator - click left mouse button to exit");
}

// Pixel to cell is a division by 5, e.g. (323, 47) reads cell (64, 9). The reading is drawn
// straight to the screen with the pointer hidden, over a cleared patch of button face.
void write_reading(int x, int y) {
  PointerHidden hidden;
  gfx_fill_rect(599, 4, 636, 13, GFX_FACE, DRAW_SCREEN);
  font_select("hlv10");
  font_draw_text(600, 4, 0, 1, DRAW_SCREEN, pegmap_depth_text(pegmap_depth(x / 5, y / 5)));
}

}  // namespace

// A larger depth gives a smaller factor and a darker tint: depth 1 scales by 127.5.
uint16_t pegmap_depth_colour(int depth) { return gfx_scale_colour(kWater, 255.0f / float(2 * depth)); }

void pegmap_show_depth(int venue, int peg) {
  // Cleared first so that a peg whose map does not load shows no tint left from the previous map.
  pegmap_clear();
  pegmap_load(venue, peg);
  std::string pic = venue_get_peg_key(peg, venue, "pic", "<none>");
  if (!img_load(pic.c_str())) return;

  img_draw(0, 0, 0, pic.c_str(), DRAW_BACK);
  draw_tinted_cells();
  draw_key_strip();
  {
    PointerHidden hidden;
    screen_present();
  }
  mouse_show();

  // Starting off any pointer position makes the first pass write a reading.
  int shown_x = -1, shown_y = -1;
  while (true) {
    mouse_poll();
    if (mouse_left_down) break;
    if (mouse_x != shown_x || mouse_y != shown_y) {
      shown_x = mouse_x;
      shown_y = mouse_y;
      write_reading(shown_x, shown_y);
    } else {
      // Idles only when the pointer has not moved.
      platform_idle();
    }
  }
  mouse_wait_release();
}

#include "winadd/intro.h"

#include <cstdio>

#include "host/files.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/pointer_hidden.h"

namespace {

// The marker's presence is all that counts. It is written whole or not at all; a marker
// that cannot be written (the save listener reports it) leaves the introduction to be
// shown again next time.
bool first_time() {
  if (FILE* f = host::open_file(kIntroMarkerFile, "rb")) {
    std::fclose(f);
    return false;
  }
  const unsigned char marker[4] = {0, 0, 0, 0};
  host::write_file_atomic(kIntroMarkerFile, marker, sizeof marker);
  return true;
}

void present_all() {
  PointerHidden hidden;
  screen_present();
}

struct IntroLine {
  const char* font;
  const char* text;
  int x, y;           // the dark copy; the light one sits 2 right and 2 up
  uint16_t dark_edge;  // the dark copy's second colour
};
constexpr IntroLine kLines[3] = {
    {"tm26", "You are about to go fishing for the first time", 50, 52, gfx_rgb(16, 16, 16)},
    {"tm20", "Please take a minute to study the controls above", 110, 382, gfx_rgb(8, 8, 8)},
    {"tm20", "This message will not appear again", 150, 412, gfx_rgb(8, 8, 8)},
};

void draw_copy(const IntroLine& l, bool light) {
  font_select(l.font);
  if (light) font_draw_shadowed(l.x + 2, l.y - 2, gfx_rgb(24, 24, 24), GFX_WHITE, 1, DRAW_BACK, l.text);
  else font_draw_shadowed(l.x, l.y, 0, l.dark_edge, 1, DRAW_BACK, l.text);
}

}  // namespace

void winadd_intro_show_first_time() {
  const bool first = first_time();
  if (!first && settings_checked_match_kind() == MATCH_PRACTICE) return;
  img_draw(0, 0, IMG_DROP_AFTER, "graphics/credits.pcx", DRAW_BACK);
  present_all();
  // A match's later sessions keep the title picture up while they are set up.
  if (!first) return;
  draw_copy(kLines[0], false);
  draw_copy(kLines[0], true);
  draw_copy(kLines[1], false);
  draw_copy(kLines[2], false);
  draw_copy(kLines[1], true);
  draw_copy(kLines[2], true);
  present_all();
  // The page is read with the arrow, whatever pointer the menu left.
  cursor_set("mscur1");
  page_view(0, 0, "gsn/keys.gsn", DRAW_BACK);
}

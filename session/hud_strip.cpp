/*
 * Restores the screen's top 60 rows from a 640-wide picture, either through the back buffer or
 * directly; a null picture does nothing.
 */
#include "session/hud_strip.h"

#include "lib/screen.h"

namespace {
constexpr int kWidth = 640, kRows = 60;
}

void hud_draw_message_strip(const uint16_t* pixels, int present) {
  if (!pixels) return;
  screen_put_block(0, 0, kWidth - 1, kRows, kWidth, pixels, present ? DRAW_BACK : DRAW_SCREEN);
  if (present) screen_present_rows(0, kRows);
}

/*
 * Draws the small markers of tackle without a float, each over a patch of scene that it saves
 * first, and restores that patch before the next drawing. All three public drawers share one saved
 * block in session_state.marker_under_block, so drawing any marker first erases whichever marker
 * was drawn last. Each one calls put_back and stops there when its mode or show is 0, leaving the
 * scene restored. Otherwise it saves a square around the rounded position, draws into it, and
 * marks those rows dirty.
 */
#include "session/markers.h"

#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/rnd.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"

namespace {

// Puts the saved scene back where it was and forgets it.
void put_back(DrawTarget target) {
  SessionState& s = session_state;
  ScreenBlock* b = s.marker_under_block;
  if (!b) return;
  // The pointer is cleared before the restore, whose flags ask it to restore at the saved place
  // and free the block, so the state never keeps a freed block.
  s.marker_under_block = nullptr;
  // The rows cover the whole block: a block at y 97 with height 7 marks rows 97 to 103.
  session_mark_rows(float(b->y), float(b->y + b->height - 1));
  screen_restore_rect(0, 0, b, RESTORE_AT_SAVED | RESTORE_FREE, target);
}

void plot(int x, int y, uint16_t colour, DrawTarget target) {
  // Every marker pixel is scaled by light_factor, so markers follow the scene's light.
  screen_put_pixel(x, y, gfx_scale_colour(colour, light_factor), target);
}

void draw_style_marker(int x, int y, DrawTarget target) {
  // The freeline ledger is checked before the style. Other styles draw nothing, but their rows are
  // still marked.
  if (tackle_freeline_ledger()) {
    plot(x, y, 0x5294, target);
    plot(x + 1, y, 0x4210, target);
    plot(x, y + 1, 0x6318, target);
    plot(x + 1, y + 1, 0x5294, target);
    plot(x - 1, y, 0x4200, target);
    plot(x - 1, y - 1, 0x7FFF, target);
    plot(x, y - 1, 0x739C, target);
  } else if (session_style() == STYLE_FLY) {
    const int points[4][2] = {{x, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
    // Each call draws new colours from 1 to 30005, so the fly's four pixels change on every
    // redraw.
    for (const auto& p : points) plot(p[0], p[1], uint16_t(rnd_int(1, 30005)), target);
  }
  // Rows y - 3 to y + 3 are the seven rows of the saved 7x7 block.
  session_mark_rows(float(y - 3), float(y + 3));
}

}  // namespace

void tackle_draw_line_marker(float x, float y, int mode, const uint16_t* background, DrawTarget target) {
  put_back(target);
  if (mode == 0) return;
  const int xi = session_pixel(x), yi = session_pixel(y);
  // With xi at 100, the block spans x 97 to 103.
  session_state.marker_under_block = background ? screen_save_rect_from_array(xi - 3, yi - 3, xi + 3, yi + 3, background)
                                                : screen_save_rect(xi - 3, yi - 3, xi + 3, yi + 3, target);
  draw_style_marker(xi, yi, target);
}

void tackle_draw_marker_in_flight(float x, float y, int mode, DrawTarget target) {
  tackle_draw_line_marker(x, y, mode, nullptr, target);
}

void lure_draw_in_flight(float x, float y, int mode, DrawTarget target) {
  put_back(target);
  if (mode == 0) return;
  const int xi = session_pixel(x), yi = session_pixel(y);
  session_state.marker_under_block = screen_save_rect(xi - 4, yi - 4, xi + 4, yi + 4, target);
  // The bound is drawn again at each test, so the loop always runs at least 6 times and never more
  // than 15.
  for (int n = 0; n < rnd_int(6, 15); ++n) {
    const uint16_t colour = uint16_t(rnd_int(0, 32000));
    // The difference of two draws from 0 to 4 gives an offset from -4 to 4, inside the 9x9 saved
    // block. For example, draws of 1 and 3 give xi + 2.
    const int px = xi - rnd_int(0, 4) + rnd_int(0, 4);
    const int py = yi - rnd_int(0, 4) + rnd_int(0, 4);
    plot(px, py, colour, target);
  }
  session_mark_rows(float(yi - 4), float(yi + 4));
}

void ledger_erase_marker(float x, float y, int show, DrawTarget target) {
  put_back(target);
  if (!show) return;
  const int xi = session_pixel(x), yi = session_pixel(y);
  session_state.marker_under_block = screen_save_rect(xi - 2, yi - 2, xi + 2, yi + 2, target);
  // The 2x2 fill from xi - 1 to xi lies inside the 5x5 block saved above.
  gfx_fill_rect(xi - 1, yi - 1, xi, yi, gfx_scale_colour(0x2108, light_factor), target);
  session_mark_rows(float(yi - 2), float(yi + 2));
}

/*
 * Shows the tips page over the screen and runs its own loop until Close. Each pass polls the
 * mouse, steps the species on the "<" and ">" buttons, keeps the clock, the time limit and the
 * ambient sound going, and waits one timer tick. session_show_fish_tip keeps the chosen species in
 * session_state.tips_species_index, so the browser reopens on the last species shown. It redraws
 * the name and six bar rows from that species' check_counters. What the page covered is saved when
 * the page is drawn, and is put back, with the pointer where it was, when the loop ends.
 */
#include "session/tips_browser.h"

#include <algorithm>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/saved_area.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "world/species.h"

namespace {

constexpr const char* kPage = "gsn/tips.gsn";
constexpr int kRows = 6;  // bait, style, depth, area, water depth, water flow
constexpr uint16_t kBlack = 0, kWhite = 0x7FFF;

struct Button {
  int x1, y1, x2, y2;
  bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  void press() const { mouse_button_press(x1, y1, x2, y2, 0x739C, 0x318C); }
};
constexpr Button kClose{406, 306, 464, 324}, kPrevious{183, 307, 196, 323}, kNext{380, 307, 393, 323};

void wait_for_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

// One row of the species' checks: the bar of how often it passed and the percentage.
void draw_check_row(int i, const SpeciesRecord& species) {
  // Rows sit 20 pixels apart from y 175, so row 5 starts at 275.
  const int top = 175 + 20 * i;
  gfx_draw_button_face(280, top, 449, top + 16, 0x6318, kBlack, kWhite, DRAW_SCREEN);
  const double failed = species.check_counters[i][0], passed = species.check_counters[i][1];
  if (!(failed + passed > 0)) return;  // the check never ran
  // r is the share of runs that passed, and the bar gets one 5-pixel segment per j below r * 32.
  // For example, 1 failed and 3 passed gives r 0.75 and 24 segments, while 1 of 3 passed gives
  // 10.67 and so 11 segments.
  const double r = passed / (failed + passed);
  for (int j = 0; j < r * 32; ++j) {
    const int c = std::min(j, 31);
    gfx_fill_rect(282 + 5 * j, top + 2, 287 + 5 * j, top + 14, uint16_t(0x3C05 + 32 * c + c / 2), DRAW_SCREEN);
  }
  // The int conversion truncates, so 2 passed of 3 shows 66.
  const int percent = int(r * 100);
  // Black first and white one pixel to the right gives the figure its shadow.
  font_draw_int(351, top + 2, kBlack, DRAW_SCREEN, percent);
  font_draw_int(352, top + 2, kWhite, DRAW_SCREEN, percent);
  font_draw_text(371, top + 2, kBlack, 0, DRAW_SCREEN, " %");
  font_draw_text(372, top + 2, kWhite, 0, DRAW_SCREEN, " %");
}

}  // namespace

void session_show_fish_tip(int direction) {
  int32_t& index = session_state.tips_species_index;
  SpeciesRecord* species = species_at_index(species_catalogue, index);
  // A stored index with no species behind it falls back to the first species.
  if (!species) {
    index = 0;
    species = species_at_index(species_catalogue, 0);
  }
  // Direction 1 stops at index 0; direction 2 steps back again when nothing lies past the last
  // species.
  if (direction == 1) {
    index = std::max(index - 1, 0);
  } else if (direction == 2) {
    ++index;
    if (!species_at_index(species_catalogue, index)) --index;
  }
  species = species_at_index(species_catalogue, index);
  font_select("tm15");
  mouse_hide();
  gfx_draw_button_face(200, 305, 375, 325, kWhite, kBlack, kBlack, DRAW_SCREEN);
  // With an empty catalogue only the blank name face is drawn.
  if (species) {
    font_draw_shadowed(205, 307, 0x4210, kBlack, 0, DRAW_SCREEN, species->NAME.c_str());
    for (int i = 0; i < kRows; ++i) draw_check_row(i, *species);
  }
  mouse_show();
}

void session_tips_browser() {
  const int x = mouse_x, y = mouse_y;
  mouse_hide();
  mouse_set_position(405, 305);
  SavedArea covered(page_draw(0, 0, kPage, DRAW_SCREEN));
  mouse_show();
  // When the page could not be drawn, nothing is saved: the pointer goes back and the browser
  // returns at once.
  if (!covered) {
    mouse_set_position(x, y);
    mouse_hide();
    screen_present();
    return;
  }
  mouse_hide();
  // The DOS mouse goes back to its default speed for the browser; the Windows program
  // keeps the pointer where the page put it, at the session's speed.
  if (!lib::windows_edition()) mouse_init();
  session_show_fish_tip(0);
  mouse_show();
  // timer_countdown_start here and wait_for_tick at the end pace each pass to one tick. A left
  // button held over an arrow steps the species once per pass.
  while (true) {
    timer_countdown_start();
    if (session_state.status_lines_on) session_draw_clock();
    mouse_poll();
    if (mouse_left_down) {
      if (kClose.holds(mouse_x, mouse_y)) {
        kClose.press();
        break;
      }
      if (kPrevious.holds(mouse_x, mouse_y)) {
        kPrevious.press();
        session_show_fish_tip(1);
      } else if (kNext.holds(mouse_x, mouse_y)) {
        kNext.press();
        session_show_fish_tip(2);
      }
    }
    session_check_time_up();
    scene_play_ambient();
    wait_for_tick();
  }
  if (!lib::windows_edition()) session_mouse_ratios();
  mouse_hide();
  // release takes the saved area out of covered, and the restore call puts it back at its saved
  // place with the free flag set.
  screen_restore_rect(0, 0, covered.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  mouse_show();
  mouse_set_position(x, y);
  mouse_hide();
  screen_present();
}

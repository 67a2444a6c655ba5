/*
 * Draws the depth gauge's mark, shows the near-miss page after a lost fish, and pauses the
 * session. The gauge keeps its last drawn level in depth_gauge_level and redraws only when the
 * level changes. The near-miss page keeps the clock, match time, other anglers and ambient sounds
 * running on a one-tick loop until Continue is clicked. The pause stops everything instead, then
 * shifts the start times by its length.
 */
#include "winadd/session_pages.h"

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/scene_ambient.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "world/species.h"

namespace {

constexpr uint16_t kGaugeFace = gfx_rgb(0, 0, 8), kGaugeMark = gfx_rgb(31, 31, 0);
constexpr uint16_t kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kGrey = gfx_rgb(20, 20, 20), kBlack = 0;

// Together with timer_countdown_start at the top of each pass, this paces the loop to one pass per
// countdown.
void wait_for_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

}  // namespace

float depth_gauge_level_now() {
  const SessionState& s = session_state;
  if (!s.tackle_in_water) return 0.0f;
  const int d = tackle_cell_depth(s.tackle_x, s.tackle_y);
  if (d <= 0) return 0.0f;
  // A rig 30 deep over water 60 deep gives 30 / 60 * 100 + 0.1 = 50.1.
  return s.tackle_depth / float(d) * 100.0f + 0.1f;
}

void winadd_update_depth_gauge() {
  const float level = depth_gauge_level_now();
  if (level == depth_gauge_level) return;
  if (session_state.status_lines_on) {
    // The old mark is painted over in the face colour before the new one is drawn. Only the
    // gauge's rows are then shown.
    screen_hline(168, depth_gauge_mark_y(depth_gauge_level), 172, kGaugeFace, DRAW_BACK);
    screen_hline(168, depth_gauge_mark_y(level), 172, kGaugeMark, DRAW_BACK);
    screen_present_rows(5, 51);
  }
  // The level is stored even with the panel hidden, so the next change is measured from it.
  depth_gauge_level = level;
}

std::string near_miss_size_text(int32_t drams) {
  // 128 drams are half a pound, so h counts half pounds. For 200 drams, h is 1 and the remainder
  // 72 is over 64, so h becomes 2 and the text is "1 lb". For 400 drams, h is 3 and the text is
  // "1.5 lbs".
  int32_t h = drams / 128;
  if (h < 1) return "Pretty small";
  if (drams % 128 > 64) ++h;
  const int32_t pounds = h / 2;
  const bool half = h % 2 != 0;
  std::string text = std::to_string(pounds);
  if (half) text += ".5";
  text += pounds == 1 && !half ? " lb" : " lbs";
  return text;
}

void winadd_show_near_miss(SpeciesRecord* species, int32_t drams) {
  SessionState& s = session_state;
  screen_grab_to_back_buffer();
  img_draw(200, 100, 0, "graphics/page2.pcx", DRAW_SCREEN);
  img_free("graphics/page2.pcx");
  if (species && !species->GRAPHIC.empty()) {
    img_draw(210, 115, IMG_SKIP_TRANSPARENT, species->GRAPHIC.c_str(), DRAW_SCREEN);
    img_free(species->GRAPHIC.c_str());
  }
  font_select("sf19");
  const std::string size = near_miss_size_text(drams);
  if (size == "Pretty small") {
    font_draw_shadowed(345, 142, kGrey, kBlack, 1, DRAW_SCREEN, size.c_str());
  } else {
    font_draw_shadowed(345, 142, kGrey, kBlack, 1, DRAW_SCREEN, "About");
    // Our "sf19" is wider than the page was laid out for: the size starts after "About "
    // when that reaches past 390.
    const int after = 345 + font_text_width(1, "About ");
    font_draw_shadowed(after > 390 ? after : 390, 142, kGrey, kBlack, 1, DRAW_SCREEN, size.c_str());
  }
  if (species) font_draw_shadowed(345, 122, kGrey, kBlack, 1, DRAW_SCREEN, species->NAME.c_str());
  font_draw_shadowed(257, 180, gfx_rgb(0, 0, 16), kBlack, 1, DRAW_SCREEN, "You nearly landed it !");
  gfx_draw_bevel(290, 210, 360, 230, kLight, kDark, DRAW_SCREEN);
  font_select("tm15");
  font_draw_shadowed(295, 213, gfx_rgb(0, 16, 0), kBlack, 1, DRAW_SCREEN, "Continue");

  const int x = mouse_x, y = mouse_y;
  // The pointer is moved to the centre of Continue, and its old place is restored on leaving.
  mouse_set_position(325, 220);
  cursor_set("mscur1");
  mouse_show();
  // Waiting for a release first keeps a button still held from before the page from pressing
  // Continue at once.
  mouse_wait_release();
  while (true) {
    timer_countdown_start();
    mouse_poll();
    if (mouse_left_down && mouse_inside_box(290, 210, 360, 230)) {
      mouse_button_press(290, 210, 360, 230, kLight, kDark);
      break;
    }
    session_check_time_up();
    session_run_other_anglers();
    if (s.status_lines_on) session_draw_clock();
    scene_play_ambient();
    wait_for_tick();
  }
  mouse_set_position(x, y);
  mouse_hide();
  screen_present_rows(99, 251);
}

void winadd_pause_session() {
  const int x = mouse_x, y = mouse_y;
  const int32_t start = clock_read_ticks();
  mouse_show();
  page_view(0, 0, "gsn/paused.gsn", DRAW_SCREEN);
  mouse_hide();
  mouse_set_position(x, y);
  const int32_t paused_ms = clock_seconds_between(start, clock_read_ticks()) * 1000;
  // Both start marks move forward by the pause's length, counted in whole seconds, so a pause
  // shorter than a second adds nothing.
  session_start_ticks += paused_ms;
  style_start_ticks += paused_ms;
}

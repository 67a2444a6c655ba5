/*
 * Draws the finish question in a brick message box and polls it once per timer tick until YES or
 * NO is clicked. Between polls it runs the session's per-tick steps. The minutes-left line is
 * worked out once, when the box is drawn.
 */
#include "session/finish_box.h"

#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/message_box.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/timer.h"

namespace {

constexpr int kBoxX = 170, kBoxY = 160;
constexpr uint16_t kBlack = 0;

void draw_question(const MessageBox& box, int kind, int32_t start_ticks) {
  {
    PointerHidden hidden;
    screen_hline(box.x() + 33, box.y() + 29, box.x() + 270, gfx_rgb(31, 0, 0), box.target());
  }
  font_select("tm20");
  const char* title = "Finish this fishing session ?";
  box.text(33, 10, kBlack, gfx_rgb(8, 8, 8), title);
  // The title is drawn twice, the second copy 2 pixels right and down of the first.
  box.text(35, 12, gfx_rgb(16, 16, 16), GFX_WHITE, title);
  font_select("tm15");
  const uint16_t body = gfx_rgb(0, 0, 24);
  const char* line1 = "You are about to end this fishing session";
  const char* line2 = "early, are you sure you want to do this ?";
  if (kind == MATCH_PRACTICE) {
    box.text(12, 48, kBlack, body, line1);
    box.text(12, 68, kBlack, body, line2);
    return;
  }
  box.text(12, 43, kBlack, body, line1);
  box.text(12, 63, kBlack, body, line2);
  // box.text returns a screen x, so box.x() is subtracted to place the number 2 pixels after
  // "There is still " and the last words a fixed 28 pixels further on.
  const int end = box.text(12, 83, kBlack, kBlack, "There is still ") - box.x();
  // Measured only here, so the figure stays as drawn while the box waits.
  const int minutes = finish_minutes_left(kind, start_ticks, clock_read_ticks());
  box.text(end + 2, 83, kBlack, kBlack, std::to_string(minutes).c_str());
  box.text(end + 30, 83, kBlack, kBlack, "minutes remaining");
}

}  // namespace

int finish_minutes_left(int kind, int32_t start_ticks, int32_t now_ticks) {
  // An out-of-range kind is read as a practice session.
  if (kind < 0 || kind >= kMatchKinds) kind = MATCH_PRACTICE;
  // With a 60-minute length and 125 seconds gone: 60 − 125/60 = 60 − 2 = 58 minutes.
  return game_settings.match_duration[kind] - clock_seconds_between(start_ticks, now_ticks) / 60;
}

int msgbox_finish_session(int keep_clock, int32_t start_ticks, FinishTickSteps per_tick) {
  MessageBox box(kBoxX, kBoxY, "graphics/brick.pcx", DRAW_SCREEN);
  draw_question(box, settings_checked_match_kind(), start_ticks);
  box.draw_yes_no();
  msgbox_pointer_for_waiting();
  while (true) {
    const int answer = finish_box_pass(box, keep_clock, per_tick);
    if (answer >= 0) {
      box.close();
      return answer;
    }
    while (timer_countdown_expired(1) == 0) platform_idle();
  }
}

int finish_box_pass(const MessageBox& box, int keep_clock, FinishTickSteps per_tick) {
  timer_countdown_start();
  if (per_tick) per_tick(keep_clock);
  mouse_poll();
  return box.yes_no_hit();
}

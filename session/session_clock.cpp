/*
 * Turns the tick clock into game time and brightness. The elapsed seconds plus the match kind's
 * start hour give the time of day, and its hour picks a daylight level that the weather shifts.
 * scene_apply_lighting stores a changed level in light_factor before reloading the scene, which
 * scales by it, and then redraws what the fresh back buffer covered. clock_shown_seconds holds the
 * time last drawn, and -1 forces the next draw.
 */
#include "session/indicator.h"
#include "session/session_clock.h"

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/float_draw.h"
#include "session/hud_panel.h"
#include "session/line.h"
#include "session/markers.h"
#include "session/realism.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"

namespace {

constexpr uint16_t kClockFace = 0x5AD6, kClockLight = 0x739C, kClockDark = 0x318C;
constexpr int32_t kDaySeconds = 86400;

int kind() { return settings_checked_match_kind(); }

}  // namespace

float session_daylight_factor(int hour) {
  // Hour 24 is listed because the time of day can equal 86400 exactly. Hours 9 to 16, and any hour
  // outside 0 to 24, read 1.0.
  switch (hour) {
    case 0: case 1: case 23: case 24: return 0.2f;
    case 2: case 22: return 0.3f;
    case 3: case 21: return 0.4f;
    case 4: case 20: return 0.5f;
    case 5: return 0.6f;
    case 6: return 0.7f;
    case 7: case 18: return 0.8f;
    case 8: case 17: return 0.9f;
    case 19: return 0.65f;
    default: return 1.0f;
  }
}

float session_light_factor(int hour) {
  float f = 1.0f;
  if (!realism_light_effects()) return f;
  f = session_daylight_factor(hour);
  if (realism_weather_effects()) {
    const WeatherState& w = game_settings.todays_weather;
    f -= float(w.cloud / 100) * 0.2f;
    f += float(w.sun / 100) * 0.2f;
  }
  // There is no ceiling, so full sunshine at noon gives 1.2. Worked: hour 0 (0.2) at full cloud
  // falls to 0 and is raised to 0.1.
  if (f < 0.1f) f = 0.1f;
  return f;
}

int32_t session_elapsed_seconds() { return clock_seconds_between(session_start_ticks, clock_read_ticks()); }

int32_t session_time_of_day_at(int32_t elapsed_seconds, int start_hour) {
  int32_t t = elapsed_seconds + int32_t(start_hour) * 3600;
  // Only one wrap, and exactly 86400 is kept. Worked: 18000 elapsed at start hour 22 gives 97200,
  // less 86400 is 10800, which is hour 3.
  if (t > kDaySeconds) t -= kDaySeconds;
  return t;
}

int32_t session_time_of_day() {
  return session_time_of_day_at(session_elapsed_seconds(), game_settings.match_start_hour[kind()]);
}

int session_hour() { return int(session_time_of_day() / 3600); }

bool session_time_up_at(int32_t elapsed_seconds) {
  const int k = kind();
  return k != MATCH_PRACTICE && elapsed_seconds >= int32_t(game_settings.match_duration[k]) * 60;
}

void session_check_time_up() {
  if (kind() == MATCH_PRACTICE) return;
  // This only ever sets the flag; nothing here clears it.
  if (session_time_up_at(session_elapsed_seconds())) session_state.session_over = 1;
}

void session_draw_clock() {
  const int32_t now = session_time_of_day();
  // An unchanged time skips the box, and a change presents only rows 3 to 17, not the whole
  // screen.
  if (now == clock_shown_seconds) return;
  gfx_draw_button_face(585, 3, 634, 17, kClockFace, kClockLight, kClockDark, DRAW_BACK);
  font_select("tm10");
  font_draw_shadowed(588, 5, 0, 0x18, 1, DRAW_BACK, clock_format_hms(now));
  screen_present_rows(3, 17);
  clock_shown_seconds = now;
}

void scene_apply_lighting() {
  if (lib::windows_edition() || !realism_light_effects()) return;
  const float f = session_light_factor(session_hour());
  if (f == light_factor) return;
  // Stored before scene_load_lit, which scales the freshly loaded picture by this value.
  light_factor = f;
  SessionState& s = session_state;
  scene_load_lit();
  scene_draw();
  if (tackle_indicator_ledger()) indicator_draw(settings_checked_indicator_kind(), s.indicator_frame);
  if (s.tackle_in_water) {
    if (session_style() == STYLE_FLOAT) {
      float_forget_block();  // it holds the scene as it was lit before
      float_draw(s.tackle_x, s.tackle_y, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
    } else if (tackle_freeline_ledger() || session_style() == STYLE_FLY) {
      tackle_draw_line_marker(s.tackle_x, s.tackle_y, 0, scene_pixels(), DRAW_BACK);
      tackle_draw_line_marker(s.tackle_x, s.tackle_y, 1, scene_pixels(), DRAW_BACK);
    }
  }
  tackle_follow_mouse(0.0f, 1);
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  if (s.tackle_in_water) tackle_draw_line(LINE_DRAW, DRAW_BACK);
  if (s.status_lines_on) hud_draw_panel(DRAW_BACK);
  clock_shown_seconds = -1;  // the clock box is drawn again over the new scene
  // Everything above was drawn to DRAW_BACK; it is all presented here in one step.
  screen_present();
}

/*
 * Moves the pole's reach or the reel's speed one step per cursor key, and lays a pole rig just
 * past the tip. tackle_speed_step chooses between the two with tackle_is_pole. Both steps write
 * shared globals (pole_reach, reel_speed, reel_speed_step) and redraw what they change.
 */
#include "winadd/pole.h"

#include <cmath>

#include "lib/gfx.h"
#include "lib/screen.h"
#include "session/cast_flight.h"
#include "session/float_draw.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_land.h"
#include "session/tackle_records.h"

namespace {

// Reach values stay within what a short can hold.
int16_t reach_of(double v) { return int16_t(std::trunc(std::fmax(-32768.0, std::fmin(32767.0, v)))); }

}  // namespace

int pole_place_rig() {
  SessionState& s = session_state;
  bait_on_hook = 1;
  // Tackle already in the water is erased first: the float only in float style, then the line. The
  // screen is shown before the new spot is judged.
  if (s.tackle_in_water) {
    if (session_style() == STYLE_FLOAT) float_draw(s.tackle_x, s.tackle_y, FLOAT_ERASE, scene_pixels(), DRAW_BACK);
    s.tackle_in_water = 0;
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    screen_present();
  }
  const RodShape shape = tackle_rod_shape();
  float dx = 0.0f, dy = 0.0f;
  // The unit direction comes from the butt point (320, OBY) and the tip. The point one unit along
  // it from the tip is where the rig is tried.
  gfx_direction_unit(&dx, &dy, 320.0f, shape.oby, s.rod_tip_x, s.rod_tip_y);
  float x = 0.0f, y = 0.0f;
  tackle_point_along(&x, &y, dx, dy, 1.0f, s.rod_tip_x, s.rod_tip_y);
  const CastLanding landing = cast_landing_at(x, y);
  if (landing != CAST_LEGAL) {
    cast_show_illegal(landing);
    return 0;
  }
  tackle_lay_pole_rig(x, y);
  return 1;
}

void pole_step_section(int out) {
  const RodRecord& r = current_rod;
  if (r.sections <= 0) return;
  // The step is not rounded, and reach_of truncates after each step. With LENGTH 200, MAXLENGTH
  // 500 and SECTIONS 7, each step adds 42.857, so the reach runs 242, 284, and so on up to 494.
  // Because 494 is still below 500, an eighth step ends at 536.
  const double section = (double(r.max_length) - double(r.length)) / double(r.sections);
  if (out) {
    if (pole_reach >= r.max_length) return;
    pole_reach = reach_of(pole_reach + section);
    session_play_effect("sounds/polein.wav", 70);
  } else {
    if (pole_reach <= r.length) return;
    pole_reach = reach_of(pole_reach - section);
    session_play_effect("sounds/poleout.wav", 70);
  }
  session_state.rod_redraw = 1;
  // The rod is drawn again at the new reach at once (the pass redraws it only when the
  // mouse moves).
  tackle_rod_changed();
}

void reel_step_speed(int up) {
  const bool shown = session_state.status_lines_on != 0;
  // The gauge's mark is erased at the old speed and drawn at the new one, and rows 3..53 are shown
  // each time, but only while the status lines are on.
  if (shown) {
    hud_draw_speed_mark(false, DRAW_BACK);
    screen_present_rows(3, 53);
  }
  // In this file, only tackle_speed_step_offered bounds reel_speed_step to
  // 0..reel_speed_steps()-1. This function moves both values without checking.
  const float step = (current_reel.speed_max - current_reel.speed_min) / float(reel_speed_steps());
  reel_speed += up ? step : -step;
  reel_speed_step = int16_t(reel_speed_step + (up ? 1 : -1));
  if (shown) {
    hud_draw_speed_mark(true, DRAW_BACK);
    screen_present_rows(3, 53);
  }
}

bool tackle_speed_step_offered(bool up) {
  if (tackle_is_pole()) return true;
  return up ? reel_speed_step < reel_speed_steps() - 1 : reel_speed_step > 0;
}

void tackle_speed_step(bool up) {
  if (tackle_is_pole()) pole_step_section(up ? 1 : 0);
  else reel_step_speed(up ? 1 : 0);
}

// The cast: the casting panel, the rod sweeping until the player clicks, the power
// built while the button is held, the release and the fly recast.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/edition.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/cast.h"
#include "session/cast_flight.h"
#include "session/float_rig.h"
#include "session/line.h"
#include "session/markers.h"
#include "session/realism.h"
#include "session/rod.h"
#include "session/session_clock.h"
#include "session/session_keys.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"
#include "world/weather.h"
#include "world/weight_text.h"
#include "world/weather_effects.h"

namespace {

// The sweep runs over x 40..595 in steps of 5, waiting 3 ticks a step. Charging the power waits 2
// ticks a step.
constexpr int kSweepFirst = 40, kSweepLast = 595, kSweepStep = 5;
constexpr int kSweepTicks = 3, kChargeTicks = 2;
constexpr int kRodY = 50;

bool in_match() { return settings_checked_match_kind() != MATCH_PRACTICE; }

// Waits `ticks` game-timer ticks from the countdown's start, stepping the weather
// effect each time one passes.
void wait_ticks_with_weather(int ticks) {
  // The caller has started the countdown. Each tick after it restarts the countdown, and the
  // weather effect steps once per tick.
  for (int t = 1; t <= ticks; ++t) {
    while (timer_countdown_expired(1) == 0) platform_idle();
    if (t < ticks) timer_countdown_start();
    weather_step_effects(0);
  }
}

// Only in a match do the other anglers run, and then twice per sweep or charge step.
void other_anglers_twice() {
  if (!in_match()) return;
  session_run_other_anglers();
  session_run_other_anglers();
}

void present_from_dirty() {
  // Presents from the dirty minimum (0 if negative) to the bottom row. Nothing is presented when
  // the minimum lies past row 479.
  if (dirty_row_min <= 479) screen_present_rows(dirty_row_min < 0 ? 0 : dirty_row_min, 479);
}

// Moves the rod to the tip for the sweep or pull position.
void rod_to(float x, int y) {
  // The tip is worked out as if the pointer stood at (x, y), then the rod is erased and drawn to
  // it.
  float tip_x, tip_y;
  tackle_rod_tip_from_mouse(&tip_x, &tip_y, int(x), y);
  tackle_erase_rod();
  tackle_draw_rod(tip_x, tip_y, y, ROD_DRAW, 0.0f, true);
}

const char* style_name(int style) {
  switch (style) {
    case STYLE_LEDGER: return "Ledgering";
    case STYLE_SPINNING: return "Spinning";
    case STYLE_FLY: return "Fly fishing";
    default: return "Float fishing";
  }
}

void draw_panel() {
  gfx_draw_button_face(0, 0, 639, 55, 0x5AD6, 0x739C, 0x318C, DRAW_SCREEN);
  img_tile(2, 2, 637, 54, "graphics/brick.pcx", DRAW_SCREEN);
  font_select("tm26");
  font_draw_text(249, 9, 0, 1, DRAW_SCREEN, "Casting");
  font_draw_text(250, 10, 0x4210, 1, DRAW_SCREEN, "Casting");
  font_draw_text(251, 11, 0, 1, DRAW_SCREEN, "Casting");
  img_draw(581, 0, IMG_SKIP_TRANSPARENT, "graphics/compass.pcx", DRAW_SCREEN);
  // The power bar's frame; cast_charge_power fills it a column at a time from column 98.
  gfx_draw_rect(95, 10, 201, 20, 0x2108, DRAW_SCREEN);
  gfx_draw_rect(97, 12, 199, 18, 0x2108, DRAW_SCREEN);
  gfx_draw_rect(96, 11, 200, 19, 0x739C, DRAW_SCREEN);
  font_select("sys10");
  font_draw_text(6, 9, 0, 1, DRAW_SCREEN, "Cast power");
  font_draw_text(6, 29, 0, 1, DRAW_SCREEN, "Tackle weight");
  font_draw_text(400, 9, 0, 1, DRAW_SCREEN, "Wind speed");
  font_draw_text(400, 29, 0, 1, DRAW_SCREEN, "Fishing style");
  font_select("sys10b");
  font_draw_text(95, 29, 0x2000, 1, DRAW_SCREEN, session_format_weight(tackle_total_weight()));
  const WeatherState& wind = game_settings.todays_weather;
  const char* arrow = weather_wind_arrow_picture(wind);
  // The wind arrow is centred on (610, 26) and skipped if its picture does not load.
  if (ImageRecord* a = img_load(arrow))
    img_draw(610 - a->width / 2, 26 - a->height / 2, IMG_SKIP_TRANSPARENT, arrow, DRAW_SCREEN);
  font_draw_text(490, 9, 8, 1, DRAW_SCREEN, weather_wind_speed_text(wind).c_str());
  font_draw_text(490, 29, 8, 1, DRAW_SCREEN, style_name(session_style()));
}

}  // namespace

void (*cast_step_hook)(int x, int power) = nullptr;

void cast_sweep_step(int x) {
  session_reset_dirty_rows();
  rod_to(float(x), kRodY);
  present_from_dirty();
}

int cast_charge_power(float x) {
  int y = kRodY, power = 0;
  // Integer division gives the rod's sideways step toward the centre. Example: x 40 gives 280 / 25
  // = 11 pixels a tick, and x 595 gives -11.
  const float step = float((320 - int(x)) / 25);
  while (mouse_left_down) {
    timer_countdown_start();
    mouse_poll();
    x += step;
    // The rod is drawn back 8 rows a tick. Once that would pass row 480, the tick's move is
    // undone, so the rod holds still while the power goes on rising, kept to 100.
    y += 8;
    ++power;
    if (y > 480) {
      y -= 8;
      x -= step;
      power = std::min(power, 100);
    }
    // The bar gains its column at 97 + power. Its colour changes every 4 points of power.
    const int column = 97 + power;
    if (column <= 199) screen_vline(column, 14, 16, uint16_t(0x7C00 + (power / 4) * 33), DRAW_SCREEN);
    session_reset_dirty_rows();
    rod_to(x, y);
    present_from_dirty();
    if (cast_step_hook) cast_step_hook(int(x), power);
    // With weather effects on and effect 2 or 3, the streaks are redrawn each tick over the rod,
    // told whether the effect is 2.
    if (realism_weather_effects() && (session_state.weather_effect == 2 || session_state.weather_effect == 3))
      scene_redraw_streaks(session_state.weather_effect == 2);
    other_anglers_twice();
    weather_step_effects(0);
    wait_ticks_with_weather(kChargeTicks);
  }
  // Kept for cast_retrieve_and_recast, which redraws the rod here before recasting.
  cast_release_tip_x = int16_t(session_state.rod_tip_x);
  cast_release_tip_y = int16_t(session_state.rod_tip_y);
  cast_release_mouse_y = int16_t(y);
  session_reset_dirty_rows();
  tackle_erase_rod();
  present_from_dirty();
  // Clamped to 100 once more, since the loop caps power only after the rod stops.
  return int16_t(std::min(power, 100));
}

void cast_release(float x, int power) {
  session_play_effect("Cast");
  platform_delay_ms(120);
  session_reset_dirty_rows();
  // The pointer is moved to (x, 60), and the rod is redrawn only if its tip actually moves.
  mouse_set_position(int(x), 60);
  const float old_x = session_state.rod_tip_x, old_y = session_state.rod_tip_y;
  float tip_x, tip_y;
  tackle_rod_tip_from_mouse(&tip_x, &tip_y, int(x), 60);
  if (tip_x != old_x || tip_y != old_y) {
    tackle_erase_rod();
    tackle_draw_rod(tip_x, tip_y, 60, ROD_DRAW, 0.0f, true);
    present_from_dirty();
  }
  cast_fly_tackle(x, power);
  if (session_style() != STYLE_FLY) {
    // The DOS program sets the cached effect's volume before playing it.
    if (!lib::windows_edition()) sfx_set_volume("sounds/balearm1.wav", 50);
    session_play_effect("sounds/balearm1.wav", 50);
  }
}

void cast_run() {
  SessionState& s = session_state;
  // The status lines are hidden while the panel shows, and their old setting comes back after the
  // cast.
  s.auto_retrieve = 0;
  const uint8_t panel_was_on = s.status_lines_on;
  s.status_lines_on = 0;
  bait_on_hook = 1;
  font_select("tm26");
  tackle_erase_rod();
  // When bale_arm_on is 0, the bale-arm command runs before the cast.
  if (s.bale_arm_on == 0) session_do_command(CMD_BALE_ARM);
  // A rig already in the water is erased from the back buffer and taken out before the new cast.
  if (s.tackle_in_water) {
    tackle_erase_rig(DRAW_BACK);
    s.tackle_in_water = 0;
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
  }
  screen_present();
  s.cast_panel_shown = 1;
  draw_panel();

  int x = kSweepFirst, dir = kSweepStep, power = 0;
  while (true) {
    timer_countdown_start();
    mouse_poll();
    // A left press ends the sweep. The power is charged from the rod's current x.
    if (mouse_left_down) {
      power = cast_charge_power(float(x));
      break;
    }
    cast_sweep_step(x);
    if (cast_step_hook) cast_step_hook(x, 0);
    other_anglers_twice();
    weather_step_effects(0);
    wait_ticks_with_weather(kSweepTicks);
    // 40 up to 595, then 600 down to 45, and again.
    x += dir;
    // Example: 595 + 5 = 600 passes the last position, so x stays at 600 and turns down. On the
    // way down, 45 - 5 = 40 is below 45, so x is 40 and turns up. The aim thus ranges over
    // 40..600.
    if (dir > 0 && x > kSweepLast) {
      x = kSweepLast + kSweepStep;
      dir = -kSweepStep;
    } else if (dir < 0 && x < kSweepFirst + kSweepStep) {
      x = kSweepFirst;
      dir = kSweepStep;
    }
  }
  // The aim and power are stored only after the flight, for the fly recast.
  cast_release(float(x), power);
  cast_aim_x = float(x);
  cast_power = int16_t(power);
  // The cast closed the bale arm while the panel was off: its field is brought up to
  // date before the panel's rows come back.
  s.status_lines_on = panel_was_on;
  if (panel_was_on) session_draw_bale_arm_field();
  screen_present_rows(0, 65);
  s.cast_panel_shown = 0;
  // Sent only while networking is active with a non-zero game id.
  if (net_active_flag && net_game_id != 0) session_net_send_casting();
}

void cast_retrieve_and_recast() {
  session_reset_dirty_rows();
  tackle_erase_rod();
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_draw_line_marker(0.0f, 0.0f, 0, nullptr, DRAW_BACK);
  // The rod goes back to where the last cast was released.
  tackle_draw_rod(float(cast_release_tip_x), float(cast_release_tip_y), cast_release_mouse_y, ROD_DRAW, 0.0f, true);
  present_from_dirty();
  // 12 ticks pass before the recast, with the time limit, ambient sound, other anglers (in a
  // match) and weather kept running.
  for (int i = 0; i < 12; ++i) {
    timer_countdown_start();
    session_check_time_up();
    scene_play_ambient();
    if (in_match()) session_run_other_anglers();
    weather_step_effects(0);
    while (timer_countdown_expired(1) == 0) platform_idle();
  }
  // Each recast adds 2 to the stored power. Example: 60 recasts at 62.
  cast_power = int16_t(cast_power + 2);
  cast_release(cast_aim_x, cast_power);
}

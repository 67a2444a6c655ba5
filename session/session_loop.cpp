/*
 * Runs the fishing session's loop of passes and its end. session_loop draws the panel, starts the
 * weather effect and calls session_pass until a pass returns non-zero: 1 ends a local session, 100
 * a network one. Outside info mode each pass starts the tick countdown, drifts the weather, winds
 * the reel and moves the tackle and line, reads at most one key command, keeps the tackle off
 * land, presents the touched rows and checks bites. In every mode a pass then runs the other
 * anglers, the time-up check and the pass hook, and outside info mode waits for the tick. Every
 * step reads and writes the shared session_state. After the loop, the end decides whether the
 * player quit a match early, which silences the finish whistle, and a server waits for its
 * clients.
 */
#include "session/session_loop.h"

#include <cmath>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/bite_check.h"
#include "session/hud_panel.h"
#include "session/landing_reel.h"
#include "session/line.h"
#include "session/realism.h"
#include "session/rod.h"
#include "session/session_anglers.h"
#include "session/session_clock.h"
#include "session/session_network.h"
#include "session/session_keys.h"
#include "session/session_seams.h"
#include "session/windows_session_hooks.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"
#include "world/angler_work.h"
#include "world/weather.h"
#include "world/weather_effects.h"

// Null until a test or probe sets them; the loop tests each one before calling it.
void (*session_pass_hook)() = nullptr;
void (*session_end_hook)() = nullptr;
void (*session_command_hook)(int16_t command) = nullptr;

namespace {

constexpr const char* kFinishSound = "sounds/finish.wav";
// The catch line's button face, light edge and dark edge, as passed to gfx_draw_button_face.
constexpr uint16_t kFieldFace = 0x5294, kFieldLight = 0x739C, kFieldDark = 0x4210;
// In info mode the loop never waits: keys are looked at no more than every 10 ms of
// the machine's clock, so a real window is not asked for its events on every pass.
constexpr uint64_t kInfoKeyIntervalUs = 10'000;

int kind() { return settings_checked_match_kind(); }

bool weather_effects_on() { return realism_weather_effects(); }

// The weather effect starts with the loop: rings, rain streaks or snow flakes.
void start_weather_effect() {
  // Cleared first, so effect 0, any other number, or the effects switch being off leaves nothing
  // running.
  scene_clear_effects();
  if (!weather_effects_on()) return;
  const int effect = session_state.weather_effect;
  // Effect 1 (rings) is started only by the DOS program; in the Windows program it gives no
  // effect.
  if (effect == 1 && !lib::windows_edition()) {
    scene_start_rings(4);
  } else if (effect == 2) {
    const int type = game_settings.todays_weather.type;
    // The streak count follows the weather type's "Rain min" key, default 50. With 50, integer
    // division gives 50 / 6 + 6 = 14 streaks.
    const int rain_min = ini_to_int(ini_read_numbered("Weather", "Rain min", type, "50", WEATHER_FILE));
    scene_start_streaks(rain_min / 6 + 6);
    scene_redraw_streaks(1);
  } else if (effect == 3) {
    // Snow uses a fixed 21 streaks, redrawn with 0 where rain uses 1.
    scene_start_streaks(21);
    scene_redraw_streaks(0);
  }
}

}  // namespace

// Uses the same effect numbers as start_weather_effect but only redraws. It is called after rows
// are presented, so the effect lies over the new rows.
void session_redraw_weather_effect() {
  if (!weather_effects_on()) return;
  switch (session_state.weather_effect) {
    case 1: if (!lib::windows_edition()) scene_redraw_rings(); break;
    case 2: scene_redraw_streaks(1); break;
    case 3: scene_redraw_streaks(0); break;
    default: break;
  }
}

namespace {

// Puts the glasses picture back where the reel icon sat (rows 2 to 60). Clearing reel_icon_shown
// makes hud_update_reel_icon draw the icon again the next time the reel winds.
void show_glasses() {
  img_draw(2, 2, 0, "graphics/glasses.pcx", DRAW_BACK);
  screen_present_rows(2, 60);
  session_state.reel_icon_shown = 0;
}

// The static time of the last look lasts across calls. In info mode a call 5 ms after the last
// look answers false and leaves that time unchanged.
bool key_look_due() {
  if (!info_mode) return true;
  static uint64_t last = 0;
  const uint64_t now = platform_clock_us();
  if (now - last < kInfoKeyIntervalUs) return false;
  last = now;
  return true;
}

}  // namespace

// The Windows program keeps the effect in a slot and tests the status's playing bit; the DOS
// program compares the voice and needs a status of exactly 1. The answer is false when the finish
// sound is not loaded.
bool session_finish_whistle_on_voice(int voice) {
  const SoundEffectNode* e = sfx_find(kFinishSound);
  if (!e) return false;
  if (lib::windows_edition()) return e->slot == voice && (snd_voice_active(voice) & SND_STATUS_PLAYING) != 0;
  return e->voice == voice && snd_voice_active(voice) == 1;
}

// Spins with platform_idle until countdown 1 expires, so the caller must already have started the
// countdown; session_pass does this at the start of each pass outside info mode.
void session_wait_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

namespace {

// Presents only the rows marked this pass, clamped to 0..479. For example, a min of -5 and a max
// of 500 present 0 to 479. Nothing is presented when rows_dirty is unset or min lies above max.
// The weather effect is redrawn because presenting covers it.
void present_dirty_rows() {
  SessionState& s = session_state;
  if (!s.rows_dirty || dirty_row_min > dirty_row_max) return;
  const int top = dirty_row_min < 0 ? 0 : dirty_row_min, bottom = dirty_row_max > 479 ? 479 : dirty_row_max;
  if (top > bottom) return;
  screen_present_rows(top, bottom);
  session_redraw_weather_effect();
}

}  // namespace

void session_run_other_anglers() {
  // Skipped in free practice, once the session is over, and on a network client.
  if (kind() == MATCH_PRACTICE || session_state.session_over || net_client()) return;
  session_tell_anglers();
  anglers_run_pass();
}

int session_pass() {
  SessionState& s = session_state;
  // 0 keeps the loop going; 1 ends a local session; 100 ends a network match.
  int ending = 0;
  bool redraw = false, held = false;
  // A snapshot of the tackle and line, taken again after the dirty rows are reset and again after
  // a pole rig is laid. Later tests then measure only this pass's own movement.
  float old_x = s.tackle_x, old_y = s.tackle_y, old_line = s.line_out;

  if (!info_mode) {
    timer_countdown_start();
    // Cleared each pass, so the check near the pass's end sees only weather that arrived during
    // this pass.
    net_weather_received = 0;
    if (!net_client()) {
      // Only a server or a standalone PC drifts the weather, and a server sends the new type on.
      // Changes 1 to 3 redraw the catch line.
      const int change = weather_drift();
      if (change != 0) {
        if (net_server()) session_net_send_weather(game_settings.todays_weather.type);
        if (change >= 1 && change <= 3 && s.status_lines_on) session_redraw_catch_line();
      }
    }
    scene_play_ambient();
    if (lib::windows_edition()) session_update_depth_gauge();
    session_reset_dirty_rows();
    old_x = s.tackle_x;
    old_y = s.tackle_y;
    old_line = s.line_out;
    s.rod_redraw = 0;
    scene_apply_lighting();
    // Runs before mouse_poll, so it sees the button as the previous poll left it.
    if (s.tackle_in_water) redraw = hud_update_reel_icon();
    mouse_poll();
    if (tackle_is_pole()) {
      // A pole has no reel: a click lays the rig at the tip (again, unless the rig must
      // come out of the water first).
      static bool was_down = false;
      const bool down = mouse_left_down != 0;
      if (down && !was_down && !(realism_switch(REEL_IN_BEFORE_CASTING) != 0 && s.tackle_in_water)) {
        session_place_pole_rig();
        redraw = true;  // the line and its fields
        old_x = s.tackle_x;
        old_y = s.tackle_y;
        old_line = s.line_out;
      }
      was_down = down;
    } else {
      // Automatic retrieve counts as a held left button, so both the reel and tackle_update wind
      // as if the player held it.
      if (s.auto_retrieve) mouse_left_down = 1;
      held = mouse_left_down != 0;
    }
    if (tackle_follow_mouse(0.0f, 0)) redraw = true;
    // A line redraw found while following the mouse also marks the rod for redrawing.
    if (redraw) s.rod_redraw = 1;
    if (tackle_update_line()) redraw = true;
    // Once the tackle is out, the line and rig are erased from the back buffer. Clearing
    // tackle_in_water stops tackle_update and the bite checks until the next cast.
    if (s.tackle_in_water && session_tackle_out()) {
      s.tackle_in_water = 0;
      tackle_draw_line(LINE_ERASE, DRAW_BACK);
      tackle_erase_rig(DRAW_BACK);
      // Reeled out of the water: the reel icon goes (it is only looked after while the
      // tackle is in the water, and would stay up until the next cast).
      if (s.reel_icon_shown && s.status_lines_on) show_glasses();
    }
    if (s.tackle_in_water) tackle_update(held);
  }

  // At most one key is read per pass. Its command's result becomes ending, so a finish answer of 1
  // ends the loop after this pass.
  if (key_look_due() && kbd_key_waiting()) {
    const int16_t command = session_read_command();
    ending = session_do_command(command);
    if (session_command_hook) session_command_hook(command);
  }
  if (s.status_lines_on) session_draw_clock();

  if (!info_mode) {
    // A cell depth of 0 counts as land, and the tackle goes back to its snapshot. The line length
    // is restored only when the button was held, since the reeling moved it.
    if (s.tackle_in_water && tackle_cell_depth(s.tackle_x, s.tackle_y) == 0) {
      // The tackle may not lie on land: back to where the pass found it.
      s.tackle_x = old_x;
      s.tackle_y = old_y;
      if (held) s.line_out = old_line;
      tackle_redraw_rig(false, DRAW_BACK);
    }
    // Tested after the land check, so a tackle that was sent back counts as not moved.
    const bool moved = s.tackle_x != old_x || s.tackle_y != old_y;
    if (moved && s.tackle_in_water) tackle_redraw_rig(false, DRAW_BACK);
    if ((redraw || moved) && s.tackle_in_water) {
      tackle_draw_line(LINE_ERASE, DRAW_BACK);
      tackle_draw_line(LINE_DRAW, DRAW_BACK);
      tackle_follow_mouse(0.0f, 1);
    }
    present_dirty_rows();
    if (s.tackle_in_water) {
      // The bites are told of a retrieve while the button is held, or while spinning with
      // automatic retrieve on.
      const bool retrieving = held || (session_style() == STYLE_SPINNING && s.auto_retrieve);
      session_check_bites(retrieving);
    }
  }

  session_run_other_anglers();
  session_check_time_up();
  // When time is up, a server ends with 100 and a standalone PC with 1. A client goes on until
  // net_match_ended arrives, which also gives 100.
  if (s.session_over) {
    if (net_server()) ending = 100;
    else if (!net_client()) ending = 1;
  }
  if (!info_mode) {
    if (net_match_ended) ending = 100;
    weather_step_effects(0);
    if (net_weather_received >= 1 && net_weather_received <= 3 && s.status_lines_on) session_redraw_catch_line();
  }
  if (session_pass_hook) session_pass_hook();
  // In info mode there is no wait, so passes follow at once.
  if (!info_mode) session_wait_tick();
  return ending;
}

bool session_tackle_out() {
  const SessionState& s = session_state;
  // The tackle is out when it lies within 60 units sideways of the landing point and below it on
  // screen, or when less than 16 units of line remain. With a landing_x of 320, a tackle at x 370
  // below landing_y is out.
  const bool at_net = std::fabs(s.tackle_x - float(landing_x)) < 60.0f && s.tackle_y > float(landing_y);
  return at_net || s.line_out < 16.0f;
}

void session_redraw_catch_line() {
  // The box runs from (232, 39) to (529, 53); only rows 39 to 53 are presented.
  gfx_draw_button_face(232, 39, 529, 53, kFieldFace, kFieldLight, kFieldDark, DRAW_BACK);
  hud_draw_catch_summary(DRAW_BACK);
  screen_present_rows(39, 53);
}

bool hud_update_reel_icon() {
  SessionState& s = session_state;
  // A pole has no reel to wind.
  if (tackle_is_pole()) return false;
  // The button as the last poll left it: this runs before the pass polls the mouse.
  if (mouse_left_down && s.line_out > 15.0f) {
    if (s.bale_arm_on == 0) session_do_command(9);
    landing_reel_in(nullptr, 0);
    s.rod_redraw = 1;
    if (s.reel_icon_shown == 0 && s.status_lines_on) {
      s.reel_icon_shown = 1;
      img_draw(2, 2, IMG_SKIP_TRANSPARENT, "graphics/reelic.pcx", DRAW_BACK);
      screen_present_rows(2, 60);
      return true;
    }
    return false;
  }
  // After winding, the pass that restores the glasses returns without stopping the reel sound; a
  // later pass stops it.
  if (s.reel_icon_shown && s.status_lines_on) {
    show_glasses();
    s.rod_redraw = 1;
    return false;
  }
  landing_stop_reel_sound();
  return false;
}

void session_loop() {
  SessionState& s = session_state;
  if (s.status_lines_on) hud_draw_panel(DRAW_BACK);
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  start_weather_effect();
  int ending = 0;
  do {
    ending = session_pass();
  } while (ending == 0);

  // Keys left from the last pass are discarded.
  kbd_flush();
  session_quit_early = 0;
  // A client ended by the server waits for every player to finish before the end is judged.
  const bool ended_by_server = net_client() && ending == 100;
  if (ended_by_server) session_client_wait_all_finished();
  const bool match = kind() != MATCH_PRACTICE;
  // In a match, session_quit_early is set only when neither the time ran out nor the server ended
  // the match, meaning the player finished it.
  if (match && !s.session_over && !ended_by_server) session_quit_early = 1;
  // The finish whistle sounds only for a match that was not quit early.
  if (match && !session_quit_early) session_play_effect(kFinishSound, 100);
  // The server shows its end page and waits for its clients.
  if (net_server()) session_server_end_of_match();
}

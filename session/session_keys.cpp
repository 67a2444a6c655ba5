// The session's key table and its commands.
#include "session/groundbait.h"
#include "session/indicator.h"
#include "session/session_keys.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/startup_options.h"
#include "lib/timer.h"
#include "session/bite_check.h"
#include "session/cast.h"
#include "session/finish_box.h"
#include "session/hud_panel.h"
#include "session/hud_strip.h"
#include "session/landing_reel.h"
#include "session/member_stats.h"
#include "session/realism.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/strike.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "session/tips_browser.h"
#include "session/windows_session_hooks.h"
#include "world/species.h"
#include "world/weather_effects.h"

namespace {

constexpr const char* kDragMoveSound = "sounds/dragmove.wav";
constexpr const char* kBaleOpenSound = "sounds/balearm2.wav";
constexpr const char* kBaleCloseSound = "sounds/balearm1.wav";
constexpr const char* kRecastSound = "sounds/castrev.wav";
constexpr int kRecastTicks = 20;
constexpr int kQuiverTip = 2, kDropOffLight = 4;
constexpr int32_t kTicksPerMinute = 1092;  // 18.2 ticks a second
constexpr int32_t kMillisecondsPerMinute = 60'000;
constexpr uint16_t kFieldFace = 0x5294, kFieldLight = 0x739C, kFieldDark = 0x4210;

int kind() { return settings_checked_match_kind(); }
bool reel_in_refuses() { return realism_switch(REEL_IN_BEFORE_CASTING) != 0 && session_state.tackle_in_water; }

void wait_for_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

// What keeps running while the finish question waits: the clock, the match time, the
// ambient sounds and the other pegs.
void finish_tick(int keep_clock) {
  if (keep_clock) session_draw_clock();
  session_check_time_up();
  scene_play_ambient();
  session_run_other_anglers();
}

uint8_t finish() {
  groundbait_clear_marker();
  const int x = mouse_x, y = mouse_y;
  // The DOS mouse is at its default speed for the box; the Windows program keeps the
  // session's divisor, and stops the reel's sound and automatic retrieve first.
  const bool windows = lib::windows_edition();
  if (windows) {
    landing_stop_reel_sound();
    session_state.auto_retrieve = 0;
  } else {
    mouse_init();
  }
  const int answer = msgbox_finish_session(session_state.status_lines_on, session_start_ticks, finish_tick);
  mouse_hide();
  if (!windows) session_mouse_ratios();
  mouse_set_position(x, y);
  return answer == 1 ? 1 : 0;
}

void cast() {
  groundbait_clear_marker();
  if (!reel_in_refuses()) cast_run();
  kbd_flush();
}

void fly_recast() {
  session_play_effect(kRecastSound, 100);
  for (int i = 0; i < kRecastTicks; ++i) {
    timer_countdown_start();
    session_check_time_up();
    scene_play_ambient();
    session_run_other_anglers();
    weather_step_effects(0);
    wait_for_tick();
  }
  cast_retrieve_and_recast();
}

void toggle_panel() {
  SessionState& s = session_state;
  if (s.status_lines_on == 0) {
    s.status_lines_on = 1;
    hud_draw_panel(DRAW_BACK);
  } else {
    s.status_lines_on = 0;
    hud_draw_message_strip(scene_pixels(), 1);
  }
}

}  // namespace

void session_draw_bale_arm_field() {
  gfx_draw_button_face(122, 3, 158, 17, kFieldFace, kFieldLight, kFieldDark, DRAW_BACK);
  hud_draw_bale_arm(DRAW_BACK);
  screen_present_rows(3, 13);
}

namespace {

void bale_arm() {
  SessionState& s = session_state;
  // The Windows program: only a reel with a bale arm has one to open.
  if (lib::windows_edition() && (tackle_is_pole() || current_reel.bale_arm == 0)) return;
  s.rod_redraw = 1;
  const char* sound = s.bale_arm_on == 0 ? kBaleCloseSound : kBaleOpenSound;
  if (!lib::windows_edition()) sfx_set_volume(sound, 50);
  session_play_effect(sound, 50);
  s.bale_arm_on = s.bale_arm_on == 0 ? 1 : 0;
  if (s.status_lines_on) session_draw_bale_arm_field();
}

void auto_retrieve() {
  if (session_style() == STYLE_SPINNING) session_state.auto_retrieve ^= 1;
}

// Commands 12 and 13: with a rod and reel the reel's speed a step up or down, with the
// drag's tick (70 faster, 50 slower) and the reel's sound stopped; with a pole a section
// more or fewer (the step plays its own sound).
void step_speed(bool up) {
  winadd_speed_step(up);
  if (!winadd_rod_and_reel()) return;
  session_play_effect(kDragMoveSound, up ? 70 : 50);
  landing_stop_reel_sound();
}

void test_bite() {
  if (!session_state.tackle_in_water) return;
  SpeciesRecord* species = species_find_by_ref(species_catalogue, fishing_option("TESTFISH", "<None>"));
  if (!species) return;
  // Whole pounds, kept to what a fish can weigh.
  const long pounds = std::clamp(fishing_option_number("TESTSIZE", "1"), 0L, 1000L);
  const int32_t weight = int32_t(pounds * 256);
  // Runs as a bite the bite decision chose: a landed fish is booked and shown, a miss
  // counted, a lost fish gets its banner.
  const float bite_x = session_state.tackle_x, bite_y = session_state.tackle_y;
  session_settle_bite(species, weight, bite_x, bite_y, strike_dispatch_bite(species, weight, 0));
}

// The reel drag while automatic retrieve is on: a step up or down with a tick.
void step_drag(float step) {
  drag_setting += step;
  sfx_play(kDragMoveSound);
}

}  // namespace

int16_t session_translate_windows_key(KeyStroke key) {
  const SessionState& s = session_state;
  const int style = session_style();
  if (key.extended) {
    if (key.code == kVkUp) return winadd_speed_step_offered(true) ? CMD_SPEED_UP : CMD_NONE;
    if (key.code == kVkDown) return winadd_speed_step_offered(false) ? CMD_SPEED_DOWN : CMD_NONE;
    return CMD_NONE;
  }
  switch (key.code) {
    case 27: return CMD_FINISH;
    case 'c': case 'C': return winadd_rod_and_reel() ? CMD_CAST : CMD_NONE;  // a pole is not cast
    case 'g': case 'G': return CMD_CATAPULT;
    case 'a': case 'A': return style == STYLE_SPINNING ? CMD_AUTO_RETRIEVE : CMD_NONE;
    case ' ': return style == STYLE_FLY && s.tackle_in_water ? CMD_FLY_RECAST : CMD_NONE;
    case 'm': case 'M': return CMD_PANEL;
    case 't': case 'T': return CMD_CHANGE_TACKLE;
    case 'b': case 'B': return CMD_BALE_ARM;
    case 'h': case 'H': return CMD_TIPS;
    case 'p': case 'P': return CMD_PAUSE;
    case '/': return CMD_TEST_BITE;
    default: return CMD_NONE;  // + = - _ among them
  }
}

int16_t session_read_command() {
  const KeyStroke key = kbd_read_stroke();
  if (lib::windows_edition()) return session_translate_windows_key(key);
  return session_translate_key(uint8_t(key.code));
}

int16_t session_translate_key(uint8_t key) {
  const SessionState& s = session_state;
  const int style = session_style();
  switch (key) {
    case 27: return CMD_FINISH;
    case 'c': case 'C': return CMD_CAST;
    case 'g': case 'G': return CMD_CATAPULT;
    case 'a': return CMD_AUTO_RETRIEVE;
    case 'A': return style == STYLE_SPINNING ? CMD_AUTO_RETRIEVE : CMD_NONE;
    case ' ': return style == STYLE_FLY && s.tackle_in_water ? CMD_FLY_RECAST : CMD_NONE;
    case 'm': case 'M': return CMD_PANEL;
    case 't': case 'T': return CMD_CHANGE_TACKLE;
    case 'b': case 'B': return CMD_BALE_ARM;
    case 'h': case 'H': return CMD_TIPS;
    case '+': case '=':
      if (s.auto_retrieve && drag_setting < kDragMost) step_drag(kDragStep);
      return CMD_NONE;
    case '-': case '_':
      if (s.auto_retrieve && drag_setting > kDragLeast) step_drag(-kDragStep);
      return CMD_NONE;
    case '/': return CMD_TEST_BITE;
    default: return CMD_NONE;
  }
}

uint8_t session_do_command(int16_t command) {
  if (command == CMD_NONE) return 0;
  kbd_flush();
  switch (command) {
    case CMD_FINISH: return finish();
    case CMD_CAST: cast(); break;
    case CMD_CATAPULT:
      groundbait_clear_marker();
      groundbait_fire_catapult();
      break;
    case CMD_FLY_RECAST: fly_recast(); break;
    case CMD_PANEL: toggle_panel(); break;
    case CMD_CHANGE_TACKLE:
      groundbait_clear_marker();
      session_change_tackle();
      break;
    case CMD_BALE_ARM: bale_arm(); break;
    case CMD_TIPS:
      if (kind() == MATCH_PRACTICE) session_tips_browser();
      break;
    case CMD_AUTO_RETRIEVE: auto_retrieve(); break;
    case CMD_SPEED_UP: step_speed(true); break;
    case CMD_SPEED_DOWN: step_speed(false); break;
    case CMD_PAUSE: winadd_pause(); break;
    case CMD_TEST_BITE: test_bite(); break;
    default: break;
  }
  return 0;
}

int (*tacklebox_show_hook)(int outside_session) = nullptr;

int session_change_tackle() {
  SessionState& s = session_state;
  if (reel_in_refuses()) return 0;
  // The DOS mouse goes back to its default speed for the tackle screen and comes back
  // in the middle; the Windows program keeps the pointer where it is.
  const bool windows = lib::windows_edition();
  if (windows) landing_stop_reel_sound();
  else mouse_init();
  // The minutes fished with the old style; the new style's count starts at a whole
  // minute of the clock (the Windows clock counts milliseconds).
  const int32_t now = clock_read_ticks();
  const int32_t minutes = clock_seconds_between(style_start_ticks, now) / 60;
  const int32_t minute = windows ? kMillisecondsPerMinute : kTicksPerMinute;
  style_start_ticks = now / minute * minute;
  const int old_style = session_style();
  member_stats_add_style_minutes(kind(), old_style, minutes);
  if (old_style == STYLE_LEDGER) indicator_free_graphics(tackle_selection.indicator_kind);
  if (tacklebox_show_hook) tacklebox_show_hook(0);
  if (!windows) mouse_set_position(320, 240);
  tackle_load_session();
  if (windows) {
    session_load_tackle_records();
    tackle_start_reach_and_speed();
    s.auto_retrieve = 0;
  }
  scene_draw();
  // The scene was drawn afresh over the rod: it is drawn again at the pointer, as the
  // pass would only once the mouse moved.
  tackle_forget_rod();
  tackle_follow_mouse(0.0f, 0);
  if (session_style() == STYLE_LEDGER && tackle_total_weight() > 3) {
    const int indicator = tackle_selection.indicator_kind;
    indicator_load_graphics(indicator);
    // A quiver tip and a drop-off light rest one frame higher after a change than at
    // the session's start.
    s.indicator_frame = indicator == kQuiverTip || indicator == kDropOffLight ? 9 : 6;
    indicator_draw(indicator, s.indicator_frame);
  }
  mouse_hide();
  if (s.status_lines_on) hud_draw_panel(DRAW_BACK);
  screen_present();
  if (!windows) {
    session_mouse_ratios();
    if (net_active_flag && net_game_id != 0) session_net_send_changing_tactics();
  }
  s.tackle_in_water = 0;
  return 1;
}

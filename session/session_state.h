// The fishing session's working state: one global SessionState, reset at every
// session set-up, and the session values that live beside it for the whole run.
//
// Screen coordinates are pixels of the 640 by 480 fishing screen; a water position is
// a point of that screen where the tackle lies on the water. Depths are in inches,
// like the peg map's depth byte and the tackle selection's float depth.
#pragma once

#include <cstdint>

#include "lib/image.h"
#include "lib/screen.h"
#include "world/bitetest.h"
#include "world/pegmap.h"

// The chosen float, ledger and bait, copied from their catalogues at session start
// and after a tackle change (tackle_load_session).
struct TackleSetup {
  uint8_t float_length = 5;
  uint8_t float_width = 1;
  int16_t float_topcol = 0;   // 5:5:5
  int16_t float_weight = 5;   // drams
  int16_t float_bouyant = 50; // percent
  int16_t float_sens = 50;
  uint8_t float_shot = 2;     // drams
  int16_t float_black = 1;
  int16_t float_lumin = 0;
  float float_draw_value = 0.0f;
  int16_t ledger_display = 0;
  int16_t ledger_weight = 0;  // drams, both entries
  int16_t ledger_splash = 0;
  int16_t ledger_sens = 0;
  uint8_t ledger_type = 0;
  float marker_draw_value = 0.0f;
  uint8_t bait_type = 0;
  int16_t bait_weight = 0;    // drams
  int16_t bait_smell = 0;
  int16_t bait_sight = 0;
  int16_t bait_move = 0;
  uint8_t bait_art = 0;
  int16_t bait_hksize = 20;
  char bait_ref[9] = {};
  int16_t bait_sinkspd = 82;
  int16_t bait_reelf = 80;
  int16_t bait_reels = 80;
  int16_t bait_drop = 50;
  int16_t bait_still = 0;
};

// Float rig phases (rig_phase).
enum RigPhase : int16_t {
  RIG_SETTLED = 0, RIG_COCKING = 1, RIG_LANDED = 2, RIG_SINKING = 3, RIG_RISING = 4, RIG_TWITCHING = 16
};

struct SessionState {
  int16_t bite_rows_min = 9999, bite_rows_max = 0;  // rows changed by the current bite step
  uint8_t float_moved = 0;    // a bite step moved the float itself
  uint8_t tip_rod_moved = 0;  // the rod moved in a rod-tip bite frame
  uint8_t in_session = 0;     // 1 while the loop runs (network handlers test it)
  uint8_t auto_retrieve = 0;  // spinning: the loop treats the left button as held
  int16_t weather_effect = 0; // 0 none, 1 rain rings, 2 rain streaks, 3 snow
  uint8_t rows_dirty = 0;     // this pass changed rows dirty_row_min..dirty_row_max
  TackleSetup tackle;
  int16_t venue_peg_count = 0;
  float tackle_x = 0.0f, tackle_y = 0.0f;
  int32_t session_catch_weight = 0;  // drams that count for the match
  int32_t session_fish_count = 0;
  int16_t session_landed_count = 0;
  int32_t session_landed_weight = 0;
  uint8_t tackle_in_water = 0;
  int16_t rig_phase = RIG_SETTLED;
  uint8_t float_lean = 0;     // 0 upright, else flow direction + 1 while held
  int16_t rig_timer = 0;
  int16_t rig_target = 0;
  int16_t rig_counter = 0;
  int16_t indicator_frame = 0;  // float: its shown height; ledger: the indicator frame
  float sink_speed = 0.0f;      // inches a pass
  float tackle_depth = 0.0f;    // inches below the surface
  int16_t float_cock_state = 0;
  ImageRecord* scene_picture = nullptr;  // the peg's picture, lit for the hour
  float line_out = 0.0f;        // water units
  float slack_ratio = 1.0f;
  uint8_t tackle_update_flag = 0;
  uint8_t rod_redraw = 0;
  uint8_t bale_arm_on = 1;      // 1 closed: the reel retrieves
  uint8_t status_lines_on = 1;  // the control panel is shown
  // The casting panel covers rows 0..55 of the screen (from its drawing until the
  // cast presents those rows again): the weather effects keep off it as they keep off
  // the control panel.
  uint8_t cast_panel_shown = 0;
  int16_t catapult_flight = 0;
  float catapult_x = 0.0f, catapult_y = 0.0f, catapult_ring = -1.0f;
  int32_t catapult_frames = 0;
  int16_t groundbait_count = 0;
  uint8_t session_over = 0;     // the match time is up
  float rod_tip_x = 320.0f, rod_tip_y = 480.0f;
  float line_anchor_x = 320.0f, line_anchor_y = 520.0f;
  int32_t tips_species_index = 0;  // kept from session to session
  uint8_t reel_icon_shown = 0;
  ScreenBlock* float_under_block = nullptr;   // the scene under the drawn float
  ScreenBlock* marker_under_block = nullptr;  // the scene under a line marker
};

extern SessionState session_state;

// Session values outside the block.
extern int32_t session_start_ticks;  // clock reading at the session's start
extern int32_t style_start_ticks;    // clock reading when the fishing style was taken up
extern float light_factor;           // 0.1 .. 1.0, the scene's brightness
extern int16_t landing_x, landing_y; // peg keys Landx, Landy
extern int16_t dirty_row_min, dirty_row_max;  // 9999 and 0: none
extern uint8_t bait_on_hook;
extern int32_t clock_shown_seconds;
extern float cast_aim_x;
extern int16_t cast_power;
// The rod tip and the pulled-back height when the last cast's power was released.
extern int16_t cast_release_tip_x, cast_release_tip_y, cast_release_mouse_y;
extern int32_t reel_voice;           // the looped reel sound's voice, -1 none
extern float drag_setting;           // 0.2 at program start, kept between sessions
extern uint8_t session_quit_early;
extern uint8_t net_match_ended;
extern uint8_t net_all_finished;
extern int32_t net_weather_received;
extern int16_t net_clients_fishing;
// A fish is being played (set while the fight runs).
extern uint8_t fish_on;

// What the session knows of each map cell's casts and groundbait, laid out like the
// peg map (column * 96 + row); the bite decision reads it through bite_inputs.cells.
extern BiteCellState groundbait_grid[PEGMAP_COLUMNS * PEGMAP_ROWS];

// The session state as a session's set-up leaves it before its own steps: the block
// cleared (the tips browser's species kept, saved blocks freed), the bale arm closed,
// the panel shown, no rows dirty.
void session_state_reset();

// Dirty rows: reset, and widen to cover y0..y1 (either order), marking rows_dirty.
void session_reset_dirty_rows();
void session_mark_rows(float y0, float y1);

// A tackle position as a pixel: kept to -4096..4096 (a wild position must not overflow
// the conversion), anything not a number as 0.
int session_pixel(float v);

// The fishing style of the tackle selection (settings_checked_fishing_style).
int session_style();

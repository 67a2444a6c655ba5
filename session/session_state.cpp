/*
 * Defines the one SessionState and the session values beside it, with their starting values, and
 * the calls that reset the block, track which screen rows need presenting, and turn tackle
 * positions into pixels. session_state_reset should run at each session's set-up, before anything
 * draws, and it leaves no rows dirty.
 */
#include "session/session_state.h"

#include <algorithm>
#include <cmath>

#include "lib/game_settings.h"

SessionState session_state;

int32_t session_start_ticks = 0;
int32_t style_start_ticks = 0;
float light_factor = 1.0f;
int16_t landing_x = 320, landing_y = 454;
int16_t dirty_row_min = 9999, dirty_row_max = 0;
uint8_t bait_on_hook = 0;
int32_t clock_shown_seconds = -1;
float cast_aim_x = 320.0f;
int16_t cast_power = 0;
int16_t cast_release_tip_x = 320, cast_release_tip_y = 480, cast_release_mouse_y = 50;
int32_t reel_voice = -1;
float drag_setting = 0.2f;
uint8_t session_quit_early = 0;
uint8_t net_match_ended = 0;
uint8_t net_all_finished = 0;
int32_t net_weather_received = 0;
int16_t net_clients_fishing = 0;
uint8_t fish_on = 0;

BiteCellState groundbait_grid[PEGMAP_COLUMNS * PEGMAP_ROWS];

void session_state_reset() {
  SessionState& s = session_state;
  // The saved blocks are freed before the block is cleared, since clearing drops their pointers.
  screen_free_block(s.float_under_block);
  screen_free_block(s.marker_under_block);
  const int32_t tips = s.tips_species_index;
  s = SessionState{};
  s.tips_species_index = tips;
  session_reset_dirty_rows();
}

void session_reset_dirty_rows() {
  session_state.rows_dirty = 0;
  dirty_row_min = 9999;
  dirty_row_max = 0;
}

void session_mark_rows(float y0, float y1) {
  if (y1 < y0) std::swap(y0, y1);
  // Rows off the screen are kept to it; a row that is not a number marks nothing.
  if (!(y0 <= 479.0f) || !(y1 >= 0.0f)) return;
  // Example: a call with 500 and -10 is swapped, then marks rows 0 to 479.
  const int top = int(std::max(y0, 0.0f)), bottom = int(std::min(y1, 479.0f));
  session_state.rows_dirty = 1;
  dirty_row_min = int16_t(std::min<int>(dirty_row_min, top));
  dirty_row_max = int16_t(std::max<int>(dirty_row_max, bottom));
}

int session_pixel(float v) {
  // A NaN is the only value not equal to itself.
  if (!(v == v)) return 0;
  return int(std::clamp(v, -4096.0f, 4096.0f));
}

int session_style() { return settings_checked_fishing_style(); }

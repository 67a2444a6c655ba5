/*
 * Runs the groundbait catapult. A blocking aiming loop keeps the match going on each pass while
 * the player moves a pulsing marker. The shot then feeds peg-map cells of groundbait_grid, and a
 * later per-pass landing plays a sound and draws a growing ring. The shot's state lives in
 * session_state: catapult_flight counts passes until the ball lands, catapult_ring holds the
 * ring's radius (or -1 when there is none), and catapult_x/y hold the aimed point. groundbait_land
 * must run each pass for the ring to appear and grow, and groundbait_clear_marker ends either
 * stage.
 */
#include "session/groundbait.h"

#include <algorithm>
#include <cmath>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/ripple.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/windows_session_hooks.h"
#include "world/pegmap.h"
#include "world/weather_effects.h"

namespace {

constexpr const char* kFireSound = "sounds/catapult.wav";
constexpr const char* kLandSound = "sounds/gbait.wav";
constexpr int kWindowsFireVolume = 250, kWindowsLandVolume = 1;
constexpr int kLandFrequency = 60000;
constexpr int16_t kFlightPasses = 300;
constexpr float kRingGone = -1.0f, kRingLargest = 20.0f;
constexpr int kRingRadius = 20;
constexpr uint16_t kRingColour = 0x7FFF;
constexpr uint16_t kOverLand = 0x7C00, kOverWater = 0x03E0;
constexpr int kMarkerLargest = 15, kMarkerSmallest = 5;

// Pixels map to 5-pixel peg-map cells, and a depth of 0 is land.
bool land_at(int x, int y) { return pegmap_depth(x / 5, y / 5) == 0; }

// Each pass of the aim: the match goes on around it.
void aiming_tick() {
  session_check_time_up();
  session_run_other_anglers();
  if (session_state.status_lines_on) session_draw_clock();
  scene_play_ambient();
  weather_step_effects(0);
  while (timer_countdown_expired(1) == 0) platform_idle();
}

// The aiming marker on the screen: an ellipse, red over land and green over water, with
// what it covers saved (the same box, whatever its size) to be put back.
class AimMarker {
 public:
  void place(int x, int y) {
    put_back(true);
    x_ = x;
    y_ = y;
    // The fixed 31 by 9 box fits the largest ellipse (15 by 4), so any pulse size stays inside it.
    saved_.reset(screen_save_rect(x - 15, y - 4, x + 15, y + 4, DRAW_SCREEN));
  }
  void draw(float rx, float ry) const {
    gfx_draw_ellipse(float(x_), float(y_), rx, ry, land_at(x_, y_) ? kOverLand : kOverWater, DRAW_SCREEN);
  }
  // With release the block is restored and freed; without it the block is only restored and stays
  // saved for the next pulse.
  void put_back(bool release) {
    if (!saved_) return;
    if (release) {
      screen_restore_rect(0, 0, saved_.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
    } else {
      screen_restore_rect(0, 0, saved_.get(), RESTORE_AT_SAVED, DRAW_SCREEN);
    }
  }

 private:
  int x_ = 0, y_ = 0;
  SavedArea saved_;
};

void play_fire_sound() {
  if (!lib::windows_edition()) {
    sfx_play(kFireSound);
  } else if (winadd_fishing_sounds_on()) {
    sfx_play(kFireSound, kWindowsFireVolume);
  }
}

void play_land_sound(float x, float y) {
  if (!lib::windows_edition()) {
    // The landing sound's parameters come from the point: y / 8 (0..59 over the screen), a pan
    // from x, and a fixed frequency.
    sfx_set_params(kLandSound, int(y * 0.125f), sfx_pan_from_x(x), kLandFrequency);
    sfx_play(kLandSound);
  } else if (winadd_fishing_sounds_on()) {
    sfx_play(kLandSound, kWindowsLandVolume);
  }
}

void present_ring_rows() {
  const float y = session_state.catapult_y;
  // Only the ring's rows, clamped to the screen, are presented.
  const int top = std::clamp(int(y) - kRingRadius, 0, 479), bottom = std::clamp(int(y) + kRingRadius, 0, 479);
  screen_present_rows(top, bottom);
}

void draw_ring(int mode) {
  const SessionState& s = session_state;
  ripple_draw(int(s.catapult_x), int(s.catapult_y), int(s.catapult_ring), kRingRadius, mode, DRAW_BACK);
}

// A column or row of the grid for one of the mix's balls: up to 3 cells either way,
// the aimed one's when it would leave the grid.
int scatter(int aimed, int cells) {
  // The offset is the difference of two 0..3 draws, giving -3..+3 with middle values likelier.
  // Outside the grid, the ball falls on the aimed cell.
  int v = aimed + rnd_int(0, 3);
  v -= rnd_int(0, 3);
  return v < 0 || v >= cells ? aimed : v;
}

}  // namespace

void groundbait_feed_cell(int column, int row) {
  if (column < 0 || column >= PEGMAP_COLUMNS || row < 0 || row >= PEGMAP_ROWS) return;
  BiteCellState& cell = groundbait_grid[column * PEGMAP_ROWS + row];
  // Each load overwrites the stamp, so the cell holds the time of its latest feed.
  cell.groundbait_time = session_elapsed_seconds();
  // Both counts stop at their type's maximum instead of overflowing.
  if (cell.loads < INT32_MAX) ++cell.loads;
  int16_t& count = session_state.groundbait_count;
  if (count < INT16_MAX) ++count;
}

int groundbait_fire_catapult() {
  SessionState& s = session_state;
  const int16_t* mix = tackle_selection.groundbait_mix;
  // A -1 in the first slot marks an empty mix.
  if (mix[0] == -1) return 0;

  int aim_x = 320, aim_y = 240;
  if (s.tackle_in_water) {
    aim_x = std::clamp(session_pixel(s.tackle_x), 0, 639);
    aim_y = std::clamp(session_pixel(s.tackle_y), 0, 479);
  }
  // The pointer's position is saved here and put back after the shot.
  const int pointer_x = mouse_x, pointer_y = mouse_y;
  mouse_set_position(aim_x, aim_y);
  AimMarker marker;
  marker.place(aim_x, aim_y);
  marker.draw(float(kMarkerLargest), 4.0f);

  int size = kMarkerLargest, still = 0;
  for (;;) {
    timer_countdown_start();
    mouse_poll();
    if (mouse_x != aim_x || mouse_y != aim_y) {
      aim_x = mouse_x;
      aim_y = mouse_y;
      marker.place(aim_x, aim_y);
    } else {
      // The marker pulses while the pointer rests: 15 down to 5, then 15 again.
      if (++still % 10 == 1 && --size < kMarkerSmallest) size = kMarkerLargest;
      // A moved marker was already restored by place; a still one needs its old ellipse erased
      // while keeping the block.
      marker.put_back(false);
    }
    marker.draw(float(size), float(size / 4));
    if (mouse_left_down) break;
    aiming_tick();
  }
  // Waiting for the button's release makes one click fire only once, and the match keeps running
  // meanwhile.
  while (mouse_left_down) {
    timer_countdown_start();
    mouse_poll();
    aiming_tick();
  }

  play_fire_sound();
  marker.put_back(true);
  s.catapult_x = float(mouse_x);
  s.catapult_y = float(mouse_y);
  s.catapult_ring = 0.0f;
  const int column = mouse_x / 5, row = mouse_y / 5;
  // Land gets no feed and no ring, and a ring of -1 also silences the landing.
  if (land_at(mouse_x, mouse_y)) {
    s.catapult_ring = kRingGone;
  } else {
    // Each non-empty slot of the eight in the mix throws one ball to a scattered cell, and the
    // aimed cell gets one more.
    for (int i = 0; i < 8; ++i) {
      if (mix[i] == -1) continue;
      const int c = scatter(column, PEGMAP_COLUMNS);
      const int r = scatter(row, PEGMAP_ROWS);
      groundbait_feed_cell(c, r);
    }
    groundbait_feed_cell(column, row);
  }
  mouse_set_position(pointer_x, pointer_y);
  // The splash comes once groundbait_land has counted these 300 passes down.
  s.catapult_flight = kFlightPasses;
  return 1;
}

void groundbait_clear_marker() {
  SessionState& s = session_state;
  // With nothing in the air and no ring, there is nothing to clear.
  if (s.catapult_flight == 0 && s.catapult_ring == kRingGone) return;
  // Only a landed ball has a ring drawn to erase.
  if (s.catapult_flight == 0) {
    draw_ring(-1);
    present_ring_rows();
  }
  s.catapult_flight = 0;
  s.catapult_ring = kRingGone;
}

int groundbait_land() {
  SessionState& s = session_state;
  // The sound and the first ring come on the pass where the flight count reaches 0.
  if (s.catapult_flight > 0 && --s.catapult_flight == 0 && s.catapult_ring != kRingGone) {
    play_land_sound(s.catapult_x, s.catapult_y);
    draw_ring(kRingColour);
    present_ring_rows();
  }
  // A pass count that wraps rather than overflows in a session of months.
  s.catapult_frames = int32_t(uint32_t(s.catapult_frames) + 1u);
  // The ring is erased, grown by 0.5 and redrawn every third pass; from 0 to 20 that is 40 steps,
  // about 120 passes.
  if (s.catapult_flight == 0 && s.catapult_ring != kRingGone && s.catapult_frames % 3 == 0) {
    draw_ring(-1);
    s.catapult_ring += 0.5f;
    if (s.catapult_ring >= kRingLargest) s.catapult_ring = kRingGone;
    else draw_ring(kRingColour);
    present_ring_rows();
  }
  return 0;
}

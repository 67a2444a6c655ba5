#include "session/groundbait.h"
#include "session/ledger_rig.h"
#include "session/tackle_land.h"

#include "lib/game_settings.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/float_rig.h"
#include "session/line.h"
#include "session/markers.h"
#include "session/ripple.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "world/pegmap.h"
#include "world/weather_effects.h"

namespace {

struct Splash {
  const char* sound;
  int ripple;  // the ring's greatest radius
};

Splash splash_of_style() {
  switch (session_style()) {
    case STYLE_FLOAT: return {"flsplash", 25};
    case STYLE_LEDGER: return {tackle_total_weight() > 11 ? "ldsplash" : "fysplash", 40};
    case STYLE_SPINNING: return {"ldsplash", 35};
    default: return {"fysplash", 13};
  }
}

void stamp_groundbait_cell(float x, float y) {
  if (!(x >= 0.0f && x < 640.0f && y >= 0.0f && y < 480.0f)) return;
  const int column = int(x) / 5, row = int(y) / 5;
  groundbait_grid[column * PEGMAP_ROWS + row].cast_time = session_elapsed_seconds();
  // A second ledger entry is a feeder: the cast feeds the swim too.
  if (tackle_selection.selected_extra_ledger != 0) groundbait_feed_cell(column, row);
}

// The ring of ripples grows where the tackle came down, a tick a step.
void ripple_ring(float x, float y, int size) {
  for (float r = 0.0f; r <= float(size); r += 0.5f) {
    timer_countdown_start();
    ripple_draw(int(x), int(y), int(r), size, 0x7FFF, DRAW_SCREEN);
    weather_step_effects(0);
    while (timer_countdown_expired(1) == 0) platform_idle();
    ripple_draw(int(x), int(y), int(r), size, -1, DRAW_SCREEN);
  }
}

}  // namespace

void tackle_land(float x, float y) {
  SessionState& s = session_state;
  s.tackle_x = x;
  s.tackle_y = y;
  bait_on_hook = 1;
  stamp_groundbait_cell(x, y);
  if (session_style() == STYLE_FLOAT) float_land();
  // An indicator lands at rest: no twitch carried over from the last cast.
  if (tackle_indicator_ledger()) session_state.rig_phase = 0;
  s.tackle_depth = 0.0f;
  const Splash splash = splash_of_style();
  const int pan = sfx_pan_from_x(x);
  sfx_set_panning("flsplash", pan);
  sfx_set_panning("ldsplash", pan);
  session_play_effect(splash.sound);
  if (tackle_indicator_ledger()) indicator_draw_entry_point(x, y);
  else if (session_style() == STYLE_SPINNING) lure_draw_in_flight(x, y, 1, DRAW_SCREEN);
  if (y > 0.0f) ripple_ring(x, y, splash.ripple);
  // The lure's splash stays for the ring, then the water comes back.
  if (session_style() == STYLE_SPINNING) lure_draw_in_flight(x, y, 0, DRAW_SCREEN);
  s.tackle_in_water = 1;
  tackle_set_line_anchor();
  const float factor = session_style() == STYLE_FLY ? 2.3f : 1.3f;
  s.line_out = tackle_line_distance(s.line_anchor_x, s.line_anchor_y) * factor;
  tackle_update_line();
  // Tackle without a float shows on the water as its small marker from the landing
  // on: the flow's drift redraws it as it moves, but on still water a fly would not
  // show at all otherwise.
  if (tackle_freeline_ledger() || session_style() == STYLE_FLY) {
    tackle_draw_line_marker(x, y, 1, scene_pixels(), DRAW_BACK);
    screen_present_rows(int(y) - 3, int(y) + 3);
  }
}

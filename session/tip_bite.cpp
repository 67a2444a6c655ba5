#include "session/tip_bite.h"

#include <algorithm>
#include <cmath>

#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/bite_steps.h"
#include "session/fish_pictures.h"
#include "session/float_bite.h"
#include "session/line.h"
#include "session/markers.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_keys.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "world/species.h"
#include "world/weather_effects.h"

namespace {

constexpr int kRisingFish = 3;  // the small fish picture set
constexpr int kRiseFrames = 8;  // 0..6 the fish, 7 the water back
// The reactions of a rod-tip bite: a strike while the fish rises, while it runs.
constexpr int kRising = 6, kRunning = 7;

void present_rows_around(float y, float above, float below) {
  const int top = std::clamp(int(y - above), 0, 479), bottom = std::clamp(int(y + below), 0, 479);
  if (top <= bottom) screen_present_rows(top, bottom);
}

void draw_marker(int mode) {
  const SessionState& s = session_state;
  tackle_draw_line_marker(s.tackle_x, s.tackle_y, mode, scene_pixels(), DRAW_BACK);
  present_rows_around(s.tackle_y, 5.0f, 5.0f);
}

void wait_tick() {
  while (timer_countdown_expired(1) == 0) platform_idle();
}

}  // namespace

int strike_watch_step(int* pull, bool force) {
  SessionState& s = session_state;
  s.tip_rod_moved = 0;
  session_reset_dirty_rows();
  *pull = 0;
  const float x0 = s.tackle_x, y0 = s.tackle_y;
  // The weather, the groundbait and the other anglers go a step a tick: the rise looks
  // twice a tick, first with the force flag.
  if (!force) {
    weather_step_effects(0);
    session_run_other_anglers();
  }
  hud_update_reel_icon();
  if (mouse_left_down) *pull = 1;
  mouse_poll();
  s.tip_rod_moved = tackle_follow_mouse(0.0f, 0) ? 1 : 0;
  uint8_t key = bite_read_key();
  if (key == 'B' || key == 'b') session_do_command(CMD_BALE_ARM);
  if (s.tip_rod_moved && dirty_row_min <= 479) screen_present_rows(std::max<int>(dirty_row_min, 0), 479);
  if (s.tip_rod_moved || force || *pull) {
    const bool changed = tackle_update_line() != 0;
    const float shift = std::fabs(s.tackle_x - x0) + std::fabs(s.tackle_y - y0);
    if (changed && (shift > 3.0f || (*pull && shift > 0.5f))) return 1;
    tackle_follow_mouse(0.0f, 1);
  }
  return bite_strike_asked(key) ? 1 : 0;
}

int tip_run_bite(SpeciesRecord* species, int32_t size, bool retrieving) {
  const SessionState& s = session_state;
  if (!species) return -1;
  if (retrieving) {
    draw_marker(1);
    return bite_resolve(BITE_RETRIEVED, species, size, false, -1);
  }
  draw_marker(0);

  // The fish rises: each picture after a wait of its own.
  int pull = 0;
  for (int picture = 0; picture < kRiseFrames; ++picture) {
    for (int waited = 0; rnd_int(0, species->BITETIME) + 5 > waited; ++waited) {
      timer_countdown_start();
      if (s.status_lines_on) session_draw_clock();
      // A strike the first look catches counts too: its key is gone by the second.
      const int first = strike_watch_step(&pull, true);
      if (first || strike_watch_step(&pull, false)) {
        scene_draw_fish_picture(session_pixel(s.tackle_x), session_pixel(s.tackle_y), kRisingFish, kRiseFrames - 1);
        return bite_resolve(kRising, species, size, true, 0);
      }
      wait_tick();
    }
    scene_draw_fish_picture(session_pixel(s.tackle_x), session_pixel(s.tackle_y), kRisingFish, picture);
  }

  // The fish runs with the bait.
  for (int frames = 0; rnd_int(species->BITESTRIKE[0] * 50, species->BITESTRIKE[1] * 70) > frames; ++frames) {
    timer_countdown_start();
    if (s.status_lines_on) session_draw_clock();
    if (strike_watch_step(&pull, false)) return bite_resolve(kRunning, species, size, true, 0);
    wait_tick();
  }

  // The fish lets go.
  const int result = bite_resolve(BITE_LET_GO, species, size, false, -1);
  draw_marker(1);
  return result;
}

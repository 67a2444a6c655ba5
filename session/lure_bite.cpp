#include "session/lure_bite.h"

#include <algorithm>

#include "lib/edition.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/bite_steps.h"
#include "session/float_bite.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_keys.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"
#include "world/species.h"
#include "world/weather_effects.h"

int16_t lure_wobble = 0;
uint8_t lure_rod_moved = 0;

namespace {

constexpr const char* kFishPicture = "graphics/ssfish1.pcx";
constexpr const char* kSplash = "fysplash";
constexpr int kWindowsSplashVolume = 120;
constexpr float kShowsAbove = 12.0f;  // inches: a deeper lure's fish is not seen
constexpr int kShownTicks = 12;
constexpr int kRunning = 7;  // the reaction of a strike

void present_band(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, 479);
  if (top <= bottom) screen_present_rows(top, bottom);
}

// The fish that shows at the lure. The DOS program draws it straight on the screen and
// presents the rows over it to take it away; the Windows program draws it on the back
// buffer over the scene it saved and puts the scene back.
class FishAtLure {
 public:
  FishAtLure(int x, int y) : x_(x), y_(y) {}

  void show() {
    shown_ = true;
    if (!lib::windows_edition()) {
      img_draw(x_ - 20, y_ - 20, IMG_SKIP_TRANSPARENT, kFishPicture, DRAW_SCREEN);
      sfx_play(kSplash);
      return;
    }
    background_.reset(screen_save_rect_from_array(x_ - 10, y_ - 20, x_ + 10, y_ + 10, scene_pixels()));
    img_draw(x_ - 10, y_ - 10, IMG_SKIP_TRANSPARENT, kFishPicture, DRAW_BACK);
    present_band(y_ - 20, y_ + 10);
    sfx_play(kSplash, kWindowsSplashVolume);
  }

  // Takes the fish away; `below` is how far under the lure the DOS program presents.
  void remove(int below) {
    if (!shown_) return;
    shown_ = false;
    if (!lib::windows_edition()) {
      present_band(y_ - 20, y_ + below);
      return;
    }
    if (background_) screen_restore_rect(0, 0, background_.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    present_band(y_ - 20, y_ + 10);
  }

 private:
  int x_, y_;
  bool shown_ = false;
  SavedArea background_;
};

}  // namespace

int tackle_update_lure_depth(bool retrieving) {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 1;
  if (!retrieving) {
    tackle_sink_speed();
    tackle_update_depth();
    return 1;
  }
  if (s.tackle.bait_sinkspd <= 0) return 1;
  const int cell = tackle_cell_depth(s.tackle_x, s.tackle_y);
  if (cell < 0) return 1;
  const float d = float(session_pixel(s.line_anchor_y - s.rod_tip_y));
  // A rod held higher than 265 pixels over the reel would lift the lure out of the
  // water: it rides at the surface.
  s.tackle_depth = std::max(0.0f, float(cell) * (100.0f - d * 0.0037735849f * 100.0f) * 0.01f);
  return 1;
}

int strike_watch_lure_step(int* pull) {
  SessionState& s = session_state;
  lure_rod_moved = 0;
  session_reset_dirty_rows();
  *pull = 0;
  weather_step_effects(0);
  session_run_other_anglers();
  hud_update_reel_icon();
  if (mouse_left_down || s.auto_retrieve) *pull = 1;
  mouse_poll();
  if (s.auto_retrieve) mouse_left_down = 1;
  lure_rod_moved = tackle_follow_mouse(float(lure_wobble), 0) ? 1 : 0;
  uint8_t key = bite_read_key();
  if (key == 'B' || key == 'b') session_do_command(CMD_BALE_ARM);
  if (lure_rod_moved && dirty_row_min <= 479) screen_present_rows(std::max<int>(dirty_row_min, 0), 479);
  if (lure_rod_moved || *pull) {
    tackle_update_line();
    if (s.slack_ratio < 1.8f) lure_wobble = 0;
    tackle_follow_mouse(float(lure_wobble), 1);
  }
  return bite_strike_asked(key) ? 1 : 0;
}

int lure_run_bite(SpeciesRecord* species, int32_t size, bool) {
  SessionState& s = session_state;
  if (!species) return -1;
  lure_wobble = 0;
  FishAtLure fish(session_pixel(s.tackle_x), session_pixel(s.tackle_y));
  const bool shallow = s.tackle_depth < kShowsAbove;
  if (shallow) fish.show();

  int ticks = 0;
  int pull = 0;
  while (rnd_int(species->BITESTRIKE[0] * 50, species->BITESTRIKE[1] * 70) > ticks) {
    timer_countdown_start();
    lure_wobble = int16_t(rnd_int(species->BITEPOWER[0], species->BITEPOWER[1]));
    if (strike_watch_lure_step(&pull)) {
      s.auto_retrieve = 0;
      fish.remove(20);
      return bite_resolve(kRunning, species, size, true, 0);
    }
    ++ticks;
    while (timer_countdown_expired(1) == 0) platform_idle();
    if (ticks == kShownTicks) fish.remove(10);
  }

  // The fish lets go.
  fish.remove(10);
  s.auto_retrieve = 0;
  tackle_follow_mouse(float(lure_wobble), 0);
  return bite_resolve(BITE_LET_GO, species, size, false, -1);
}

/*
 * Plays out a float bite and turns its end into a result through bite_resolve. Movements (slide,
 * lift, dip, bob, pause, settle) are drawn from the species' pattern, and each is stepped once per
 * batch of ticks. Meanwhile the player may move the rod, strike, or drag the float far enough to
 * end the bite. After the set number of steps the float is pulled under, held for a random number
 * of periods and let go. start_movement fills the bite_* globals and session_state's float height,
 * which step_movement then uses. Each frame's drawn rows are gathered into the bite's rows and
 * presented once.
 */
#include "session/float_bite.h"

#include <algorithm>
#include <cmath>

#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/bite_steps.h"
#include "session/float_draw.h"
#include "session/float_rig.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_keys.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/strike.h"
#include "session/tackle_setup.h"
#include "session/windows_session_hooks.h"
#include "world/species.h"
#include "world/weather_effects.h"

float bite_slide_dx = 0.0f, bite_slide_dy = 0.0f;
// These hold per-movement state, set by start_movement and used by step_movement. A slide counts
// bite_target up to bite_step_count. A lift or dip aims for bite_target as a height. A bob keeps
// the height to return to in bite_step_count and the dipped height in bite_target. A pause counts
// bite_step_count up to bite_target.
int16_t bite_residual = 0, bite_bob_hold = 0, bite_bob_phase = 0, bite_step_count = 0, bite_target = 0;

namespace {

// No movement is running; the next step draws one.
constexpr int kNone = -1;
// A hold period lasts this many countdown ticks.
constexpr int kHoldPeriod = 8;  // frames

SessionState& st() { return session_state; }
int length() { return st().tackle.float_length; }
// The float height the bite draws; 0 is fully under.
int16_t& shown() { return st().indicator_frame; }

int rest_height() { return float_rest_height(st().tackle_x, st().tackle_y); }

void reset_bite_rows() { bite_rows_reset(st().bite_rows_min, st().bite_rows_max); }
void mark_bite_rows(float y0, float y1) { bite_rows_mark(st().bite_rows_min, st().bite_rows_max, y0, y1); }
// What this step drew into the session's dirty rows goes with the bite's rows.
void fold_dirty_rows() { bite_rows_fold_dirty(st().bite_rows_min, st().bite_rows_max); }
void present_bite_rows() { bite_rows_present(st().bite_rows_min, st().bite_rows_max); }

void redraw_float() {
  float_draw(st().tackle_x, st().tackle_y, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
  fold_dirty_rows();
}

// The float's rows as the bite presents them.
void present_float_rows() {
  const float y = st().tackle_y;
  // Covers the taller of the float's length and its black part, plus 5 rows above and 5 below,
  // clamped to the screen.
  const float reach = float(std::max<int>(length(), st().tackle.float_black) + 5);
  const int top = int(std::clamp(y - reach, 0.0f, 479.0f)), bottom = int(std::clamp(y + 5.0f, 0.0f, 479.0f));
  screen_present_rows(top, bottom);
}

// The float under, as freshly landed, drawn and presented.
void float_under() {
  st().rig_phase = RIG_LANDED;
  shown() = 0;
  redraw_float();
  present_float_rows();
}

int movement_power(const SpeciesRecord* sp) {
  const int r = rnd_int(sp->BITEPOWER[0], sp->BITEPOWER[1]);
  // Truncating division: r 3 with float_sens 40 gives (60 + 40) / 40 = 2.
  const int16_t sum = int16_t(r * 20 + st().tackle.float_sens);
  return sum / 40;
}

void start_movement(int k, const SpeciesRecord* sp) {
  const int speed_min = sp->BITESPEED[0], speed_max = sp->BITESPEED[1];
  switch (k) {
    case BITE_SLIDE: {
      bite_target = 0;
      // A slide lasts between 2·BITESPEED[0] and 2·BITESPEED[1] steps.
      bite_step_count = int16_t(rnd_int(2 * speed_min, 2 * speed_max));
      int h = shown();
      // rnd > 40 is a 60% chance to drop one. Otherwise a further 60% chance raises it by one if
      // it is above 0. The result is clamped to 1..length.
      if (rnd_int(1, 100) > 40) --h;
      else if (rnd_int(1, 100) > 40 && h > 0) ++h;
      if (h > length()) h = length();
      if (h < 1) h = 1;
      shown() = int16_t(h);
      break;
    }
    case BITE_LIFT:
      if (shown() <= 0) {
        // From under there is a 2% chance to rise by one. The target is the old height, so the
        // lift ends on its first step, as it does at full length.
        if (rnd_int(1, 100) > 98) {
          bite_target = shown();
          ++shown();
        } else {
          bite_target = 0;
        }
      } else if (shown() >= length()) {
        bite_target = shown();
      } else {
        // Rises by up to movement_power, capped at the float's length; the dip below falls by up
        // to movement_power, but not below 1.
        bite_target = int16_t(std::min(shown() + rnd_int(0, movement_power(sp)), length()));
      }
      break;
    case BITE_DIP:
      if (shown() <= 0) bite_target = 0;
      else bite_target = int16_t(std::max(shown() - rnd_int(0, movement_power(sp)), 1));
      break;
    case BITE_BOB:
      if (shown() <= 0) {
        bite_target = bite_step_count = bite_bob_phase = bite_bob_hold = 0;
      } else {
        bite_step_count = shown();
        bite_target = int16_t(std::max(shown() - rnd_int(0, movement_power(sp)), 1));
        bite_bob_phase = 0;
        // Speeds 2..5 give (rnd 3..6 + 1) / 2, so the dip is held for 2 or 3 steps.
        bite_bob_hold = int16_t((rnd_int(8 - speed_max, 8 - speed_min) + 1) / 2);
      }
      break;
    case BITE_PAUSE:
      // Truncated: a roll of 3 waits 4 steps.
      bite_target = int16_t(int(float(rnd_int(speed_min, speed_max)) * 1.5f));
      bite_step_count = 0;
      break;
    default:  // settle
      bite_target = int16_t(shown() <= 0 ? 0 : rest_height());
      break;
  }
}

// One step of the current movement: true while it goes on, false when done (the
// pull under never ends by itself).
bool step_movement(int k) {
  SessionState& s = st();
  const int16_t before = shown();
  const float x0 = s.tackle_x, y0 = s.tackle_y;
  bool more = true;
  switch (k) {
    case BITE_SLIDE:
      s.float_moved = 1;
      s.tackle_x += bite_slide_dx;
      s.tackle_y += bite_slide_dy;
      // A step that would leave the water is undone, but the slide still counts it.
      if (!rig_on_water(s.tackle_x, s.tackle_y)) {
        s.tackle_x = x0;
        s.tackle_y = y0;
      }
      more = ++bite_target < bite_step_count;
      break;
    case BITE_LIFT:
      if (shown() >= bite_target) {
        more = false;
      } else if (rnd_int(1, 100) > 50) {
        ++shown();
        s.float_moved = 1;
      }
      break;
    case BITE_DIP:
      if (shown() <= bite_target || shown() < 1) {
        more = false;
      } else if (rnd_int(1, 100) > 50) {
        --shown();
        s.float_moved = 1;
      }
      break;
    case BITE_BOB:
      // Drops straight to the dipped height, holds it, then springs back to the stored height.
      if (bite_bob_phase == 0) {
        shown() = bite_target;
        bite_bob_phase = 1;
      } else if (bite_bob_hold > 0) {
        --bite_bob_hold;
      } else {
        shown() = bite_step_count;
        bite_bob_phase = 0;
        more = false;
      }
      break;
    case BITE_PAUSE:
      more = ++bite_step_count < bite_target;
      break;
    case BITE_SETTLE:
      shown() = bite_target;
      more = false;
      break;
    default:  // pull under
      --shown();
      if (shown() <= bite_residual) {
        shown() = bite_residual;
        // With a residual the float never stays at it: it alternates between residual + 1 and
        // residual + 2, capped at length.
        if (bite_residual != 0) shown() = int16_t(std::min(shown() + 2, length()));
      }
      break;
  }
  if (shown() != before || s.tackle_x != x0 || s.tackle_y != y0) {
    redraw_float();
    // A slide moves the float both ways, so it marks a full length above and below; other
    // movements mark length + 5 above and 5 below.
    const float reach = k == BITE_SLIDE ? float(length()) : float(length() + 5);
    mark_bite_rows(s.tackle_y - reach, s.tackle_y + (k == BITE_SLIDE ? float(length()) : 5.0f));
  }
  return more;
}

int resolve(int reaction, SpeciesRecord* sp, int32_t size, bool struck, int unhooked) {
  return bite_resolve(reaction, sp, size, struck, unhooked);
}

// The rod, float and line drawn again after a frame in which the rig stayed put.
void redraw_rig_rod_line() {
  // The line is erased and drawn again, then the rod and float are drawn over the scene. The
  // session's dirty rows are presented only when rows_dirty is set and the range is not empty.
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_draw_line(LINE_DRAW, DRAW_BACK);
  tackle_follow_mouse(0.0f, 1);
  float_draw(st().tackle_x, st().tackle_y, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
  if (st().rows_dirty && dirty_row_min <= dirty_row_max) screen_present_rows(dirty_row_min, dirty_row_max);
  fold_dirty_rows();
}

struct FrameOutcome {
  bool ended = false;
  int result = 0;
};

// The Windows program's fish showing at the surface over a rig less than 12 feet down,
// from the end of the movements until the hold's second period is over or the bite
// ends, whichever comes first: drawn over the scene with a splash, then the scene put
// back and the rig, line and rod drawn again over it.
constexpr const char* kSurfaceFish = "graphics/ssfish1.pcx";
constexpr float kSurfaceDepth = 12.0f;

class SurfaceFish {
 public:
  void show() {
    // Only the Windows edition shows it, and only with the rig shallower than 12.
    if (!lib::windows_edition() || !(st().tackle_depth < kSurfaceDepth)) return;
    const int x = int(st().tackle_x), y = int(st().tackle_y);
    top_ = std::clamp(y - 20, 0, 479);
    bottom_ = std::clamp(y + 10, 0, 479);
    // Saved from the scene's own pixels, without the rig, which is why put_back draws the rig,
    // line and rod again.
    saved_.reset(screen_save_rect_from_array(x - 10, y - 20, x + 10, y + 10, scene_pixels()));
    // If nothing was saved, nothing is drawn and put_back does nothing.
    if (!saved_) return;
    img_draw(x - 10, y - 10, IMG_SKIP_TRANSPARENT, kSurfaceFish, DRAW_BACK);
    screen_present_rows(top_, bottom_);
    session_play_effect("fysplash", 120);
  }
  void put_back() {
    if (!saved_) return;
    // release hands the area to the restore, which frees it. A later put_back then finds saved_
    // empty and returns.
    screen_restore_rect(0, 0, saved_.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    session_reset_dirty_rows();
    redraw_rig_rod_line();
    screen_present_rows(top_, bottom_);
  }

 private:
  SavedArea saved_;
  int top_ = 0, bottom_ = 0;
};

}  // namespace

int float_sensitivity_limit(int sens) {
  static const int kLimits[][2] = {{5, 256}, {10, 200}, {20, 120}, {30, 80}, {40, 50},
                                   {50, 40}, {60, 30}, {70, 20}, {80, 10}, {90, 5}};
  // Returns the limit of the first threshold above sens: 25 gives 80 (the first threshold above 25
  // is 30); 90 and above give 1.
  for (const auto& l : kLimits)
    if (sens < l[0]) return l[1];
  return 1;
}

int float_run_bite(SpeciesRecord* species, int32_t size, bool retrieving) {
  SessionState& s = st();
  // -1 without a species, before anything is drawn.
  if (!species) return -1;
  if (retrieving) {
    float_under();
    return resolve(BITE_RETRIEVED, species, size, false, -1);
  }

  // Preparation.
  int16_t wait = int16_t(int16_t(species->BITETIME) * 6);
  int cumulative[6];
  const bool usable = bite_pattern_cumulative(species, cumulative);
  // i counts the steps other than the pull under; after this many the pull under takes over.
  const int steps = rnd_int(species->BITELEN[0], species->BITELEN[1]) * 4;
  shown() = int16_t(rest_height());
  session_reset_dirty_rows();
  redraw_float();
  present_float_rows();
  s.float_lean = 0;
  bite_draw_slide(species, &bite_slide_dx, &bite_slide_dy);
  const int limit = float_sensitivity_limit(s.tackle.float_sens);
  // What a fish lighter than the limit leaves showing: at most the rest height (a size
  // below 0 would otherwise ask for more than the float has).
  bite_residual = 0;
  if (size < limit) {
    // With rest 10, limit 80 and size 40: 10·(1.00001 − 0.5) ≈ 5, so 5 stays showing. A size of 0
    // leaves the whole rest height.
    const float left = float(rest_height()) * (1.00001f - float(size) / float(limit));
    bite_residual = int16_t(std::clamp(int(std::min(left, 1e6f)), 0, rest_height()));
  }

  // The movements.
  float ref_x = s.tackle_x, ref_y = s.tackle_y;  // the rig's point before the last line update
  int current = kNone, pull_left = 0;
  for (int i = 0;;) {
    s.float_moved = 0;
    reset_bite_rows();
    timer_countdown_start();
    // A new movement is drawn only after the last one ended; start_movement must run before its
    // first step.
    if (current == kNone) {
      current = bite_pick_movement(cumulative, usable);
      start_movement(current, species);
    }
    const int movement = current;  // the reaction of a strike or a pull in this step
    const bool slide_ran = movement == BITE_SLIDE;
    const bool more = step_movement(movement);
    present_bite_rows();
    weather_step_effects(0);

    // The frames of this step.
    int key = 0;
    int32_t seen = 0;
    const int32_t frames = wait / 2;
    // Each pass waits for the countdown to advance, so every elapsed tick gets one frame of work.
    while (timer_countdown_elapsed() < frames) {
      reset_bite_rows();
      while (timer_countdown_elapsed() <= seen) platform_idle();
      seen = timer_countdown_elapsed();
      if (s.status_lines_on) session_draw_clock();
      hud_update_reel_icon();
      // Read before the poll, so this is the button state of the previous poll.
      const bool pull = mouse_left_down != 0;
      mouse_poll();
      const float old_tip_y = s.rod_tip_y;
      bool moved = false;
      // A rod move marks everything from the old tip row to the bottom of the screen.
      if (tackle_follow_mouse(0.0f, 0)) {
        mark_bite_rows(old_tip_y, 479.0f);
        moved = true;
      }
      // The flow only drifts the float on steps where the movement itself left it still. Both the
      // old and the new float rows are marked.
      if (!s.float_moved) {
        const float old_y = s.tackle_y;
        if (float_flow_step()) {
          mark_bite_rows(old_y - float(length() + 5), old_y + 5.0f);
          mark_bite_rows(s.tackle_y - float(length() + 5), s.tackle_y + 5.0f);
          redraw_float();
          moved = true;
        }
      }
      key = bite_read_key();
      if (key == 'B' || key == 'b') session_do_command(CMD_BALE_ARM);
      if (pull || moved || slide_ran) {
        ref_x = s.tackle_x;
        ref_y = s.tackle_y;
        // The line update may drag the rig. A summed x and y shift over 3 (for example 2 + 1.5),
        // or over 0.5 while the button was down, ends the bite unstruck with the running movement
        // as the reaction.
        const bool changed = tackle_update_line() != 0;
        const float shift = std::fabs(s.tackle_x - ref_x) + std::fabs(s.tackle_y - ref_y);
        if (changed && (shift > 3.0f || (pull && shift > 0.5f))) {
          float_under();
          return resolve(movement, species, size, false, -1);
        }
        redraw_rig_rod_line();
      }
      fold_dirty_rows();
      session_run_other_anglers();
      weather_step_effects(0);
      present_bite_rows();
      if (bite_strike_asked(key)) {
        float_under();
        return resolve(movement, species, size, true, 0);
      }
    }

    // A finished movement makes the next step draw anew; the pull under persists.
    if (!more && current != BITE_PULL_UNDER) current = kNone;  // the next step draws anew
    bool end = false;
    if (current == BITE_PULL_UNDER) {
      end = --pull_left <= 0;
    } else if (i >= steps) {
      current = BITE_PULL_UNDER;
      // Enough steps to sink from the current height: height 6 gives 7, plus 5 more of flicker
      // when there is a residual.
      pull_left = shown() + 1 + (bite_residual != 0 ? 5 : 0);
      wait = int16_t(wait / 2);
    }
    // Checked again with the last key the frames read.
    if (bite_strike_asked(key)) {
      float_under();
      return resolve(movement, species, size, true, 0);
    }
    if (end) break;
    if (current != BITE_PULL_UNDER) ++i;
  }

  // The hold: the float is down and the fish holds the bait.
  SurfaceFish fish;
  fish.show();
  // The bound is rolled again before each period, so the hold's length is never fixed in advance.
  for (int periods = 0; rnd_int(species->BITESTRIKE[0] * 6, species->BITESTRIKE[1] * 9) > periods; ++periods) {
    // The surface fish goes after two periods, unless the hold ends sooner.
    if (periods == 2) fish.put_back();
    timer_countdown_start();
    // The other anglers' eight frames of the period all run at its start.
    for (int f = 0; f < kHoldPeriod; ++f) session_run_other_anglers();
    weather_step_effects(0);
    int32_t seen = 0;
    while (timer_countdown_elapsed() < kHoldPeriod) {
      const int32_t now = timer_countdown_elapsed();
      if (now > seen) {
        seen = now;
        weather_step_effects(0);
      }
      mouse_poll();
      const float old_tip_y = s.rod_tip_y;
      if (tackle_follow_mouse(0.0f, 0)) {
        const bool changed = tackle_update_line() != 0;
        // ref_x, ref_y keep the point from before the last line update of the movements, so the
        // shift here adds up over the whole hold.
        const float shift = std::fabs(s.tackle_x - ref_x) + std::fabs(s.tackle_y - ref_y);
        if (changed && shift > 3.0f) {
          fish.put_back();
          return resolve(BITE_HOLD, species, size, false, 0);
        }
        tackle_follow_mouse(0.0f, 1);
        // The rod is drawn again and everything from the old tip row down is presented; the dirty
        // rows are then dropped.
        screen_present_rows(int(std::clamp(old_tip_y, 0.0f, 479.0f)), 479);
        session_reset_dirty_rows();
      }
      if (bite_strike_asked(bite_read_key())) {
        fish.put_back();
        return resolve(BITE_HOLD, species, size, true, 0);
      }
      platform_idle();
    }
  }

  // The fish lets go.
  fish.put_back();
  const int result = resolve(BITE_LET_GO, species, size, false, -1);
  // Once the fish lets go, the float stands back at its rest height, drawn and presented.
  shown() = int16_t(rest_height());
  redraw_float();
  present_float_rows();
  return result;
}

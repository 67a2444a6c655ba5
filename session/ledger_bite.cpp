/*
 * Runs one ledger bite on the bite indicator. LedgerBite::run draws movements from the species'
 * bite pattern. Each step starts a movement once, advances it one stage, then spends a set number
 * of ticks polling the mouse, rod, keys and line. In that time, a strike or a pull that drags the
 * tackle ends the bite through bite_resolve. After the drawn number of steps, the fish pulls the
 * indicator round to frame 0 and runs, and hold() waits for a strike or pull; if neither comes,
 * the fish lets go. The indicator_* globals carry each movement's progress between steps.
 */
#include "session/ledger_bite.h"

#include <algorithm>
#include <cmath>

#include "lib/game_settings.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/bite_steps.h"
#include "session/float_bite.h"
#include "session/float_rig.h"
#include "session/indicator.h"
#include "session/ledger_rig.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/session_clock.h"
#include "session/session_keys.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/strike.h"
#include "world/species.h"
#include "world/weather_effects.h"

float indicator_slide_dx = 0.0f, indicator_slide_dy = 0.0f;
// indicator_target and indicator_step_count mean different things per movement. indicator_target
// is a lift, dip or bob's target frame, a slide's step counter and a pause's length;
// indicator_step_count is a slide's length, a bob's return frame and a pause's counter.
int16_t indicator_rows_min = 9999, indicator_rows_max = 0, indicator_bob_hold = 0, indicator_target = 0,
        indicator_bob_phase = 0, indicator_step_count = 0;

namespace {

constexpr int kNone = -1;
constexpr int kHoldPeriod = 8;  // frames
constexpr const char* kHighBleep = "sounds/bitedet1.wav";
constexpr const char* kLowBleep = "sounds/bitedet2.wav";
constexpr const char* kRunTone = "sounds/bitedet5.wav";

int16_t& frame() { return session_state.indicator_frame; }

void reset_rows() { bite_rows_reset(indicator_rows_min, indicator_rows_max); }
void mark_rows(float y0, float y1) { bite_rows_mark(indicator_rows_min, indicator_rows_max, y0, y1); }
void fold_rows() { bite_rows_fold_dirty(indicator_rows_min, indicator_rows_max); }
void present_rows() { bite_rows_present(indicator_rows_min, indicator_rows_max); }

bool struck_now(uint8_t key) { return bite_strike_asked(key); }

class LedgerBite {
 public:
  // The indicator kind is read once, so every draw in a bite uses the same kind.
  LedgerBite(SpeciesRecord* species, int32_t size)
      : sp_(species), size_(size), kind_(settings_checked_indicator_kind()) {}

  int run(bool retrieving);

 private:
  // To draw a frame sets it and draws it; to show one draws it and leaves the frame.
  void draw(int f) {
    frame() = int16_t(f);
    indicator_draw(kind_, f);
  }
  void show(int f) const { indicator_draw(kind_, f); }
  // The indicator pulled right round: frame 0, and a quiver tip springs straight again.
  void strike_frame() {
    draw(0);
    if (kind_ == INDICATOR_QUIVER_TIP) show(9);
  }
  bool alarm() const { return kind_ == INDICATOR_DROP_OFF; }
  bool quiver_or_alarm() const { return kind_ == INDICATOR_QUIVER_TIP || alarm(); }
  void bleep(const char* sound) const {
    if (alarm()) sfx_play(sound);
  }
  // The fish's pull is felt through the rig's sensitivity.
  bool chance() const { return rnd_int(0, 100) < 2 * session_state.tackle.ledger_sens; }
  int power() const { return rnd_int(sp_->BITEPOWER[0], sp_->BITEPOWER[1]); }
  int resolve(int reaction, bool struck, int unhooked) const {
    return bite_resolve(reaction, sp_, size_, struck, unhooked);
  }

  void start_movement(int m);
  bool step_movement(int m);  // true when the movement is done
  void redraw_rod_and_line();
  // The hold: the fish has the bait and runs; 1 or 0 for a strike or a pull, -2 when
  // the fish lets go.
  int hold();

  SpeciesRecord* sp_;
  int32_t size_;
  int kind_;
};

void LedgerBite::start_movement(int m) {
  const int speed_min = sp_->BITESPEED[0], speed_max = sp_->BITESPEED[1];
  switch (m) {
    case BITE_SLIDE: {
      bleep(kHighBleep);
      indicator_target = 0;
      // The slide counts its steps in indicator_target, up to a length drawn from twice the speed
      // range.
      indicator_step_count = int16_t(rnd_int(2 * speed_min, 2 * speed_max));
      int f = frame();
      // The frame drifts down one step 60% of the time, up one 24% of the time, and stays put 16%
      // of the time; it is then kept to 1..9.
      if (rnd_int(1, 100) > 40) --f;
      else if (rnd_int(1, 100) > 40) ++f;
      frame() = int16_t(std::clamp(f, 1, 9));
      bleep(kLowBleep);
      break;
    }
    case BITE_LIFT:
      if (frame() >= 9) indicator_target = frame();
      else if (chance()) indicator_target = int16_t(std::min(frame() + power(), 9));
      indicator_target = int16_t(std::min<int>(indicator_target, 9));
      bleep(kHighBleep);
      break;
    case BITE_DIP:
      if (frame() <= 1) indicator_target = 1;
      else if (chance()) indicator_target = int16_t(std::max(frame() - power(), 1));
      indicator_target = int16_t(std::max<int>(indicator_target, 1));
      bleep(kLowBleep);
      break;
    case BITE_BOB:
      // The bob stores its starting frame in indicator_step_count so it can spring back to it.
      indicator_step_count = frame();
      if (frame() <= 1) indicator_target = 1;
      else if (chance()) indicator_target = int16_t(std::max(frame() - power(), 1));
      indicator_target = int16_t(std::max<int>(indicator_target, 1));
      indicator_bob_phase = 0;
      // Speeds 2..4 draw the hold from 4..6; a draw of 6 gives (6 + 1) / 2 = 3 held steps.
      indicator_bob_hold = int16_t((rnd_int(8 - speed_max, 8 - speed_min) + 1) / 2);
      bleep(kLowBleep);
      break;
    case BITE_PAUSE:
      indicator_target = int16_t(int(float(rnd_int(speed_min, speed_max)) * 1.5f));
      indicator_step_count = 0;
      break;
    case BITE_SETTLE:
      // Every kind settles at 6, also those that rest at 8.
      indicator_target = 6;
      break;
    default:  // the pull under has no start
      break;
  }
}

bool LedgerBite::step_movement(int m) {
  SessionState& s = session_state;
  switch (m) {
    case BITE_SLIDE: {
      const float x0 = s.tackle_x, y0 = s.tackle_y;
      s.tackle_x += indicator_slide_dx;
      s.tackle_y += indicator_slide_dy;
      // A slide onto a spot that is not water is undone.
      if (!rig_on_water(s.tackle_x, s.tackle_y)) {
        s.tackle_x = x0;
        s.tackle_y = y0;
      }
      // The rows of both the old and the new position, 3 pixels either side, are marked for
      // presenting.
      mark_rows(std::min(y0, s.tackle_y) - 3.0f, std::max(y0, s.tackle_y) + 3.0f);
      return ++indicator_target >= indicator_step_count;
    }
    case BITE_LIFT:
      if (frame() >= indicator_target) return true;
      draw(frame() + 1);
      return false;
    case BITE_DIP:
      if (indicator_target >= frame() || frame() <= 0) return true;
      draw(frame() - 1);
      return false;
    case BITE_BOB:
      // Three stages: jump to the target, hold for indicator_bob_hold steps, then spring back to
      // the starting frame.
      if (indicator_bob_phase == 0) {
        draw(indicator_target);
        indicator_bob_phase = 1;
        return false;
      }
      if (indicator_bob_hold > 0) {
        --indicator_bob_hold;
        return false;
      }
      draw(indicator_step_count);
      indicator_bob_phase = 0;
      return true;
    case BITE_PAUSE:
      return ++indicator_step_count >= indicator_target;
    case BITE_SETTLE:
      draw(indicator_target);
      return true;
    default:  // the pull under: until the loop sees frame 0
      // Never reports done; run() watches for frame 0 instead.
      draw(std::max(frame() - 1, 0));
      return false;
  }
}

void LedgerBite::redraw_rod_and_line() {
  tackle_draw_line(LINE_ERASE, DRAW_BACK);
  tackle_draw_line(LINE_DRAW, DRAW_BACK);
  tackle_follow_mouse(0.0f, 1);
}

int LedgerBite::hold() {
  SessionState& s = session_state;
  // Each period is 8 ticks long, and the other anglers are run 8 times at its start.
  for (int32_t periods = 0; periods < indicator_hold_periods(sp_); ++periods) {
    timer_countdown_start();
    for (int f = 0; f < kHoldPeriod; ++f) session_run_other_anglers();
    int32_t seen = -1;
    while (timer_countdown_elapsed() < kHoldPeriod) {
      // The weather and the quiver tip's shiver go a step a tick, however fast the polls.
      const int32_t now = timer_countdown_elapsed();
      const bool new_tick = now > seen;
      if (new_tick) {
        seen = now;
        weather_step_effects(0);
        // The quiver tip shows frame 0 at a tick's start and frame 1 later in the same pass, so it
        // shivers on every tick.
        if (kind_ == INDICATOR_QUIVER_TIP) show(0);
      }
      reset_rows();
      mouse_poll();
      uint8_t key = bite_read_key();
      const float old_tip_y = s.rod_tip_y;
      if (tackle_follow_mouse(0.0f, 0)) {
        tackle_follow_mouse(0.0f, 1);
        const float x0 = s.tackle_x, y0 = s.tackle_y;
        const bool changed = tackle_update_line() != 0;
        // A rod move that shifts the tackle more than 3 pixels (|dx| + |dy|) counts as a pull, not
        // a strike.
        if (changed && std::fabs(s.tackle_x - x0) + std::fabs(s.tackle_y - y0) > 3.0f)
          return resolve(BITE_HOLD, false, 0);
        screen_present_rows(int(std::clamp(std::min(old_tip_y, s.rod_tip_y), 0.0f, 479.0f)), 479);
        session_reset_dirty_rows();
      }
      if (struck_now(key)) return resolve(BITE_HOLD, true, 0);
      if (new_tick && kind_ == INDICATOR_QUIVER_TIP) show(1);
      platform_idle();
    }
  }
  return -2;
}

int LedgerBite::run(bool retrieving) {
  SessionState& s = session_state;
  if (retrieving) {
    strike_frame();
    // Reeling in while the bite is on resolves as retrieved.
    return resolve(BITE_RETRIEVED, false, -1);
  }

  // Preparation, as the float bite's.
  const int16_t wait = int16_t(int16_t(sp_->BITETIME) * 6);
  int cumulative[6];
  const bool usable = bite_pattern_cumulative(sp_, cumulative);
  // The bite runs for BITELEN's draw times 4 steps before the pull under.
  const int steps = rnd_int(sp_->BITELEN[0], sp_->BITELEN[1]) * 4;
  bite_draw_slide(sp_, &indicator_slide_dx, &indicator_slide_dy);
  // BITETIME 5 gives a wait of 30 and a step of int(30 / 1.5) = 20 ticks.
  const int32_t frames = int32_t(float(wait) / 1.5f);

  int current = kNone;
  for (int i = 0;;) {
    reset_rows();
    timer_countdown_start();
    if (quiver_or_alarm()) show(9);
    if (current == kNone) {
      current = bite_pick_movement(cumulative, usable);
      start_movement(current);
    }
    const int movement = current;  // the reaction of a strike or a pull in this step
    const bool done = step_movement(movement);
    weather_step_effects(0);

    uint8_t key = 0;
    bool pulled = false;
    int32_t seen = 0;
    while (timer_countdown_elapsed() < frames) {
      weather_step_effects(0);
      reset_rows();
      while (timer_countdown_elapsed() <= seen) platform_idle();
      seen = timer_countdown_elapsed();
      if (s.status_lines_on) session_draw_clock();
      hud_update_reel_icon();
      // The button is read before the poll, and once it is seen down it stays latched for the rest
      // of the step.
      const bool pull = mouse_left_down != 0;
      pulled = pulled || pull;
      mouse_poll();
      const float old_tip_y = s.rod_tip_y;
      const bool rod_moved = tackle_follow_mouse(0.0f, 0) != 0;
      if (rod_moved) mark_rows(std::min(old_tip_y, s.rod_tip_y), 479.0f);
      key = 0;
      key = bite_read_key();
      if (key == 'B' || key == 'b') session_do_command(CMD_BALE_ARM);
      // The line is only updated when the rod moved, during a slide, or after a pull.
      if (rod_moved || movement == BITE_SLIDE || pulled) {
        const float x0 = s.tackle_x, y0 = s.tackle_y;
        const bool changed = tackle_update_line() != 0;
        const float shift = std::fabs(s.tackle_x - x0) + std::fabs(s.tackle_y - y0);
        // A tackle shift over 3 pixels, or over 0.5 while the button is down, means the fish was
        // pulled in; it resolves with no strike and unhooked -1.
        if (changed && (shift > 3.0f || (pull && shift > 0.5f))) {
          strike_frame();
          return resolve(movement, false, -1);
        }
        indicator_update();
        // The current frame is drawn again after the update; a quiver tip then ends up showing
        // frame 9.
        show(frame());
        if (kind_ == INDICATOR_QUIVER_TIP) show(9);
        redraw_rod_and_line();
        fold_rows();
      }
      session_run_other_anglers();
      present_rows();
      if (struck_now(key)) {
        strike_frame();
        return resolve(movement, true, 0);
      }
    }

    // A finished movement is dropped so the next step draws a new one. The pull under never
    // finishes, so it stays.
    if (done && current != BITE_PULL_UNDER) current = kNone;
    if (struck_now(key)) {
      strike_frame();
      return resolve(movement, true, 0);
    }
    // Once all steps are used the counter stops, and the pull under repeats until the frame
    // reaches 0.
    if (i >= steps) {
      // The fish pulls the indicator right round before it runs.
      if (frame() <= 0) break;
      current = BITE_PULL_UNDER;
      continue;
    }
    ++i;
  }

  bleep(kRunTone);
  const int held = hold();
  if (held != -2) return held;

  // The fish lets go.
  if (strike_resolve(BITE_LET_GO, sp_, size_, false)) return 1;
  // The alarm is set back to frame 9 and the quiver tip drawn straight before -1 is returned.
  if (alarm()) draw(9);
  if (kind_ == INDICATOR_QUIVER_TIP) show(9);
  return -1;
}

}  // namespace

int32_t indicator_hold_periods(const SpeciesRecord* species) {
  // The low end is the minimum times 6, while the high end is the maximum as it stands. BITESTRIKE
  // 2 and 20 give 12..20, which times 9 is 108..180 periods. With 2 and 10, the low end 12 is
  // above 10, so 108 is used.
  const int lo = species->BITESTRIKE[0] * 6, hi = species->BITESTRIKE[1];
  const int drawn = rnd_int(lo, hi);
  return int32_t(hi < lo ? lo : drawn) * 9;
}

int indicator_run_bite(SpeciesRecord* species, int32_t size, bool retrieving) {
  if (!species) return -1;
  return LedgerBite(species, size).run(retrieving);
}

/*
 * Runs the float's per-frame behaviour. A phase machine moves the float from landing through
 * rising, sinking and cocking to settled, with random twitches from wind and flow. A flow drift
 * moves the tackle, follows the bottom's depth and can hold the float leaning against the current.
 * All state lives in session_state (rig_phase, rig_counter, rig_timer, rig_target,
 * indicator_frame, float_lean, and the tackle's position and depth). Callers run float_flow_step
 * and float_phase_step each frame and redraw when either returns 1, and float_land or
 * float_restart_after_pull restarts the machine.
 */
#include "session/float_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/startup_options.h"
#include "session/realism.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "world/bait.h"
#include "world/pegmap.h"

namespace {


// One frame of drift on flowing water (speed 1..3, a direction): moves the tackle,
// undone off the screen or onto land. With bottom holding (the float) a heavy bait
// on or near the bottom may hold the rig: `held` is then set and nothing moves.
void drift(const RigFlow& flow, bool bottom_holding, bool* held) {
  SessionState& s = session_state;
  // The base step falls with slower flow: speed 1 gives 0.45/6 = 0.075, speed 2 gives 0.1125 and
  // speed 3 gives 0.225 pixels. A random jitter of up to 0.1 either way is then added.
  float d = 0.45f / float(2 * (4 - flow.speed));
  d += float(rnd_int(0, 100)) * 0.001f;
  d -= float(rnd_int(0, 100)) * 0.001f;
  *held = false;
  if (bottom_holding) {
    const BaitRecord* bait = bait_by_index(tackle_selection.hook_bait);
    const int depth = tackle_cell_depth(s.tackle_x, s.tackle_y);
    // A hold is possible only when the cell is no deeper than the tackle depth plus one.
    if (bait && float(depth) <= s.tackle_depth + 1.0f) {
      const int w = bait->Weight;
      // Heavier baits and faster flow raise the draw. For example, speed 2 and Weight 15 draw
      // 15..30, and the rig holds when the draw is above 20.
      const int r = rnd_int(flow.speed * w / 2, flow.speed * w);
      if (r > 20) {
        d = 0.0f;
        *held = true;
      }
    }
  }
  // The step is scaled by the startup flow-speed percentage: 100 leaves it unchanged and 0 stops
  // all drift.
  d *= float(startup_options.flow_speed) * 0.01f;
  rig_move_with_flow(flow.direction, d);
}

void start_twitch(int target, int timer) {
  SessionState& s = session_state;
  s.rig_phase = RIG_TWITCHING;
  s.float_lean = 0;
  s.rig_target = int16_t(target);
  s.rig_timer = int16_t(timer);
  // This saves the shown height before the twitch, to be restored when its timer runs out.
  s.float_cock_state = s.indicator_frame;
  s.rig_counter = 0;
}

// The chance of a twitch from the wind and the flow, from the settled phase.
int twitch_chance() {
  SessionState& s = session_state;
  const TackleSetup& t = s.tackle;
  const WeatherState& w = game_settings.todays_weather;
  // calm falls as either wind component grows. For example, wind (10, -20) gives 70.
  const int calm = 100 - (std::abs(int(w.wind_x)) + std::abs(int(w.wind_y)));
  const int sens = t.float_sens, shown = s.indicator_frame;
  bool started = false;

  // A wind twitch needs this draw to fall below a draw up to the sensitivity, and then lift to
  // beat a 0..1000 draw. Its target moves the shown height by -2..+2.
  const int wind_a = rnd_int(calm * 2 / 3, calm * 10);
  const int wind_b = rnd_int(0, sens);
  if (wind_a < wind_b) {
    const int lift = rnd_int(0, t.float_length * 10 + sens);
    const int against = rnd_int(0, 1000);
    if (lift > against) {
      int target = shown + rnd_int(0, 2);
      target -= rnd_int(0, 2);
      const int timer = calm + rnd_int(0, 12);
      start_twitch(std::clamp(target, 0, int(t.float_length)), timer);
      started = true;
    }
  }

  const RigFlow flow = rig_flow_at(s.tackle_x, s.tackle_y);
  if (flow.speed > 0) {
    const int f = 4 - flow.speed;
    // Faster flow lowers f and so the draws' ranges. Speed 3 gives f = 1, so 20..600 is drawn
    // against the sensitivity.
    const bool first = rnd_int(f * 20, f * 600) < sens;
    if (first && rnd_int(4, 500) < sens) {
      int target = shown - 1, timer = (5 - f) * 5;
      // When a wind twitch has already started, the flow lowers its target by one more and
      // lengthens its timer.
      if (started) {
        target = s.rig_target - 1;
        timer = s.rig_timer + (5 - f) * 4;
      }
      timer += rnd_int(0, 12);
      start_twitch(std::max(target, 0), timer);
      started = true;
    }
  }

  if (!started) return 0;
  // A twitch that lands on the current height changes nothing: the phase returns to settled and no
  // redraw is asked for.
  if (s.rig_target == s.indicator_frame) {
    s.rig_phase = RIG_SETTLED;
    return 0;
  }
  s.indicator_frame = s.rig_target;
  return 1;
}

}  // namespace

RigFlow rig_flow_at(float x, float y) {
  if (!(x >= 0.0f && x < 640.0f && y >= 0.0f && y < 480.0f)) return {};
  // Peg-map cells are 5 pixels square; for example, (123.4, 56) lies in column 24, row 11.
  const int c = int(x * 0.2f), r = int(y * 0.2f);
  return {pegmap_flow_speed(c, r), pegmap_flow_direction(c, r)};
}

bool rig_flowing(const RigFlow& f) { return f.speed >= 1 && f.speed <= 3 && f.direction >= 0 && f.direction <= 7; }

bool rig_on_water(float x, float y) {
  return x >= 0.0f && x <= 639.0f && y >= 0.0f && y <= 479.0f && tackle_cell_depth(x, y) > 0;
}

bool rig_move_with_flow(int direction, float d) {
  SessionState& s = session_state;
  const float old_x = s.tackle_x, old_y = s.tackle_y;
  // Each axis moves 0.6 d, so a diagonal step covers about 0.85 d.
  const float diagonal = d * 0.6f;
  switch (direction) {
    case 0: s.tackle_y -= d; break;
    case 1: s.tackle_x += diagonal; s.tackle_y -= diagonal; break;
    case 2: s.tackle_x += d; break;
    case 3: s.tackle_x += diagonal; s.tackle_y += diagonal; break;
    case 4: s.tackle_y += d; break;
    case 5: s.tackle_x -= diagonal; s.tackle_y += diagonal; break;
    case 6: s.tackle_x -= d; break;
    case 7: s.tackle_x -= diagonal; s.tackle_y -= diagonal; break;
    default: break;
  }
  // A move onto land or off the screen is undone on both axes together.
  if (!rig_on_water(s.tackle_x, s.tackle_y)) {
    s.tackle_x = old_x;
    s.tackle_y = old_y;
  }
  // This is also false when d is 0 or the direction is none (8).
  return s.tackle_x != old_x || s.tackle_y != old_y;
}

int float_rest_height(float x, float y) {
  const SessionState& s = session_state;
  const TackleSetup& t = s.tackle;
  const int length = t.float_length;
  // While rising, or over water shallower than the set depth, the float shows its whole length.
  if (s.rig_phase == RIG_RISING || tackle_cell_depth(x, y) < tackle_selection.float_depth) return length;
  // A buoyancy above 100 would lift the float out of the water: it shows at most its length.
  const int carried = int(float(t.bait_weight) * float(100 - t.float_bouyant) * 0.01f);
  // For example, Length 30, bait weight 20 and buoyancy 60 carry 20 * 40 / 100 = 8, which gives a
  // rest height of 22.
  return std::clamp(length - carried, 0, length);
}

int float_flow_step() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 0;
  if (s.float_lean != 0) {
    // Held against the flow: no drift until the hold has run its length.
    if (++s.rig_timer >= s.rig_target) s.float_lean = 0;
    return 1;
  }
  const RigFlow flow = rig_flow_at(s.tackle_x, s.tackle_y);
  if (!rig_flowing(flow)) return 0;
  const float old_x = s.tackle_x, old_y = s.tackle_y;
  const int16_t old_shown = s.indicator_frame;
  bool held = false;
  drift(flow, true, &held);

  const int cell = tackle_cell_depth(s.tackle_x, s.tackle_y);
  const float c = float(cell), set = float(tackle_selection.float_depth);
  // Drifting into deeper water lets the bait sink toward the set depth; on reaching it, the float
  // recocks to its rest height.
  if (set > s.tackle_depth && c > s.tackle_depth) {
    s.tackle_depth = c;
    if (s.tackle_depth > set) {
      s.tackle_depth = set;
      s.indicator_frame = int16_t(float_rest_height(s.tackle_x, s.tackle_y));
    }
  }
  // Where the cell is shallower than the bait's depth, the tackle depth follows the bottom up.
  if (c < s.tackle_depth) {
    s.indicator_frame = s.tackle.float_length;  // the float lies flat
    s.tackle_depth = c;
  }
  bool hold = false;
  // A hold needs the tackle realism switch at exactly 1 and the bait at or below the cell's depth.
  // A drift hold always counts; otherwise there is a 1 in 2000 chance.
  if (c <= s.tackle_depth && realism_switch(CONDITIONS_EFFECT_TACKLE) == 1) hold = rnd_int(1, 2000) == 1 || held;
  if (hold) {
    // Storing direction + 1 lets 0 mean not leaning. The shown height halves, and the hold lasts
    // 12 frames for each unit the set depth exceeds the cell's depth, ending at once if it does
    // not exceed it.
    s.float_lean = uint8_t(flow.direction + 1);
    s.rig_timer = 0;
    s.indicator_frame = int16_t(s.indicator_frame / 2);
    s.rig_target = int16_t((tackle_selection.float_depth - cell) * 12);
    return 1;
  }
  return (s.tackle_x != old_x || s.tackle_y != old_y || s.indicator_frame != old_shown) ? 1 : 0;
}

int tackle_drift_with_flow() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 0;
  const RigFlow flow = rig_flow_at(s.tackle_x, s.tackle_y);
  if (!rig_flowing(flow)) return 0;
  bool held = false;
  drift(flow, false, &held);
  // This returns 1 even when the move was undone at the water's edge.
  return 1;
}

int tackle_freeline_phase_step() { return 0; }

int float_phase_step() {
  SessionState& s = session_state;
  const int16_t shown = s.indicator_frame;
  switch (s.rig_phase) {
    case RIG_SETTLED:
      // Twitches need the tackle realism switch on and a float showing above the surface.
      if (realism_switch(CONDITIONS_EFFECT_TACKLE) != 0 && shown > 0) return twitch_chance();
      return 0;
    case RIG_TWITCHING:
      // The twitched height holds for rig_timer frames, and then the height saved in
      // float_cock_state returns.
      if (++s.rig_counter >= s.rig_timer) {
        s.rig_counter = 0;
        s.indicator_frame = s.float_cock_state;
        s.rig_phase = RIG_SETTLED;
      }
      return s.indicator_frame != shown ? 1 : 0;
    case RIG_LANDED:
      // The float stays hidden 20 frames after landing; starting the count at -5 makes this 25.
      if (++s.rig_counter >= 20) {
        s.rig_counter = 0;
        s.indicator_frame = 0;
        s.rig_phase = RIG_RISING;
      }
      return s.indicator_frame != shown ? 1 : 0;
    case RIG_RISING:
      if (shown >= s.tackle.float_length) {
        s.rig_phase = RIG_SINKING;
        s.rig_counter = 0;
        // This is called once, as the float reaches full length and before sinking begins.
        tackle_sink_speed();
        return 0;
      }
      // The count starts at 0, so the float rises on frames 1, 11, 21 and so on: one pixel per 10
      // frames.
      if (++s.rig_counter % 10 == 1) {
        ++s.indicator_frame;
        return 1;
      }
      return 0;
    case RIG_SINKING:
      if (tackle_update_depth() == 1) {
        s.rig_counter = 0;
        s.rig_phase = RIG_COCKING;
      }
      return 0;
    case RIG_COCKING:
      if (shown > float_rest_height(s.tackle_x, s.tackle_y)) {
        // The float settles one pixel every 20 frames until it reaches the rest height.
        if (++s.rig_counter % 20 == 1) {
          --s.indicator_frame;
          return 1;
        }
        return 0;
      }
      s.rig_phase = RIG_SETTLED;
      return 0;
    default:
      return 0;
  }
}

void float_land() {
  SessionState& s = session_state;
  s.rig_phase = RIG_LANDED;
  s.rig_counter = 0;
  s.indicator_frame = 0;
  s.float_lean = 0;
}

void float_restart_after_pull() {
  float_land();
  // Counting up from -5 keeps the landed phase for 25 frames instead of 20.
  session_state.rig_counter = -5;
}

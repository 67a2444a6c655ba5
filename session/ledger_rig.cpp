#include "session/ledger_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "lib/startup_options.h"
#include "session/float_rig.h"
#include "session/indicator.h"
#include "session/markers.h"
#include "session/realism.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/tackle_setup.h"

namespace {

constexpr const char* kTwitchSound = "sounds/bitedet2.wav";

int kind() { return settings_checked_indicator_kind(); }

// By kind (1..4): the flow twitch's and the wind twitch's chance values.
constexpr int kFlowChance[5] = {0, 70, 5, 50, 35};
constexpr int kWindChance[5] = {0, 80, 10, 65, 50};

int16_t& frame() { return session_state.indicator_frame; }

void start_twitch(int target, int timer) {
  SessionState& s = session_state;
  s.rig_phase = kIndicatorTwitching;
  s.rig_target = int16_t(target);
  s.rig_timer = int16_t(timer);
  s.float_cock_state = frame();
  s.rig_counter = 0;
}

// One step of a twitch under way: the frame walks to its target and back to where the
// twitch began. A drop-off light shows its frame only at the ends: 0 at the target
// with the alarm's bleep, the frame it came back to at the end.
void twitch_step(int k) {
  SessionState& s = session_state;
  if (frame() != s.rig_target) {
    frame() = int16_t(frame() + (frame() < s.rig_target ? 1 : -1));
    if (k != INDICATOR_DROP_OFF) indicator_draw(k, frame());
    return;
  }
  if (frame() == s.float_cock_state) {
    s.rig_phase = 0;
    indicator_draw(k, frame());
    return;
  }
  s.rig_target = s.float_cock_state;
  if (k == INDICATOR_DROP_OFF) {
    indicator_draw(k, 0);
    sfx_play(kTwitchSound);
  } else {
    indicator_draw(k, frame());
  }
}

}  // namespace

int indicator_slack_frame(float slack_ratio) {
  const float v = (slack_ratio - 1.0f) * 100.0f;
  if (!std::isfinite(v)) return 9;
  const float t = std::clamp(std::trunc(v), -1000.0f, 1000.0f);
  return std::clamp(int(t) / 5, 0, 9);
}

int indicator_flow_twitch(int k) {
  const SessionState& s = session_state;
  const RigFlow flow = rig_flow_at(s.tackle_x, s.tackle_y);
  if (flow.speed < 1 || flow.speed > 3) return 0;
  const int c = 4 - flow.speed;
  if (rnd_int(c * 20, c * 600) >= kFlowChance[k]) return 0;
  if (rnd_int(4, 500) >= s.tackle.ledger_sens) return 0;
  start_twitch(std::max(frame() - 1, 0), (5 - c) * 3);
  return 1;
}

int indicator_wind_twitch(int k) {
  const SessionState& s = session_state;
  // An indicator that is less than dead (a feeder outweighing the lead's sensitivity)
  // does not twitch at all.
  if (s.tackle.ledger_sens < 0) return 0;
  const WeatherState& w = game_settings.todays_weather;
  const int32_t calm = 100 - (std::abs(int32_t(w.wind_x)) + std::abs(int32_t(w.wind_y)));
  const int d = rnd_int(0, kWindChance[k] + s.tackle.ledger_sens / 2);
  if (rnd_int(calm, calm * 10) >= d) return 0;
  int target = frame() + rnd_int(0, 2);
  target -= rnd_int(0, 2);
  // A gale (calm 0 or less) walks the twitch a frame every frame.
  start_twitch(std::clamp(target, 0, 9), calm > 0 ? int(calm) : 1);
  return 1;
}

int indicator_update() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 0;
  const int k = kind();
  int result = 0;
  tackle_sink_speed();
  tackle_update_depth();

  if (k == INDICATOR_SWING_TIP || k == INDICATOR_BOBBIN) {
    const int pos = indicator_slack_frame(s.slack_ratio);
    if ((s.rig_phase == 0 && frame() != pos) || (s.rig_phase == kIndicatorTwitching && s.float_cock_state != pos)) {
      frame() = int16_t(pos);
      indicator_draw(k, pos);
      s.rig_phase = 0;
      result = 1;
    }
  }

  if (s.rig_phase == 0 && realism_switch(CONDITIONS_EFFECT_TACKLE) == 1 && rnd_int(0, 100) > 80) {
    if (indicator_flow_twitch(k) || indicator_wind_twitch(k)) result = 1;
  }

  if (s.rig_phase == kIndicatorTwitching && ++s.rig_counter >= s.rig_timer) {
    s.rig_counter = 0;
    twitch_step(k);
    result = 1;
  }
  return result;
}

int ledger_flow_step() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 0;
  const RigFlow flow = rig_flow_at(s.tackle_x, s.tackle_y);
  if (flow.speed < 1 || flow.speed > 3) return 0;
  const int hold = s.tackle.ledger_weight + s.tackle.bait_weight / 2;
  static constexpr int kMostHeld[4] = {0, 20, 50, 80};
  if (hold > kMostHeld[flow.speed]) return 0;
  float drift = float(100 - hold) * 0.005f / float(2 * (4 - flow.speed));
  drift += float(rnd_int(0, 100)) * 0.001f;
  drift -= float(rnd_int(0, 100)) * 0.001f;
  drift *= float(startup_options.flow_speed) * 0.01f;
  const bool moved = rig_move_with_flow(flow.direction, drift);
  s.tackle_depth = float(std::max(tackle_cell_depth(s.tackle_x, s.tackle_y), 0));
  return moved ? 1 : 0;
}

void ledger_draw_in_flight(float x, float y, int mode) { ledger_erase_marker(x, y, mode, DRAW_SCREEN); }

void indicator_draw_entry_point(float, float) {}

#include "world/weather_effects.h"

namespace {

int off() { return 0; }
void no_rings() {}
void no_streaks(int, int) {}

constexpr WeatherEffectHooks kStandIns = {off, off, no_rings, no_streaks, off};

}  // namespace

WeatherEffectHooks weather_effect_hooks = kStandIns;

void weather_effect_hooks_reset() { weather_effect_hooks = kStandIns; }

int weather_step_effects(int frame_count) {
  const WeatherEffectHooks& h = weather_effect_hooks;
  if (h.effects_switch()) {
    switch (h.session_effect()) {
      case 1: h.step_rings(); break;
      case 2: h.step_streaks(frame_count, 1); break;
      case 3: h.step_streaks(frame_count, 0); break;
      default: break;
    }
  }
  // Runs whether or not the effects switch is on.
  return h.groundbait_land();
}

// The per-frame weather step: which scene effect it runs for the session's weather
// effect and the member's switch, and that the groundbait step always follows.
#include <gtest/gtest.h>

#include <string>

#include "world/weather_effects.h"

namespace {

// What the step called, in order.
std::string calls;
int switch_on = 0, effect = 0;

void install_recorders() {
  calls.clear();
  weather_effect_hooks.effects_switch = [] { return switch_on; };
  weather_effect_hooks.session_effect = [] { return effect; };
  weather_effect_hooks.step_rings = [] { calls += "rings "; };
  weather_effect_hooks.step_streaks = [](int top, int rain) {
    calls += "streaks(" + std::to_string(top) + "," + std::to_string(rain) + ") ";
  };
  weather_effect_hooks.groundbait_land = [] {
    calls += "groundbait";
    return 7;
  };
}

TEST(WeatherStepEffects, RunsTheDaysEffectThenTheGroundbait) {
  struct Case {
    int switch_on, effect, frame;
    const char* calls;
  } cases[] = {
      {1, 0, 5, "groundbait"},                   // a dry day
      {1, 1, 5, "rings groundbait"},             // light rain: rings on the water
      {1, 2, 5, "streaks(5,1) groundbait"},      // rain: the frame count goes on as the top flag
      {1, 3, 0, "streaks(0,0) groundbait"},      // snow
      {1, 4, 5, "groundbait"},                   // an effect the file should not hold
      {1, -1, 5, "groundbait"},
      {0, 2, 5, "groundbait"},                   // switched off: the groundbait still lands
      {0, 3, 5, "groundbait"},
  };
  for (const Case& c : cases) {
    install_recorders();
    switch_on = c.switch_on;
    effect = c.effect;
    EXPECT_EQ(weather_step_effects(c.frame), 7) << c.calls;
    EXPECT_EQ(calls, c.calls) << "switch " << c.switch_on << " effect " << c.effect;
  }
  weather_effect_hooks_reset();
}

TEST(WeatherStepEffects, StandInsDoNothingUntilTheSessionInstallsItsOwn) {
  install_recorders();
  weather_effect_hooks_reset();
  EXPECT_EQ(weather_step_effects(1), 0);
  EXPECT_EQ(calls, "");
}

}  // namespace

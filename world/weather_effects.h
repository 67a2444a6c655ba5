// The per-frame weather step of the fishing session: rain rings, rain streaks or snow
// on the scene, then the groundbait's landing step.
//
// The step reaches the session through the hooks below. Each starts as a stand-in that
// does nothing (switch off, no effect, no groundbait result), so the step can be
// called from anywhere before the session's scene effects and groundbait exist; the
// session puts its own functions in when it sets up.
#pragma once

struct WeatherEffectHooks {
  int (*effects_switch)();                           // the member's "Weather effects" option: non-zero on
  int (*session_effect)();                           // the session's weather_effect: 0 none, 1 rings, 2 rain, 3 snow
  void (*step_rings)();                              // advances one rain ring
  void (*step_streaks)(int top_flag, int rain_flag);  // moves rain streaks (rain_flag 1) or a snow flake (0)
  int (*groundbait_land)();                          // one step of a groundbait ball's landing
};

extern WeatherEffectHooks weather_effect_hooks;
// Puts every hook back to its do-nothing stand-in.
void weather_effect_hooks_reset();

// One frame: the scene's weather effect when the switch is on (the frame count goes on
// to the streaks as their top flag), then always the groundbait step, whose result it
// returns.
int weather_step_effects(int frame_count);

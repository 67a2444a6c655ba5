// The platform layers that start-up and shutdown bring up and take down, reached
// through one table of calls. The program uses the real layers; the start-up tests
// put recording fakes in their place to check the order of the steps.
//
// Each layer adds its calls here when it joins the start-up.
#pragma once

struct StartupLayers {
  // Timer
  void (*timer_install)(int rate);
  void (*timer_remove)();
  // Sound library
  int (*snd_init)();
  int (*snd_available)();
  void (*snd_set_voices)(int count);
  void (*snd_start_output)();
  void (*snd_stop)(int voice);
  int (*sfx_free_all)();
  void (*snd_stop_output)();
  void (*snd_exit)();
  // Display
  void (*shutdown_video)();
};

// The layers start-up and shutdown use (the real ones unless a test replaced them).
StartupLayers& startup_layers();
// The real layers.
StartupLayers real_startup_layers();

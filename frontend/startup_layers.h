// The platform layers that start-up and shutdown bring up and take down, reached
// through one table of calls. The program uses the real layers; the start-up tests
// put recording fakes in their place to check the order of the steps.
//
// The platform layer the program links fills its part of the table, the video BIOS
// (platform_startup_layers: lib/dos/ for the DOS program, win/ for the Windows
// program, which answers as a machine without VBE). The timer and sound entries are
// the seams of lib/timer.h and lib/sound.h, which every platform implements, answering
// for what its machine lacks as a machine without that device would; the front end
// adds the game's own steps. Each layer adds its calls here when it joins the start-up.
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
  // Display: the video BIOS (VBE modes, BIOS text mode, the adapter's step log)
  int (*vbe_set_mode)(int mode, int banked);
  void (*vbe_set_bios_mode)(int mode);
  void (*vbe_set_log)(int enabled);
  void (*shutdown_video)();
  // The Windows program's own settings files: sound and control settings, rod and reel
  void (*sndset_load)();
  void (*rod_load_equipment)();
  void (*sndset_save)();
  void (*rod_save_equipment)();
};

// The layers start-up and shutdown use (the real ones unless a test replaced them).
StartupLayers& startup_layers();
// The real layers: the platform's part and the game's own steps.
StartupLayers real_startup_layers();
// The platform's part of the table; defined by the platform layer the program links.
StartupLayers platform_startup_layers();

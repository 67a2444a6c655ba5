#include "frontend/startup_layers.h"

#include "frontend/startup_video.h"
#include "lib/sound.h"
#include "lib/timer.h"
#include "session/sound_effects.h"
#include "winadd/equipment.h"
#include "winadd/sound_settings.h"

StartupLayers real_startup_layers() {
  StartupLayers l = platform_startup_layers();
  // The timer and the sound library are seams every platform implements (lib/timer.h,
  // lib/sound.h), each as its machine has them.
  l.timer_install = timer_install;
  l.timer_remove = timer_remove;
  l.snd_init = snd_init;
  l.snd_available = snd_available;
  l.snd_set_voices = snd_set_voices;
  l.snd_start_output = snd_start_output;
  l.snd_stop = snd_stop;
  l.snd_stop_output = snd_stop_output;
  l.snd_exit = snd_exit;
  l.sfx_free_all = sfx_free_all;
  l.shutdown_video = shutdown_video;
  l.sndset_load = sndset_load;
  l.rod_load_equipment = rod_load_equipment;
  l.sndset_save = sndset_save;
  l.rod_save_equipment = rod_save_equipment;
  return l;
}

StartupLayers& startup_layers() {
  static StartupLayers layers = real_startup_layers();
  return layers;
}

#include "frontend/startup_layers.h"

#include "frontend/startup_video.h"
#include "lib/sound.h"
#include "lib/timer.h"
#include "session/sound_effects.h"

StartupLayers real_startup_layers() {
  StartupLayers l;
  l.timer_install = timer_install;
  l.timer_remove = timer_remove;
  l.snd_init = snd_init;
  l.snd_available = snd_available;
  l.snd_set_voices = snd_set_voices;
  l.snd_start_output = snd_start_output;
  l.snd_stop = snd_stop;
  l.sfx_free_all = sfx_free_all;
  l.snd_stop_output = snd_stop_output;
  l.snd_exit = snd_exit;
  l.shutdown_video = shutdown_video;
  return l;
}

StartupLayers& startup_layers() {
  static StartupLayers layers = real_startup_layers();
  return layers;
}

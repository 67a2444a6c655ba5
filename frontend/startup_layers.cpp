#include "frontend/startup_layers.h"

#include "frontend/startup_video.h"
#include "session/sound_effects.h"

StartupLayers real_startup_layers() {
  StartupLayers l = platform_startup_layers();
  l.sfx_free_all = sfx_free_all;
  l.shutdown_video = shutdown_video;
  return l;
}

StartupLayers& startup_layers() {
  static StartupLayers layers = real_startup_layers();
  return layers;
}

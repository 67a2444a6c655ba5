#include "frontend/startup_layers.h"

#include "lib/timer.h"

StartupLayers real_startup_layers() {
  StartupLayers l;
  l.timer_install = timer_install;
  l.timer_remove = timer_remove;
  return l;
}

StartupLayers& startup_layers() {
  static StartupLayers layers = real_startup_layers();
  return layers;
}

// The DOS machine's part of the start-up table: the timer chip, MikMod and the VBE BIOS.
#include "frontend/startup_layers.h"

#include "lib/dos/vbe.h"
#include "lib/sound.h"
#include "lib/timer.h"

StartupLayers platform_startup_layers() {
  StartupLayers l{};
  l.timer_install = timer_install;
  l.timer_remove = timer_remove;
  l.snd_init = snd_init;
  l.snd_available = snd_available;
  l.snd_set_voices = snd_set_voices;
  l.snd_start_output = snd_start_output;
  l.snd_stop = snd_stop;
  l.snd_stop_output = snd_stop_output;
  l.snd_exit = snd_exit;
  l.vbe_set_mode = vbe_set_mode;
  l.vbe_set_bios_mode = vbe_set_bios_mode;
  l.vbe_set_log = vbe_set_log;
  return l;
}

// The DOS machine's part of the start-up table: its video BIOS.
#include "frontend/startup_layers.h"

#include "lib/dos/vbe.h"

StartupLayers platform_startup_layers() {
  StartupLayers l{};
  l.vbe_set_mode = vbe_set_mode;
  l.vbe_set_bios_mode = vbe_set_bios_mode;
  l.vbe_set_log = vbe_set_log;
  return l;
}

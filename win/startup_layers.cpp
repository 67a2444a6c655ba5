// The Windows machine's part of the start-up table: it has no video BIOS. The Windows
// start-up never asks for one; the answers are those of a machine without VBE.
#include "frontend/startup_layers.h"

namespace {

int no_video_bios(int, int) { return 2; }  // the controller information call fails
void no_bios_mode(int) {}
void no_video_log(int) {}

}  // namespace

StartupLayers platform_startup_layers() {
  StartupLayers l{};
  l.vbe_set_mode = no_video_bios;
  l.vbe_set_bios_mode = no_bios_mode;
  l.vbe_set_log = no_video_log;
  return l;
}

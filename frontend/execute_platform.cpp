/*
 * Supplies the platform callbacks used around an outside program: silencing all 32 sound voices
 * when sound exists, BIOS text mode 3, the start-up video mode again, a restarted mouse, and a
 * throw of DisplayNotRestored.
 */
#include "frontend/execute_platform.h"

#include "frontend/startup_layers.h"
#include "frontend/startup_video.h"
#include "lib/dos/vbe.h"
#include "lib/mouse.h"

namespace {

void stop_sound() {
  StartupLayers& layers = startup_layers();
  if (!layers.snd_available()) return;
  for (int v = 0; v < 32; ++v) layers.snd_stop(v);
}

void text_mode() { startup_layers().vbe_set_bios_mode(3); }

int set_graphics_mode(int banked) {
  // Gives 0 without any call when no start-up mode was chosen (a negative mode).
  return startup_video_mode >= 0 && startup_layers().vbe_set_mode(startup_video_mode, banked) == VBE_SET;
}

void restart_mouse() {
  mouse_init();
  cursor_set("mscur1");
  mouse_show();
}

void end_after_video_failure() { throw DisplayNotRestored{}; }

}  // namespace

ExecuteSteps frontend_execute_steps() {
  return {stop_sound, text_mode, set_graphics_mode, restart_mouse, end_after_video_failure};
}

#include "winadd/session_hooks.h"

#include "lib/mouse.h"
#include "session/windows_session_hooks.h"
#include "winadd/equipment.h"
#include "winadd/sound_settings.h"

namespace {

// Any value but 0 is on, as the sounds treat the switches.
bool fishing_sounds_on() { return sound_settings.fishing_sounds_on != 0; }

void set_session_mouse_divisor() { mouse_speed_divisor = sndset_mouse_divisor(sound_settings.mouse_speed); }

void reset_mouse_divisor() { mouse_speed_divisor = 1.0f; }

bool rod_and_reel() { return current_rod.type == 1; }
bool ambient_sounds_on() { return sound_settings.ambient_sounds_on != 0; }

}  // namespace

WindowsSessionHooks winadd_session_hooks() {
  WindowsSessionHooks hooks;
  hooks.fishing_sounds_on = fishing_sounds_on;
  hooks.set_session_mouse_divisor = set_session_mouse_divisor;
  hooks.reset_mouse_divisor = reset_mouse_divisor;
  hooks.rod_and_reel = rod_and_reel;
  // The reel's speed steps, the pole's sections and the pause come with the rods, reels
  // and poles.
  hooks.ambient_sounds_on = ambient_sounds_on;
  return hooks;
}

void winadd_install_session_hooks() { windows_session_hooks = winadd_session_hooks(); }

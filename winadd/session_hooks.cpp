#include "winadd/session_hooks.h"

#include "lib/mouse.h"
#include "session/windows_session_hooks.h"
#include "winadd/constant_sound.h"
#include "winadd/equipment.h"
#include "winadd/intro.h"
#include "winadd/pole.h"
#include "winadd/rod_files.h"
#include "winadd/session_pages.h"
#include "winadd/sound_settings.h"

namespace {

// Any value but 0 is on, as the sounds treat the switches.
bool fishing_sounds_on() { return sound_settings.fishing_sounds_on != 0; }

void set_session_mouse_divisor() { mouse_speed_divisor = sndset_mouse_divisor(sound_settings.mouse_speed); }

void reset_mouse_divisor() { mouse_speed_divisor = 1.0f; }

bool rod_and_reel() { return current_rod.type == TACKLE_ROD_AND_REEL; }
void load_tackle_records() {
  rod_load_record();
  reel_load_record();
}
bool ambient_sounds_on() { return sound_settings.ambient_sounds_on != 0; }

}  // namespace

WindowsSessionHooks winadd_session_hooks() {
  WindowsSessionHooks hooks;
  hooks.fishing_sounds_on = fishing_sounds_on;
  hooks.set_session_mouse_divisor = set_session_mouse_divisor;
  hooks.reset_mouse_divisor = reset_mouse_divisor;
  hooks.rod_and_reel = rod_and_reel;
  hooks.speed_step_offered = tackle_speed_step_offered;
  hooks.speed_step = tackle_speed_step;
  hooks.pause = winadd_pause_session;
  hooks.ambient_sounds_on = ambient_sounds_on;
  hooks.intro_show_first_time = winadd_intro_show_first_time;
  hooks.start_constant_sound = winadd_constant_sound_start;
  hooks.stop_constant_sound = winadd_constant_sound_stop;
  hooks.load_tackle_records = load_tackle_records;
  hooks.place_pole_rig = pole_place_rig;
  hooks.update_depth_gauge = winadd_update_depth_gauge;
  hooks.show_near_miss = winadd_show_near_miss;
  return hooks;
}

void winadd_install_session_hooks() { windows_session_hooks = winadd_session_hooks(); }

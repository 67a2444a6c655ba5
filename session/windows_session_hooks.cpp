#include "session/windows_session_hooks.h"

WindowsSessionHooks windows_session_hooks;

bool winadd_fishing_sounds_on() {
  return windows_session_hooks.fishing_sounds_on ? windows_session_hooks.fishing_sounds_on() : true;
}

void winadd_set_session_mouse_divisor() {
  if (windows_session_hooks.set_session_mouse_divisor) windows_session_hooks.set_session_mouse_divisor();
}

void winadd_reset_mouse_divisor() {
  if (windows_session_hooks.reset_mouse_divisor) windows_session_hooks.reset_mouse_divisor();
}

bool winadd_rod_and_reel() { return windows_session_hooks.rod_and_reel ? windows_session_hooks.rod_and_reel() : true; }

bool winadd_speed_step_offered(bool up) {
  return windows_session_hooks.speed_step_offered && windows_session_hooks.speed_step_offered(up);
}

void winadd_speed_step(bool up) {
  if (windows_session_hooks.speed_step) windows_session_hooks.speed_step(up);
}

void winadd_pause() {
  if (windows_session_hooks.pause) windows_session_hooks.pause();
}

bool winadd_ambient_sounds_on() {
  return windows_session_hooks.ambient_sounds_on ? windows_session_hooks.ambient_sounds_on() : true;
}

void intro_show_first_time() {
  if (windows_session_hooks.intro_show_first_time) windows_session_hooks.intro_show_first_time();
}

void winadd_start_constant_sound() {
  if (windows_session_hooks.start_constant_sound) windows_session_hooks.start_constant_sound();
}

void winadd_stop_constant_sound() {
  if (windows_session_hooks.stop_constant_sound) windows_session_hooks.stop_constant_sound();
}

void session_load_tackle_records() {
  if (windows_session_hooks.load_tackle_records) windows_session_hooks.load_tackle_records();
}

int session_place_pole_rig() { return windows_session_hooks.place_pole_rig ? windows_session_hooks.place_pole_rig() : 0; }

void session_update_depth_gauge() {
  if (windows_session_hooks.update_depth_gauge) windows_session_hooks.update_depth_gauge();
}

void session_show_near_miss(SpeciesRecord* species, int32_t weight) {
  if (windows_session_hooks.show_near_miss) windows_session_hooks.show_near_miss(species, weight);
}

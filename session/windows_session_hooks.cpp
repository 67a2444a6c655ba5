/*
 * Forwards each of the session's winadd_ calls to the matching pointer in windows_session_hooks,
 * whose entries start out null. An unset entry gives its empty answer instead: the two sound
 * switches and rod_and_reel answer true, speed_step_offered answers false, and the void calls do
 * nothing.
 */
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
  // The && yields false for an unset entry, so no speed step is offered.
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

/*
 * Starts the platform in the order window and display, sound, mouse, and takes it down mouse
 * first; the immediate end takes it down, then throws so that callers unwind.
 */
#include "win/shell.h"

#include "host/host.h"
#include "lib/sound.h"
#include "win/display.h"
#include "win/messages.h"
#include "win/mouse_device.h"

int32_t app_active = 1;

int win_create_window() {
  if (host::installed()) host::get().set_title("Quillmere (Windows) version 1.0");
  return win::screen_open_fullscreen();
}

int win_shell_start() {
  if (!win_create_window()) return 0;
  snd_init();
  win::win_mouse_create();
  // Set before acquiring, because acquisition holds only while app_active is 1.
  app_active = 1;
  win::win_mouse_acquire();
  return 1;
}

void win_shutdown() {
  win::win_mouse_release();
  snd_stop_all();
  snd_free_all();
  snd_exit();
  win::screen_release_all();
  win::clear_messages();
}

void win_end_at_once() {
  win_shutdown();
  throw host::WindowClosed{};
}

#include "win/shell.h"

#include "lib/dos/vbe.h"
#include "lib/mouse.h"
#include "lib/screen.h"

int win_shell_start() {
  if (vbe_set_mode(0x110, 0) != 1) return 0;
  if (!screen_alloc_back_buffer()) return 0;
  return mouse_init() == -1 ? 0 : 1;
}

void win_shell_stop() {
  screen_free_back_buffer();
  vbe_set_bios_mode(3);
}

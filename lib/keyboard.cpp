#include "lib/keyboard.h"

#include "lib/platform.h"

void kbd_flush() {
  while (console_kbhit()) console_getch();
}

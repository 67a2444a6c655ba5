#include "lib/keyboard.h"

#include "lib/platform.h"

int16_t key_pending_code = 0;
int16_t key_pending_char = 0;

void kbd_flush() {
  while (console_kbhit()) console_getch();
}

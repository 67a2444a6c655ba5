// A window program has no console: what the game prints goes to standard output, and
// there are no keystrokes to read there (keys reach the game through the window's
// messages).
#include <cstdio>

#include "lib/platform.h"

void console_print(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

int console_getch() { return 0; }
int console_kbhit() { return 0; }

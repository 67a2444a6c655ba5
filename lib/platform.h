// What the shared library needs from the platform layer. The DOS stand-ins in
// lib/dos/ implement it for "fishing"; the Windows layer in win/ for "vadedur"
// (which shares the DOS one until its own lands). Chosen at link time.
#pragma once

#include <cstdint>

// A clock reading to seed the random generator from (the BIOS tick count on DOS).
uint32_t platform_clock_seed();

// The text screen: what the program prints goes to standard output and, while no
// graphics mode is set, to the 80 by 25 text view.
void console_print(const char* text);
// Waits for a key on the text screen and returns its character (0 for keys without one).
int console_getch();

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

// True when a key is waiting on the keyboard (console_getch would not wait).
int console_kbhit();

// The mouse driver (INT 33h on DOS). Positions are screen pixels.
// Reset: non-zero when a mouse is present; centres the pointer in the current mode,
// sets the range to the whole mode and restores the default speed.
int platform_mouse_reset();
// Position and buttons (bit 0 left, bit 1 right).
void platform_mouse_read(int* x, int* y, int* buttons);
void platform_mouse_set_position(int x, int y);
void platform_mouse_set_range(int x0, int y0, int x1, int y1);
// Mickeys per 8 pixels, horizontal and vertical, and the double-speed threshold.
void platform_mouse_set_speed(int horizontal, int vertical, int threshold);

// A loop that only waits for input calls this when nothing changed: it gives the
// machine back for up to a millisecond (a real window must not spin a core).
void platform_idle();

// Waits ms milliseconds (the run time's delay on DOS, Sleep on Windows).
void platform_delay_ms(int ms);

// Writes text on the visible screen in the system's own font, yellow on blue
// (the Windows program's last word when it was not installed correctly). The same on
// both machines: shared code (lib/system_text.cpp), not a seam.
void platform_system_text(int x, int y, const char* text);

// The system's beeps (MessageBeep on Windows): the simple beep, and the exclamation.
// The DOS machine has none: it stays silent.
constexpr uint32_t kBeepSimple = 0xFFFFFFFF;
constexpr uint32_t kBeepExclamation = 0x30;
void platform_message_beep(uint32_t type);

// The machine's monotonic clock in microseconds (the virtual clock when headless).
uint64_t platform_clock_us();

// Today's date from the machine's calendar (the DOS date call, GetLocalTime on
// Windows). Headless runs always see Saturday 1 January 2000 (host::calendar_today).
struct PlatformDate {
  uint8_t day = 1;      // 1-31
  uint8_t month = 1;    // 1-12
  uint16_t year = 2000;
  uint8_t weekday = 6;  // 0 Sunday .. 6 Saturday
};
PlatformDate platform_today();

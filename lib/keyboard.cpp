#include "lib/keyboard.h"

#include "lib/edition.h"
#include "lib/platform.h"

int16_t key_pending_code = 0;
int16_t key_pending_char = 0;

void kbd_flush() {
  while (console_kbhit()) console_getch();
}

namespace {

// The second half of a key read as 0 and its scan code; -1 for none. With it, the
// virtual-key code it came from.
int g_scan_half = -1;
int g_half_code = 0;

// The PC keyboard's scan code of a virtual-key code, or 0.
int scan_of(int code) {
  switch (code) {
    case 0x21: return 73;  // Page Up
    case 0x22: return 81;  // Page Down
    case 0x23: return 79;  // End
    case 0x24: return 71;  // Home
    case 0x25: return 75;  // Left
    case 0x26: return 72;  // Up
    case 0x27: return 77;  // Right
    case 0x28: return 80;  // Down
    case 0x2D: return 82;  // Insert
    case 0x2E: return 83;  // Delete
    default: return code >= 0x70 && code <= 0x79 ? 59 + (code - 0x70) : 0;  // F1..F10
  }
}

// The character of a key a screen took by its virtual-key code (kbd_take_key_code),
// whose message is still to come; 0: none awaited.
int g_char_of_taken_key = 0;

// The character a key code's key types when the game listens to it (Esc), else 0.
int char_of(int code) { return code == kKeyEscape ? 27 : 0; }

bool windows_key_waiting() {
  if (g_scan_half >= 0 || key_pending_char != 0) return true;
  if (key_pending_code != 0 && scan_of(key_pending_code) == 0) key_pending_code = 0;
  return key_pending_code != 0;
}

int windows_read_key() {
  if (g_scan_half >= 0) {
    const int scan = g_scan_half;
    g_scan_half = -1;
    return scan;
  }
  if (key_pending_code != 0) {
    g_scan_half = scan_of(key_pending_code);
    g_half_code = key_pending_code;
    key_pending_code = 0;
    if (g_scan_half > 0) return 0;
    g_scan_half = -1;
  }
  const int ch = key_pending_char & 0xFF;
  key_pending_char = 0;
  return ch;
}

}  // namespace

bool kbd_take_key_code(int code) {
  if (!lib::windows_edition() || key_pending_code != code) return false;
  key_pending_code = 0;
  g_char_of_taken_key = char_of(code);
  return true;
}

void kbd_key_message() { g_char_of_taken_key = 0; }

bool kbd_char_of_taken_key(int ch) {
  const bool taken = g_char_of_taken_key != 0 && (ch & 0xFF) == g_char_of_taken_key;
  g_char_of_taken_key = 0;
  return taken;
}

bool kbd_key_waiting() { return lib::windows_edition() ? windows_key_waiting() : console_kbhit() != 0; }

int kbd_read_key() {
  if (!lib::windows_edition()) return console_getch();
  // Nothing waits: nothing is there to read (the console's getch would wait).
  return windows_key_waiting() ? windows_read_key() : 0;
}

KeyStroke kbd_read_stroke() {
  const int first = kbd_read_key();
  if (first != 0) return {first, false};
  if (!lib::windows_edition()) return {console_getch(), true};
  if (g_scan_half < 0) return {};  // nothing was waiting
  g_scan_half = -1;  // the virtual-key code stands for the whole key
  return {g_half_code, true};
}

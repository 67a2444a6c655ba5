// The keyboard as the shared library sees it.
#pragma once

#include <cstdint>

// Reads and drops every key that is waiting (the Windows program has no console to
// read from: nothing is dropped, and the pending-key words below stay).
void kbd_flush();

// The Windows program's keyboard: the window procedure puts the virtual-key code of the
// last key pressed and the last character typed (its low byte, sign-extended) here.
// Game code reads them and writes 0 back once it has acted; a new key overwrites what
// was not read. The DOS program never sets them.
extern int16_t key_pending_code;
extern int16_t key_pending_char;
constexpr int16_t kKeyEscape = 0x1B;  // the virtual-key code of Esc

// One waiting key in the form of the DOS run time's getch, from whichever keyboard the
// program has: a character (1..255), or 0 and then, at the next read, the key's scan
// code (the cursor block, Insert, Delete, F1 to F10). In the Windows program they come
// from the pending-key words, which are cleared as they are read: a key code with a
// scan code of its own first, then a character; other key codes are let go unread.
bool kbd_key_waiting();
int kbd_read_key();

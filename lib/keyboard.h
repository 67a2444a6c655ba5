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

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

// The one key reader of every screen, whichever keyboard the program has (no screen
// reads the console or the pending-key words itself).
//
// One waiting key in the form of the DOS run time's getch: a character (1..255), or 0
// and then, at the next read, the key's scan code (the cursor block, Insert, Delete, F1
// to F10). In the Windows program they come from the pending-key words, which are
// cleared as they are read: a key code with a scan code of its own first, then a
// character; other key codes are let go unread. kbd_read_key with nothing waiting
// gives 0 in the Windows program (the DOS program's waits for a key).
bool kbd_key_waiting();
int kbd_read_key();

// One waiting key as an edition's own key table takes it: a character, or a key
// without one (the same keys as above) by its own code, marked extended: the scan code
// that follows the 0 in the DOS program, the virtual-key code in the Windows program
// (cursor up 0x26, down 0x28, left 0x25, right 0x27). So the character P (80) and the
// DOS program's cursor down (0, 80) are told apart.
struct KeyStroke {
  int code = 0;
  bool extended = false;
};
KeyStroke kbd_read_stroke();
// The Windows program: takes the window procedure's last key when it is `code` (true),
// the way the page viewer takes Esc. The character message such a key sends after its
// own (Esc's 27) then belongs to it: the window procedure drops it when it comes, so
// the screen underneath never reads it as a second key. False, and nothing taken, in the DOS program.
bool kbd_take_key_code(int code);
// The window procedure's part: every key message is told (kbd_key_message), and every
// character message is asked whether it is the character of a key taken by its code
// since the last key message (true: it is dropped, not put in key_pending_char).
void kbd_key_message();
bool kbd_char_of_taken_key(int ch);
// The Windows program's virtual-key codes of the cursor keys.
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

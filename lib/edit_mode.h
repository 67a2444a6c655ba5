// The hidden edit mode: switched on by a four-letter code typed on the members list
// and never off again during the run; the match settings and match preparation
// screens read it.
//
// The code counts the bytes typed since the reset key: a key's character, or an
// extended key's scan code. Once four have been typed, further keys are ignored until
// the reset key. The count and the bytes live for the whole run, so leaving and
// re-entering the members list does not start the code afresh.
#pragma once

#include <cstdint>

extern uint8_t edit_mode;

struct EditModeCode {
  uint8_t typed[4] = {};
  uint8_t count = 0;  // 0..4
};
extern EditModeCode edit_mode_code;

// Backspace: starts the code afresh.
constexpr int kEditModeResetKey = 8;

// Takes one typed byte. True when it was the fourth and the four spell the code (the
// caller then tells the player and sets edit_mode).
bool edit_mode_key(int key);

// The realism settings of the logged-in member: the level (with a typed code that
// opens the two extra levels for the run), the five switches and the three display
// options, changed in the member table and saved when the screen closes.
#pragma once

#include <cstdint>

// 0 at start; 1 once the code has been typed on the screen, for the rest of the run.
extern uint8_t extra_levels_unlocked;

// The screen over whatever is shown (the DOS program puts it back exactly as it was);
// returns after Close. The DOS program saves the member table here.
void realism_screen();
// Its loop, until Close.
void realism_screen_loop();
// The display options page, over the page gsn/dispops.gsn already drawn; until its Close.
void realism_display_options();
// The Windows program's entry: the screen, then the member table saved.
void winadd_run_realism_settings();

// The typed code: a key as the DOS run time reads it (an extended key's scan code).
// True when this key completes the code, which also sets extra_levels_unlocked.
bool realism_code_key(int key);
// Forgets the letters typed (each visit starts afresh) and the unlocked levels (tests).
void realism_code_reset();
void realism_reset_for_test();

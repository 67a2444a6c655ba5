// The session's keys and commands: the loop reads one waiting key a pass, turns it into
// a command number and runs the command; casting, playing a fish and the ledger bite
// run the bale-arm command themselves.
#pragma once

#include <cstdint>

#include "lib/keyboard.h"

// Session command numbers (0: no command; 4 and 8 are not used).
enum SessionCommand : int16_t {
  CMD_NONE = 0,
  CMD_FINISH = 1,
  CMD_CAST = 2,
  CMD_CATAPULT = 3,
  CMD_FLY_RECAST = 5,
  CMD_PANEL = 6,
  CMD_CHANGE_TACKLE = 7,
  CMD_BALE_ARM = 9,
  CMD_TIPS = 10,
  CMD_AUTO_RETRIEVE = 11,
  CMD_SPEED_UP = 12,    // the Windows program: the reel faster, or a pole section more
  CMD_SPEED_DOWN = 13,  // ... the reel slower, or a pole section fewer
  CMD_PAUSE = 14,       // the Windows program's pause
  CMD_TEST_BITE = 999,
};

// The DOS program's key table: the command of a key code. An extended key is passed as
// its second code, which goes through the same table (cursor right, 77, is the letter
// M). The reel-drag keys (+ = - _) act here, while automatic retrieve is on, and give 0.
int16_t session_translate_key(uint8_t key);
// The Windows program's key table, by character and virtual-key code: of the keys
// without a character only cursor up and down count (commands 12 and 13, while a step
// is left that way); a and A switch automatic retrieve only when spinning; p and P give
// 14; + and - do nothing (the drag is set while playing a fish).
int16_t session_translate_windows_key(KeyStroke key);
// A waiting key, read (lib/keyboard.h) and turned into a command by the edition's table.
int16_t session_read_command();
// Runs a command: the finish question's answer for command 1 (1 ends the session),
// 0 for every other. Every command but 0 first discards the waiting keys.
uint8_t session_do_command(int16_t command);
// The tackle change: 1 when changed, 0 when refused (reel in before casting, with the
// tackle in the water).
int session_change_tackle();
// The tackle selection screen the tackle change runs (with outside_session 0): the
// front end sets it; while it is unset the selection stays as it is.
extern int (*tacklebox_show_hook)(int outside_session);

// The panel's bale-arm field ("ON" or "OFF") on the back buffer, in tm10 whatever
// font is current, with its rows presented.
void session_draw_bale_arm_field();

// The reel drag's steps and limits (drag_setting, kept from session to session).
constexpr float kDragStep = 0.05f;
constexpr float kDragMost = 0.75f;
constexpr float kDragLeast = 0.1f;

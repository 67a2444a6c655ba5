// One frame of bite handling while the tackle is in the water: the bite decision,
// the warning, the style's bite sequence and strike, and what came of it (the catch
// booked and shown, a miss counted, a banner for a lost fish).
#pragma once

#include <cstdint>

struct SpeciesRecord;

// Tools and tests: told of every bite this frame found, with its outcome (1 landed,
// 0 missed, -1 snapped, -2 off; 0 too when the bite is only counted under JDEBUG).
extern void (*session_bite_hook)(const SpeciesRecord* species, int32_t weight, int outcome);

// True when a fish bit this frame, whatever came of it. retrieving: the left button
// is held, or a spinner's automatic retrieve is on.
bool session_check_bites(bool retrieving);
// What came of a bite that reached its sequence (outcome 1 landed, 0 missed, -1
// snapped, -2 off): a landed fish booked where it bit (bite_x, bite_y) and shown with
// the panel's catch lines, a miss counted, a lost fish's banner; the hook told; keys
// discarded. The bite decision's bites and the test-bite key both end here.
void session_settle_bite(SpeciesRecord* species, int32_t weight, float bite_x, float bite_y, int outcome);
// Fills bite_inputs from the session, the tackle selection and the member.
void session_fill_bite_inputs(bool retrieving);
// The bite warning when the member's switch asks for it: the "bitewarn" effect, or
// without sound a 1000 Hz tone on the PC speaker for 5 game-timer ticks.
void session_bite_warning();
// The line-snapped (-1) or fish-off (-2) banner across the screen, held 300 ticks.
void session_show_lost_banner(int outcome);

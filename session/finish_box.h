// "Finish this fishing session ?": the question the session asks when the player
// wants to stop. The session keeps running behind the box, one tick at a time.
#pragma once

#include <cstdint>

class MessageBox;

// The session's per-frame steps while the box waits: the clock (when keep_clock is
// non-zero, passed through), the time-up check, the ambient sounds and, in a match,
// the other pegs' anglers. It must present only rows outside the box (y 160..310).
using FinishTickSteps = void (*)(int keep_clock);

// Asks at 170, 160 on the screen: 1 YES, 0 NO. In a match it tells the minutes left,
// measured once from start_ticks (the session's start reading of the clock). Each
// pass starts a one-tick countdown, runs per_tick, polls the mouse and the buttons and
// waits for the tick. Time running out does not close the box.
int msgbox_finish_session(int keep_clock, int32_t start_ticks, FinishTickSteps per_tick);

// One pass of the box's wait, without waiting for the tick: starts the one-tick
// countdown, runs per_tick, polls the mouse and the buttons. 1 YES or 0 NO once
// clicked, -1 while unanswered.
int finish_box_pass(const MessageBox& box, int keep_clock, FinishTickSteps per_tick);

// The minutes left of a match of the kind: its length less the whole minutes between
// the two clock readings (negative once over).
int finish_minutes_left(int kind, int32_t start_ticks, int32_t now_ticks);

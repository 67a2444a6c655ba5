// The match draw: who fishes which peg, and (DOS) the way into a network match.
// Not built yet: both return at once, and the pre-session screen draws itself again.
#pragma once

// DOS: the draw from the pre-session screen (1) or the match settings (0).
void matchdraw_show(int from_pre_session);
// Windows: the draw sheet.
void winadd_show_draw_sheet();

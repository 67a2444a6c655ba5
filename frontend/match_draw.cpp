// No-ops until the match draw is built (see match_draw.h).
#include "frontend/match_draw.h"

void matchdraw_show(int) {}
void winadd_show_draw_sheet() {}

// The fishing line: from the reel point below the screen to the tackle, its length
// out (`line_out`, in water units) and its slack.
//
// Water units: a screen point (x, y) is ((x - 320) x 2, (479 - y) x 2); back,
// x = wx x 0.5 + 320, y = 479 - wy x 0.5.
#pragma once

#include "lib/screen.h"

void water_from_screen(float x, float y, float* wx, float* wy);
void screen_from_water(float wx, float wy, float* x, float* y);

// Distance in water units from the reel point (anchor_x, anchor_y: screen) to the
// tackle; 0 when the tackle is out of the water.
float tackle_line_distance(float anchor_x, float anchor_y);
// One frame of the line: an open bale arm lets line run to the distance; a closed one
// holds the tackle at `line_out` on its bearing from the reel point. 1 when the line
// or the tackle changed. Nothing (0) while the tackle is out of the water.
int tackle_update_line();

enum { LINE_ERASE = 0, LINE_DRAW = 1, LINE_FORGET = 2 };
// LINE_FORGET forgets the last drawn line; LINE_ERASE puts the scene back under it
// (the entry marker too) and redraws the float or line marker when the tackle is in
// the water; LINE_DRAW draws it (with the line-out and slack fields of the panel).
// Drawing and erasing widen the dirty rows.
void tackle_draw_line(int mode, DrawTarget target);

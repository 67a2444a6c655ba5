// Drawing the float: standing in the water at the tackle point, and as a tumbling
// stroke in flight during a cast.
#pragma once

#include <cstdint>

#include "lib/screen.h"

enum { FLOAT_ERASE = 0, FLOAT_DRAW = 1 };
// Puts back (and frees) the scene saved under the float's last drawing, widening the
// dirty rows over it; with FLOAT_DRAW then draws the float at x, y (the surface line at
// y) with its shown height, saving the scene under it from `background` (the 640 by 480
// picture the scene was drawn from).
void float_draw(float x, float y, int mode, const uint16_t* background, DrawTarget target);
// The float as a stroke in the air during the cast's flight.
void float_draw_in_flight(float x, float y, DrawTarget target);
// Frees the saved block without putting it back (the scene was drawn afresh over it).
void float_forget_block();
// The rows the float occupies at its shown height (its block): top and bottom; false
// when it shows nothing.
bool float_block_rows(float y, int* top, int* bottom);

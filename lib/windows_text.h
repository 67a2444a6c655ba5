// Two small text services of the Windows program's screens: a length in inches as
// feet and inches, and one line of words cut off at a box's right edge.
#pragma once

#include <cstdint>

#include "lib/screen.h"

// "F' I''": whole feet (truncated toward zero), then the inches left. One static
// buffer, overwritten by the next call.
const char* win_feet_inches_text(int inches);

// Draws the text on one line from x0, y0 in the current font, word by word (each with
// the blanks after it, 1 pixel between characters), while x0 plus the words drawn so
// far plus the next word stays left of x1; stops at the first word that does not.
void win_text_line_clipped(int x0, int y0, int x1, int y1, uint16_t colour, DrawTarget target, const char* text);

// The small markers of tackle without a float or an indicator: the line marker of a
// freeline ledger or a fly on the water and in flight, the spinning lure's splash, and
// the ledger's marker. Each keeps what it covers in marker_under_block and puts it back
// before drawing again; each marks the session's dirty rows over what it touched.
#pragma once

#include <cstdint>

#include "lib/screen.h"

// Puts back the saved scene; with mode not 0 saves (x - 3, y - 3)-(x + 3, y + 3) of the
// background picture (of the target when there is none) and draws the style's marker
// at x, y: a freeline ledger's seven shaded pixels or a fly's four random colours.
void tackle_draw_line_marker(float x, float y, int mode, const uint16_t* background, DrawTarget target);
// The same while the cast flies, saving from the target itself.
void tackle_draw_marker_in_flight(float x, float y, int mode, DrawTarget target);
// The spinning lure's splash: puts back the saved block; with mode not 0 saves
// (x - 4, y - 4)-(x + 4, y + 4) of the target and scatters 6 to 15 random pixels.
void lure_draw_in_flight(float x, float y, int mode, DrawTarget target);
// Puts back the ledger's marker; with show set saves (x - 2, y - 2)-(x + 2, y + 2) and
// fills (x - 1, y - 1)-(x, y) dark.
void ledger_erase_marker(float x, float y, int show, DrawTarget target);

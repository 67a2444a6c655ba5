// The ledger's bite indicator: its pictures and its box at the bottom right of the
// fishing screen, (598,438)-(639,479), where the swing tip, quiver tip, bobbin or
// drop-off light shows one of its frames 0..9 over the box's water.
#pragma once

#include "lib/screen.h"

enum BiteIndicatorKind : int {
  INDICATOR_SWING_TIP = 1,
  INDICATOR_QUIVER_TIP = 2,
  INDICATOR_BOBBIN = 3,
  INDICATOR_DROP_OFF = 4,
};

// The box the indicator is drawn in; nothing it draws leaves it.
constexpr int kIndicatorBoxLeft = 598, kIndicatorBoxTop = 438, kIndicatorBoxRight = 639, kIndicatorBoxBottom = 479;
constexpr const char* kIndicatorWater = "graphics/water.pcx";

// The frame the kind rests at: 8 for a quiver tip or drop-off light, 6 for the others.
int indicator_rest_frame(int kind);
// The picture of a frame: swing tip swing(f + 1); quiver tip quiv7 down to quiv1 over
// frames 0..6, quiv1 from 6 on; bobbin bob(f + 1); drop-off light dlight(10 - f).
// "<None>" for a kind outside 1..4 or a frame outside 0..9.
const char* indicator_pick_frame(int kind, int frame);
// Loads graphics/water.pcx and the kind's pictures into the picture cache.
void indicator_load_graphics(int kind);
// Takes water.pcx and the kind's pictures out of the picture cache.
void indicator_free_graphics(int kind);
// Draws the box's water and the kind's frame (kept to 0..9) on the back buffer, marks
// its rows dirty and presents rows 438..479. A picture not in the cache is not drawn
// (a swing tip's line and ring with it); without water.pcx the box is black.
void indicator_draw(int kind, int frame);

// The tackle screen's elastic and line panel for a pole: at the screen's left edge, the
// pole's elastic strength (1..16) and its line length (MINLINE..MAXLINE) with an up and
// a down arrow each; both live in current_rod and are saved with it.
#pragma once

#include "lib/screen.h"

// The panel's click regions (tackle screen regions 65..70, there only with a pole).
enum PolePanelRegion : int {
  PR_ELASTIC_UP = 65,
  PR_ELASTIC_DOWN = 66,
  PR_LINE_UP = 67,
  PR_LINE_DOWN = 68,
  PR_LINE_BOX = 69,
  PR_ELASTIC_BOX = 70,
};

// Draws the panel when the rod in use is not a rod and reel (after keeping the two
// values to their ranges); nothing otherwise.
void pole_draw_rig_panel(DrawTarget target);
// A left click on region 65..68: the button pressed, the value stepped within its
// range, the panel drawn again and shown. False for any other region.
bool pole_panel_click(int region);
// The value a click on the region steps to, without drawing (tests).
bool pole_panel_step(int region);

// The tackle's behaviour each frame while it lies in the water, by fishing style.
#pragma once

#include "lib/screen.h"

// One frame of the style's behaviour (float phases and drift, ledger indicator and
// settle, freeline and fly drift, the lure's depth); 1 when something changed.
int tackle_update(bool button_held);
// Draws the rig at the tackle point again: the float (float fishing) or the line
// marker (a freeline ledger, and with fly_too a fly).
void tackle_redraw_rig(bool fly_too, DrawTarget target);
// Takes the rig off the scene: the float, or the line marker of a freeline ledger or fly.
void tackle_erase_rig(DrawTarget target);

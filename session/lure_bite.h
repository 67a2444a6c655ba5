// The spinning lure: its depth while it sinks and while it is retrieved, and the
// spinning bite, in which a fish follows the lure and takes it.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// The rod tip's wobble while a fish takes the lure, handed to the rod's follow-mouse
// as its bend; kept until the next spinning bite or until a taut line clears it.
extern int16_t lure_wobble;
// The rod moved in the current lure watch frame.
extern uint8_t lure_rod_moved;

// One frame of the lure's depth: sinking when not retrieved; retrieved (with a bait
// Sinkspd above 0) it rides at the cell's depth x (100 - d / 265 x 100) %, d the rod
// tip's height above the reel point, and at the surface (0) for a d above 265. Returns 1.
int tackle_update_lure_depth(bool retrieving);
// One frame of watching a spinning bite (the automatic retrieve holds the left
// button): 1 when the angler struck (right button or space). `pull` tells whether the
// left button was down or the retrieve on.
int strike_watch_lure_step(int* pull);
// The spinning bite: a fish shows at a lure shallower than 12 inches, then takes it
// while it is retrieved. 1 hooked, 0 struck and not hooked, -1 not struck and not
// hooked; the retrieving flag is not used.
int lure_run_bite(SpeciesRecord* species, int32_t size, bool retrieving);

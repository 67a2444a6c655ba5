// The rod-tip bite of freeline ledger and fly tackle, which show no float and no
// indicator: the marker goes, a fish rises at the bait and then runs with it, and the
// angler strikes from the rod tip and the line.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// One frame of watching a rod-tip bite (the weather, the other anglers, the reel, the
// mouse and the rod, the bale-arm key): 1 when the angler struck (right button or
// space) or pulled the tackle away (the line update moved it more than 3 pixels, more
// than 0.5 with the left button down). `pull` tells whether the left button was down;
// with `force` the line update runs even when the rod stayed still, and the weather and
// the other anglers are left to the look without it (once a tick).
int strike_watch_step(int* pull, bool force);
// The whole rod-tip bite: 1 hooked, 0 struck and not hooked, -1 not struck and not
// hooked. With retrieving set the fish takes at once (reaction 9); a strike while the
// fish rises is reaction 6, while it runs 7.
int tip_run_bite(SpeciesRecord* species, int32_t size, bool retrieving);

// Groundbait: the catapult that throws the mix into the swim, the aimed ball's
// landing with its splash and ring, and the swim's groundbait grid (groundbait_grid,
// groundbait_count of session_state), which the bite decision reads.
#pragma once

// The catapult (the G key): aims a marker over the water from the tackle (or the
// screen's middle), pulsing while the pointer rests, and fires at a click. The mix's
// balls land in cells around the aimed one and the aimed one itself, each stamped with
// the second it was fed; nothing lands on land. The aimed ball splashes 300 passes
// later. 1 when fired, 0 when the mix is empty (nothing happens).
int groundbait_fire_catapult();
// Cancels a ball in the air (its loads stay) or a growing ring, erasing the ring.
void groundbait_clear_marker();
// One pass of the aimed ball: its flight counted down, the splash and ring when it
// lands, the ring's growth to radius 20 by 0.5 every third pass. Returns 0.
int groundbait_land();

// One load landed in the map cell (column 0..127, row 0..95; others are ignored),
// stamped with the session's second: the cell's loads and the swim's count go up.
void groundbait_feed_cell(int column, int row);

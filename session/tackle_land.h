// A cast's legal landing in the water: what casting does once the flight has come down
// on the peg's water.
#pragma once

// The tackle lands at the screen point (x, y), which the caller has found to be water
// of the peg: the bait is on the hook, the groundbait grid's cell is stamped with the
// cast (with an extra ledger entry it counts as feed too), a float starts as just
// landed, the rig is at the surface, the tackle is in the water with line_out the
// distance from the reel point x 1.3 (fly x 2.3), and the line is updated.
void tackle_land(float x, float y);

// A pole's rig laid at the screen point (x, y), water of the peg: the float settles as
// after a cast, the cell is stamped, a small splash and ring, and the line out is the
// pole's line length (x 24) from the pole tip.
void tackle_lay_pole_rig(float x, float y);

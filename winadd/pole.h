// Fishing with a pole, and the reel's speed steps: the Windows program's cursor keys
// lengthen and shorten a pole section by section or step the reel's speed; a click lays
// a pole's rig in the water under the tip.
#pragma once

// Lays the rig 1 beyond the pole tip: 1 when it lies in the water, 0 after the
// refusal banner (on land, or off the peg's grid).
int pole_place_rig();
// A section more (out 1) or fewer (0): the reach moves by (MAXLENGTH - LENGTH) /
// SECTIONS within LENGTH..MAXLENGTH (the last step may pass either by its remainder);
// nothing when SECTIONS is 0 or less.
void pole_step_section(int out);
// The reel a step faster (up 1) or slower: the speed by (SPDMAX - SPDMIN) / SPDADJ and
// its gauge's mark.
void reel_step_speed(int up);
// Whether cursor up (or down) has a step to offer: always with a pole, with a reel
// while a speed step is left that way.
bool tackle_speed_step_offered(bool up);
// Commands 12 and 13: the pole's section or the reel's speed.
void tackle_speed_step(bool up);

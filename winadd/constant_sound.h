// The peg's constant sound (its keys "csound" and "csoundv"): looped from the first pass
// of a session to its end while the sound settings' "Constant sounds" switch is on.
#pragma once

void winadd_constant_sound_start();
void winadd_constant_sound_stop();

// The cast command's work: the casting panel, the sweep, the power, the release and
// the fly recast (the flight itself is in cast_flight.h).
#pragma once

#include <cstdint>

// The whole cast: panel, sweep until the left button goes down, power while it is
// held, the release and the flight; cast_aim_x and cast_power keep the cast.
void cast_run();
// Told of every step of the sweep (the rod's x, power 0) and of the power (x and the
// power reached), as they are shown: tools time the cast by it. Empty in the game.
extern void (*cast_step_hook)(int x, int power);
// One step of the sweep as it is drawn: the rod to the tip for (x, 50), its rows
// presented.
void cast_sweep_step(int x);
// While the left button is held from sweep position x: the rod drawn back a step and
// the power bar a column every 2 ticks; the power, 0..100.
int cast_charge_power(float x);
// The cast sound, the rod to the aim, the flight, and the bale arm's clack (not for a fly).
void cast_release(float x, int power);
// The fly recast: the rod back to the last release, 12 ticks, then the cast again at
// the same aim, 2 stronger.
void cast_retrieve_and_recast();

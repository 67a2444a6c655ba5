// The session's tackle values and the rig's weight, sinking speed and depth.
#pragma once

#include <cstdint>

// The catalogues the tackle values are read from, as the game names them.
constexpr const char* FLOATS_FILE = "inf\\Floats.ini";
constexpr const char* BAITS_FILE = "inf\\baits.ini";

// Builds session_state.tackle from the tackle selection: float keys for float fishing,
// ledger keys (both entries) for ledgering, bait keys always. Missing keys and
// sections give the defaults; non-numbers read 0; a negative weight counts as 0.
void tackle_load_session();
// 2 + the float's or ledger's weight + the bait's weight, in drams.
int tackle_total_weight();
// A ledger rig under 4 drams: fished freeline, no bite indicator, the bait floats.
bool tackle_freeline_ledger();
// A ledger rig of 4 drams or more, fished with a bite indicator.
bool tackle_indicator_ledger();
// Sets session_state.sink_speed for the style.
void tackle_sink_speed();
// One frame of the rig's depth: 255 out of the water, 1 resting (on the bottom or at
// its set depth), 0 while it sinks.
int tackle_update_depth();
// The peg map's depth byte under a screen point: -1 off the map (x outside 0..639 or
// y outside 0..479), where the depth is not followed.
int tackle_cell_depth(float x, float y);

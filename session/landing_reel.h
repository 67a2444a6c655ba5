// Reeling in: one step of the reel, with or without a fish on.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// One reeling step: line_out shortens (no fish: drag_setting when spinning, else
// 0.75; with a fish: by the fight), and the reel sound starts when it is not playing.
void landing_reel_in(SpeciesRecord* species, int32_t weight);
// Stops the reel's sound when it is playing; reel_voice is -1 after.
void landing_stop_reel_sound();

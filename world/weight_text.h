// Weights in drams as the game writes them: the session's catch lines and the computer
// anglers' status strip.
#pragma once

#include <cstdint>

// "P lb, O oz, D dr" (256 drams a pound, 16 an ounce), in one static buffer that the
// next call overwrites.
const char* session_format_weight(int32_t drams);

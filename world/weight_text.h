// Weights as the game writes them: pounds, ounces and drams (16 drams to the ounce,
// 256 to the pound).
#pragma once

#include <cstdint>

// "P lb, O oz, D dr" in a static buffer that the next call overwrites.
const char* session_format_weight(int32_t drams);

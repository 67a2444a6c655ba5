// Weights in drams as the game writes them: the session's catch lines and the computer
// anglers' status strip.
#pragma once

#include <cstdint>

// "P lb, O oz, D dr" (256 drams a pound, 16 an ounce), in one static buffer that the
// next call overwrites.
const char* session_format_weight(int32_t drams);

// A record weight as the record book's three columns: pounds, two blanks, ounces, two
// blanks, drams, ounces and drams two digits each ("16  00  01"), in one static buffer
// that the next call overwrites.
const char* records_weight_columns_text(int32_t drams);

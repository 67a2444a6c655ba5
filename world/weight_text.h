// Weights in drams and lengths in inches as the game writes them: the session's catch
// lines, the computer anglers' status strip, the results and the depth view.
#pragma once

#include <cstdint>

// "P lb, O oz, D dr" (256 drams a pound, 16 an ounce), in one static buffer that the
// next call overwrites.
const char* session_format_weight(int32_t drams);

// A record weight as the record book's three columns: pounds, two blanks, ounces, two
// blanks, drams, ounces and drams two digits each ("16  00  01"), in one static buffer
// that the next call overwrites.
const char* records_weight_columns_text(int32_t drams);

// A length in inches as feet and inches, "2' 6''" (a negative length reads as 0), in
// one static buffer that the next call overwrites.
const char* results_inches_text(int inches);

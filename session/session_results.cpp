/*
 * Holds the results-sheet hook, which stays null until set; session_save_records calls it only
 * after a match.
 */
#include "session/session_results.h"

void (*session_results_hook)() = nullptr;

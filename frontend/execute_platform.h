// The real platform steps around a program the player runs from the advanced options
// (tools/execute_steps.h), filled in as the main menu starts.
#pragma once

#include "tools/execute_steps.h"

// Thrown when the display cannot be set again after the program: the entry's DOS
// main function saves the settings as Exit does and ends with status 1.
struct DisplayNotRestored {};

ExecuteSteps frontend_execute_steps();

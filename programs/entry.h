// The entry shared by both programs: command line, host, game folder, then the game.
#pragma once

#include "lib/edition.h"

int run_program(int argc, char** argv, lib::Edition edition);

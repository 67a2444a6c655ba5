// The entry shared by both programs: command line, host, game folder, then the game.
#pragma once

#include "lib/edition.h"

// The platform steps around the game's main function: the Windows program's shell
// brings its platform up before it and down after it; the DOS program does every
// hardware step inside start-up and passes none.
struct PlatformShell {
  int (*start)() = nullptr;  // 1 when up
  void (*stop)() = nullptr;
};

int run_program(int argc, char** argv, lib::Edition edition, PlatformShell shell = {});

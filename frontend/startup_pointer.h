// The DOS start-up's mouse and arrow pointer steps ("Init mouse", "Loading MSCUR1"),
// with their two failures: no mouse driver and no arrow cursor file. Both show their
// notice page, wait for a key, put the screen back and return to text mode; the
// caller then takes down what is up and ends the program with the returned lines.
#pragma once

#include "lib/screen.h"

enum StartupPointerResult { STARTUP_POINTER_UP = 1, STARTUP_NO_MOUSE = -1, STARTUP_NO_CURSOR = -2 };

// Draws a mark-up page without links and hands back the screen area it saved.
using StartupPageDrawer = ScreenBlock* (*)(int x, int y, const char* path, DrawTarget target);

// Runs both steps, logging each to "hwtest.txt" when hardware_test is set. On a
// failure draws its page with draw_page (when given), waits for a key, puts the saved
// area back and sets text mode 3.
StartupPointerResult startup_mouse_and_pointer(int hardware_test, StartupPageDrawer draw_page);

// The two lines printed on the text screen before the program ends after a failure
// (null for STARTUP_POINTER_UP).
const char* const* startup_pointer_failure_lines(StartupPointerResult result);

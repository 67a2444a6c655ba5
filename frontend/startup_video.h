// The DOS start-up's display steps: the video start-up (the default font and the
// 640 by 480 mode with its fallback chain), the back buffer, and the display's part of
// the shutdown (back buffer freed, text mode 3).
#pragma once

#include <cstdint>

// Reads VBE2.0, VMODE1 and VMODE2 from inf/fishing.ini, loads font "tm20" and sets the
// first mode that works: VMODE1 then VMODE2 on the linear path unless VBE2.0 says
// otherwise, then both on the banked path. Sets vbe_banked (1 when the banked path is
// in use). Every step is logged to "hwtest.txt" when hardware_test is set. Returns 1 with
// a mode set; 0 after the video failure, whose three lines are printed on the text
// screen: the caller takes down what is up and ends the program with exit code 0.
int app_set_video_mode(int hardware_test, uint8_t& vbe_banked);
// The mode app_set_video_mode set (VMODE1 or VMODE2), for setting it again after a
// program the player ran in text mode; -1 before.
extern int startup_video_mode;

// "Allocating flip buffer": 1 done; 0 when memory ran out (a line is printed on the text
// screen and the caller ends the program).
int startup_alloc_back_buffer(int hardware_test);

// The display's shutdown steps: free the back buffer, then BIOS text mode 3.
void shutdown_video();

// The Windows program's mouse: a relative device read at every mouse poll, in the
// manner of DirectInput's system mouse (exclusive, foreground). It implements the mouse
// seam of lib/platform.h for lib/mouse.cpp, which keeps the pointer and its picture.
//
// The host's motion comes in game pixels. A read adds the motion since the last read,
// divided by mouse_speed_divisor (lib/mouse.h) and truncated toward zero, to the
// pointer and holds it on the screen; a headless "move X Y" puts the pointer exactly
// there. A press and its release never land in one read. While the window is inactive
// the device is not acquired: the pointer stays, and only motion made after the window
// is active again counts. Every read also dispatches one waiting window message.
#pragma once

#include "host/host.h"

namespace win {

// Creates the device: 0 when ready, else an error code (VADEDUR_PLATFORM mouse=none:
// there is no mouse; the pointer never moves, messages still flow).
int win_mouse_create();
// 1 without a device; otherwise acquires it while the window is active and gives it up
// while not, and returns 0.
int win_mouse_acquire();
// Gives the device up and releases it (nothing the second time).
void win_mouse_release();

// Host mouse events waiting for the next read.
void mouse_device_feed(const host::Event& ev);
// The window lost the focus: the device is lost until acquired again.
void mouse_device_input_lost();
// Back to no device, pointer at 0,0 (tests).
void mouse_device_reset();

}  // namespace win

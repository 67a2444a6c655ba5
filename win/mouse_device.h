// The Windows program's mouse: a device read at every mouse poll, in the
// manner of DirectInput's system mouse (exclusive, foreground). It implements the mouse
// seam of lib/platform.h for lib/mouse.cpp, which keeps the pointer and its picture.
//
// While mouse_speed_divisor is 1.0 (every screen but the fishing session) the pointer
// follows the host's own: the host reports where its pointer is over the picture, and
// positions the game sets put the host's pointer there too. While the session's divisor
// is set, the window captures the mouse (host/host.h) and the host's motion counts, in
// game pixels: a read adds the motion since the last read, divided by the divisor and
// truncated toward zero, to the pointer and holds it on the screen. A headless
// "move X Y" puts the pointer exactly there at any divisor. A press and its release
// never land in one read. While the window is inactive the device is not acquired: the
// pointer stays; once the window is active again only motion made since counts, and a
// place the host's pointer went to meanwhile is where the pointer goes. Every read also
// dispatches one waiting window message.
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

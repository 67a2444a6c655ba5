// The Windows program's shell: the window and the platform around the game's main
// function, as the Windows program's entry has them. It creates the window and the
// full-screen display, starts the sound and the mouse, lets the game run, and takes
// the platform down again afterwards. The window procedure (win/messages.h) runs only
// inside mouse polls; F12 and closing the window end the program at once from there.
#pragma once

#include <cstdint>

// 1 while the window is active, 0 while another program has the focus.
extern int32_t app_active;

// The window (titled "Quillmere (Windows) version 1.0") and the full-screen display:
// 1 when both are up, 0 otherwise.
int win_create_window();
// The steps before the game's main function: window and display, sound (a failure
// leaves the game silent), mouse (a failure leaves the pointer still), the mouse
// acquired. 1 when the window and display are up; 0 ends the program.
int win_shell_start();
// Releases the platform in a fixed order: mouse, sound (every slot stopped and freed,
// the device released), display. A second call releases nothing twice.
void win_shutdown();

// F12 or the window's end: the platform is released and the program ends at once,
// without going back to the screen that polled (host::WindowClosed unwinds it).
[[noreturn]] void win_end_at_once();

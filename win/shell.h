// The Windows program's shell: brings the platform up before the game's main
// function runs and takes it down after. Until the Windows display, mouse and timer
// layers exist, it opens the same emulated 640 by 480 15-bit screen, back buffer and
// mouse that the DOS program uses.
#pragma once

// 1 when the display, back buffer and mouse are up.
int win_shell_start();
void win_shell_stop();

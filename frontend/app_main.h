// The program's main function: start-up, the main-menu loop and shutdown, in the
// DOS program's order or the Windows program's (chosen by lib::edition()).
#pragma once

// Runs the game. Returns what the edition's main function returns: 0 in the DOS
// program; in the Windows program 1 after a normal exit, 0 after the installation
// failure.
int app_main();

// Tools that drive one screen of the game (the probes of the test suite) put it here:
// start-up runs as ever, then this runs in place of the main-menu loop, then the
// shutdown. Null: the main menu.
extern void (*app_menu_replacement)();

// The process exit status of the run app_main made: 0 after a normal run, 1 after a
// start-up failure (a missing environment file, no video mode, no mouse, no arrow
// cursor, ...), which is also named on standard error (lib/report.h).
int app_exit_status();

// Takes down what start-up brought up, in the shutdown's order, without saving the
// settings; used when a headless script ran out. Does nothing when nothing is up.
void app_emergency_shutdown();

// The window closed, or the window system went away, under the game. The DOS program
// does what the player loses least with: the work of the screens that were open is
// saved as their own ends save it (see frontend/save_on_close.h), then the settings
// as Exit saves them (once they have been loaded), then the normal shutdown order.
// The Windows program ends without saving, as its closing and F12 do.
void app_close_shutdown();

// The program's main function: start-up, the main-menu loop and shutdown.
#pragma once

// Runs the game. Returns the program's exit status.
int app_main();

// Takes down what start-up brought up, in the shutdown's order; used when a run
// is stopped from outside (the window closed, a headless script ran out).
void app_emergency_shutdown();

// The main-menu loop of start-up: shows the menu, runs the chosen screen, and
// goes on until the player leaves.
#pragma once

// Returns when the player has chosen to leave (and, in the Windows program,
// confirmed it).
void app_menu_loop();

// The Windows program's exit question (page gsn/exitos.gsn with YES and NO):
// true for YES. When the page cannot be drawn the answer is no.
bool app_confirm_exit();

// The "Rod and reel selection" dialog the tackle screen opens from its rod picture:
// the player steps through the rod and reel files, reads their pages, and closes it;
// the choice is the saved references, and both records are read again at the close.
#pragma once

#include "lib/screen.h"

// Draws the dialog on the target and returns the saved background of (150,100)-(492,302).
ScreenBlock* rod_draw_selection_dialog(DrawTarget target);
// The dialog's mouse loop until Close.
void rod_run_selection_dialog();
// The whole dialog: lists built, drawn, run, the background put back, the records read.
void rod_open_selection_dialog();

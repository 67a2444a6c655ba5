// The credits page of the main menu, in both programs: who made the game, what it is
// built with, a version line and a Close button.
#pragma once

// The page into the back buffer (the Windows program's with its further lines).
void credits_draw();
// The page until its Close button is pressed.
void credits_show();

// The top strip of the fishing screen without the control panel.
#pragma once

#include <cstdint>

// Copies the top 60 rows of a 640-pixel-wide picture (the lit scene's pixels) to (0,0):
// with present 1 to the back buffer, then rows 0 to 60 are presented; with present 0
// straight to the screen.
void hud_draw_message_strip(const uint16_t* pixels, int present);

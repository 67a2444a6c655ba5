// What only the Windows program shows at start-up: the loading screen, and the
// installation failure when the pointer file is missing.
#pragma once

// Draws the loading screen into the back buffer and presents it.
void app_draw_loading_screen();
// Empties the image cache, blacks the screen, writes the two lines in the
// system font and waits 8 seconds.
void app_show_installation_failure();

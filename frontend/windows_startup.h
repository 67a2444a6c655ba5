// What only the Windows program shows at start-up: the loading screen, and the
// installation failure when the pointer file is missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Draws the loading screen into the back buffer and presents it.
void app_draw_loading_screen();
// Empties the image cache, blacks the screen, writes the notice and what failed in the
// system font, in lines that fit the screen, and waits 8 seconds.
void app_show_installation_failure(const char* what);
// Words of text in lines of at most `columns` characters (a longer word on a line of
// its own, cut).
std::vector<std::string> wrap_text(std::string_view text, size_t columns);

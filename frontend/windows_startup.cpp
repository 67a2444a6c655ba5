/*
 * Draws the Windows program's loading screen and its installation-failure notice. The loading
 * screen is built in the back buffer from two images and two shadowed texts, then shown whole with
 * the pointer hidden. The failure notice wraps its fixed message and an optional detail into
 * 80-column lines, empties the image cache, blacks the screen, writes the lines in the system font
 * and holds them for 8 seconds.
 */
#include "frontend/windows_startup.h"

#include <algorithm>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

// The welcome texts: drawn twice, the second two pixels right, each shadowed.
void draw_loading_text(int x, int y, const char* text) {
  font_draw_shadowed(x, y, gfx_rgb(4, 4, 4), gfx_rgb(16, 16, 16), 1, DRAW_BACK, text);
  font_draw_shadowed(x + 2, y, gfx_rgb(24, 24, 24), gfx_rgb(31, 31, 31), 1, DRAW_BACK, text);
}

}  // namespace

void app_draw_loading_screen() {
  img_draw(0, 0, IMG_DROP_AFTER, "graphics/credits.pcx", DRAW_BACK);
  img_draw(55, 50, IMG_DROP_AFTER, "graphics/fscreen.pcx", DRAW_BACK);
  draw_loading_text(200, 400, "Loading - Please wait ..");
  draw_loading_text(100, 10, "Welcome to the world of fishing on your PC");
  {
    PointerHidden hidden;
    screen_present_rows(0, 479);
  }
  // Our display shows a frame at its next refresh: give the loading screen one.
  platform_delay_ms(1);
}

std::vector<std::string> wrap_text(std::string_view text, size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(' ', pos);
    // Only spaces left, so trailing spaces end the loop without an empty word.
    if (start == std::string_view::npos) break;
    size_t end = std::min(text.find(' ', start), text.size());
    // A word longer than `columns` is cut and its rest dropped: with columns 5, "abcdefgh" becomes
    // "abcde".
    std::string_view word = text.substr(start, std::min(end - start, columns));
    pos = end;
    // The word joins the line only if it fits with one space: "ab" then "cde" at 5 columns needs
    // 6, so "ab" is pushed.
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void app_show_installation_failure(const char* what) {
  // The system font is 8 pixels wide: 80 characters fill the 640 pixels of a line.
  constexpr size_t kColumns = 80;
  std::vector<std::string> lines = wrap_text(
      "Quillmere has not been installed correctly, if you unzipped the game, please make sure "
      "you used the 'use folder names' option. The game will now exit",
      kColumns);
  // A null or empty `what` adds no detail line.
  if (what && *what)
    for (std::string& l : wrap_text(std::string("Quillmere cannot start: ") + what, kColumns)) lines.push_back(l);
  img_free_all();
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_SCREEN);
  // Each line sits 20 pixels below the last.
  for (size_t i = 0; i < lines.size(); ++i) platform_system_text(0, int(20 * i), lines[i].c_str());
  platform_delay_ms(8000);
}

#include "frontend/windows_startup.h"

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

void app_show_installation_failure() {
  img_free_all();
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_SCREEN);
  platform_system_text(0, 0, "Quillmere has not been installed correctly, if you unzipped the game, please make sure ");
  platform_system_text(0, 20, "you used the 'use folder names' option. The game will now exit");
  platform_delay_ms(8000);
}

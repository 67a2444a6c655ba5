/*
 * Draws the Advanced options panel of six buttons and runs its click loop, passing each click to
 * the import, the reset screen, help, export or running a program. advopt_show clears reset_option
 * and sizes export_selections before the loop, and frees export_selections after it, so the export
 * screen works only on choices sized while the menu is open.
 */
#include "tools/advanced_options.h"

#include <cstring>

#include "lib/edition.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "tools/addon_seams.h"
#include "tools/panel_parts.h"

uint8_t reset_option[kResetRows] = {};

namespace {

using advopt::Box;

constexpr Box kPanel{200, 100, 440, 255};
enum Command { IMPORT, RESET, HELP, EXPORT, EXECUTE, CLOSE, kCommands };
struct Button {
  Box box;
  const char* caption;
};
// Indexed by Command, so the entries must stay in the enum's order.
constexpr Button kButtons[kCommands] = {
    {{230, 145, 310, 165}, "Import"}, {{230, 175, 310, 195}, "Reset"},   {{230, 205, 310, 225}, "Help"},
    {{330, 145, 410, 165}, "Export"}, {{330, 175, 410, 195}, "Execute"}, {{330, 205, 410, 225}, "Close"},
};

// The Windows program has neither export nor a program to run: it says so.
void not_in_windows() { page_view(0, 0, "gsn/notwin.gsn", DRAW_SCREEN); }

}  // namespace

void advopt_draw() {
  advopt::draw_panel(kPanel);
  advopt::draw_title(230, 110, "Advanced options");
  for (const Button& b : kButtons) advopt::draw_button(b.box, b.caption);
  advopt::present(kPanel);
}

void advopt_loop() {
  mouse_wait_release();
  while (true) {
    mouse_poll();
    // A right click anywhere leaves the menu once the button is released.
    if (mouse_right_down) {
      mouse_wait_release();
      return;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    int hit = -1;
    // The first button pressed wins; a click outside every button leaves hit at -1 for the default
    // case.
    for (int c = 0; c < kCommands && hit < 0; ++c)
      if (advopt::pressed(kButtons[c].box, x, y)) hit = c;
    switch (hit) {
      case IMPORT:
        import_run();
        return;
      case RESET:
        std::memset(reset_option, 0, sizeof reset_option);
        advopt_reset_screen();
        return;
      case HELP:
        page_view(0, 0, "gsn/advhlp.gsn", DRAW_SCREEN);
        // Help is the only command that stays in the loop after its page.
        break;
      case EXPORT:
        if (lib::windows_edition()) not_in_windows();
        else export_draw_options();
        return;
      case EXECUTE:
        if (lib::windows_edition()) not_in_windows();
        else advopt_execute();
        return;
      case CLOSE:
        return;
      default:
        mouse_wait_release();
        break;
    }
  }
}

void advopt_show() {
  std::memset(reset_option, 0, sizeof reset_option);
  export_selections_reset();
  advopt_draw();
  advopt_loop();
  // The choices' memory is given back once the menu is left.
  export_selections.clear();
  export_selections.shrink_to_fit();
}

// The box that refuses a fishing style the tournament does not allow.
#include "frontend/presession.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/message_box.h"
#include "lib/pointer_hidden.h"

namespace {

const char* style_name(int style) {
  switch (style) {
    case STYLE_FLOAT: return "float fishing";
    case STYLE_LEDGER: return "ledger fishing";
    case STYLE_SPINNING: return "spinning";
    case STYLE_FLY: return "fly fishing";
    default: return "";
  }
}

}  // namespace

void msgbox_tournament_tackle(int x, int y) {
  constexpr MsgboxButton kContinue{95, 110, 210, 130};
  constexpr uint16_t kBlack = 0, kRed = gfx_rgb(24, 0, 0);
  MessageBox box(x, y, "graphics/brick.pcx", DRAW_SCREEN);
  // The title over a dark band, as the association's welcome has it: its light second
  // copy is unreadable on the bricks.
  {
    PointerHidden hidden;
    gfx_draw_button_face(x + 4, y + 4, x + 297, y + 30, gfx_rgb(0, 0, 8), kBlack, GFX_WHITE, DRAW_SCREEN);
  }
  font_select("tm15");
  const char* title = "Invalid tackle selection for tournament";
  box.text(23, 10, kBlack, gfx_rgb(8, 8, 8), title);
  box.text(25, 12, gfx_rgb(16, 16, 16), GFX_WHITE, title);
  // The body in hlv15, of the title's height: tm15 runs its longest line past the box.
  font_select("hlv15");
  box.text(10, 40, kBlack, kRed, "The tournament you are fishing does not");
  box.text(10, 60, kBlack, kRed, "allow");
  box.text(48, 60, kBlack, kRed, style_name(settings_checked_fishing_style()));
  box.text(10, 80, kBlack, kRed, "Please consult the rules for the tournament.");
  box.button(kContinue, false);
  {
    PointerHidden hidden;
    img_tile(x + 97, y + 112, x + 209, y + 129, "graphics/mercury.gph", DRAW_SCREEN);
  }
  font_select("tm15");
  box.text(125, 113, kBlack, gfx_rgb(24, 24, 0), "Continue");
  msgbox_wait_button(box, kContinue);
  mouse_hide();
  box.close();
}

/*
 * Builds the angling association's message boxes on MessageBox. Each box opens at the caller's
 * corner, writes its heading and text at offsets inside the box, waits in its own loop and then
 * closes. The welcome is drawn in the back buffer after the screen is copied there, so it appears
 * in a single present. The application and termination boxes draw straight on the screen. The
 * edit-mode notice draws its box by hand at a fixed place and restores the area under it itself.
 */
#include "frontend/member_boxes.h"

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/saved_area.h"
#include "lib/image.h"
#include "lib/message_box.h"
#include "lib/mouse.h"
#include "lib/keyboard.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/text_field.h"

namespace {

constexpr uint16_t kBlack = 0, kRed = gfx_rgb(31, 0, 0);
constexpr uint16_t kFace = gfx_rgb(22, 22, 22);
// Passed to field_set_limit as the most characters a name may have.
constexpr int kNameLimit = 29;

// The heading of the application and termination boxes: a red rule, and the title in
// tm15 shadowed twice, the second copy two pixels right and down in light colours.
void heading(const MessageBox& box, int rule_y, int rule_end, const char* title) {
  {
    PointerHidden hidden;
    // A red rule from 7 pixels in to rule_end, at rule_y below the box's top, under the title.
    screen_hline(box.x() + 7, box.y() + rule_y, box.x() + rule_end, kRed, box.target());
  }
  font_select("tm15");
  // The title is written twice: dark at (7, 10), then light at (9, 12).
  box.text(7, 10, kBlack, gfx_rgb(8, 8, 8), title);
  box.text(9, 12, gfx_rgb(16, 16, 16), GFX_WHITE, title);
}

}  // namespace

int msgbox_welcome(int x, int y) {
  // Continue's box, relative to the box corner; msgbox_wait_button waits on this same box.
  const MsgboxButton kContinue{95, 110, 210, 130};
  {
    PointerHidden hidden;
    // The current screen is copied into the back buffer first, so the box drawn there shows over
    // it when presented.
    screen_grab_to_back_buffer();
  }
  MessageBox box(x, y, "graphics/brick.pcx", DRAW_BACK);
  {
    PointerHidden hidden;
    gfx_draw_button_face(x + 4, y + 4, x + 297, y + 24, gfx_rgb(0, 0, 8), kBlack, GFX_WHITE, DRAW_BACK);
  }
  font_select("tm15");
  const char* title = "Welcome to the world of fishing on your PC";
  box.text(7, 5, kBlack, gfx_rgb(8, 8, 8), title);
  box.text(9, 5, gfx_rgb(16, 16, 16), GFX_WHITE, title);
  const uint16_t body = gfx_rgb(24, 0, 0);
  box.text(22, 40, kBlack, body, "Please enter or select your name from the");
  box.text(37, 60, kBlack, body, "members list, so your catches can be");
  box.text(90, 80, kBlack, body, "recorded in your file.");
  box.button(kContinue, false);
  {
    PointerHidden hidden;
    // Metal texture 2 pixels inside Continue's box; the caption is written afterwards, on top of
    // it.
    img_tile(x + 97, y + 112, x + 209, y + 130, "graphics/mercury.gph", DRAW_BACK);
  }
  box.text(125, 113, kBlack, gfx_rgb(24, 24, 0), "Continue");
  box.present();
  msgbox_wait_button(box, kContinue);
  box.close();
  return 1;
}

std::string msgbox_member_application(int x, int y) {
  MessageBox box(x, y, "graphics/mbtex.pcx", DRAW_SCREEN);
  heading(box, 25, 294, "Angling association membership application");
  const uint16_t body = gfx_rgb(24, 0, 0);
  box.text(37, 40, kBlack, body, "Please enter your name in the box");
  box.text(37, 60, kBlack, body, "provided below and press [ENTER]");
  box.text(100, 80, kBlack, body, "when complete.");
  {
    PointerHidden hidden;
    img_draw(x + 7, y + 80, IMG_SKIP_TRANSPARENT, "graphics/pen.pcx", DRAW_SCREEN);
    gfx_draw_button_face(x + 60, y + 110, x + 242, y + 129, GFX_WHITE, kBlack, gfx_rgb(20, 20, 20), DRAW_SCREEN);
  }
  font_select("dos");
  // The field sits 3 pixels inside the white frame drawn from (60, 110) to (242, 129).
  field_setup(x + 63, y + 113, x + 235, y + 126, GFX_WHITE, gfx_rgb(0, 0, 16), kBlack);
  field_set_limit(kNameLimit);
  field_set_text_raw(nullptr, 0);
  msgbox_pointer_for_waiting();
  while (true) {
    mouse_poll();
    // Read before field_handle_key, so a pass that had a key waiting does not idle.
    const bool key_waiting = kbd_key_waiting();
    if (field_handle_key(DRAW_SCREEN)) break;
    if (!key_waiting) platform_idle();
  }
  // A null field text becomes an empty name.
  std::string name = field_text() ? field_text() : "";
  box.close();
  return name;
}

int msgbox_terminate_membership(int x, int y, const char* name) {
  // The Windows program tiles this box with the bricks of the welcome.
  const char* tile = lib::windows_edition() ? "graphics/brick.pcx" : "graphics/mbtex.pcx";
  MessageBox box(x, y, tile, DRAW_SCREEN);
  heading(box, 24, 288, "Terminate angling association membership");
  const uint16_t body = gfx_rgb(0, 0, 24);
  box.text(12, 40, kBlack, body, "You are about to terminate the membership");
  box.text(12, 60, kBlack, body, "for");
  // The name is written in white after "for"; a null name writes nothing.
  box.text(37, 60, kBlack, GFX_WHITE, name ? name : "");
  box.text(12, 80, kBlack, body, "Are you sure you want to do this ?");
  box.draw_yes_no();
  const int answer = msgbox_wait_yes_no(box);
  box.close();
  return answer;
}

void msgbox_edit_mode() {
  SavedArea saved;
  {
    PointerHidden hidden;
    // The area is saved before anything is drawn over it and restored, then freed, at the end.
    saved.reset(screen_save_rect(170, 120, 461, 255, DRAW_SCREEN));
    gfx_draw_button_face(170, 120, 460, 255, kFace, MSGBOX_LIGHT, MSGBOX_DARK, DRAW_SCREEN);
    gfx_fill_rect(172, 122, 458, 142, gfx_rgb(0, 0, 8), DRAW_SCREEN);
    font_select("tm15");
    font_draw_shadowed(175, 126, kBlack, gfx_rgb(24, 24, 0), 1, DRAW_SCREEN, "System message");
    font_select("tm20");
    font_draw_shadowed(220, 175, kBlack, gfx_rgb(24, 0, 0), 1, DRAW_SCREEN, "You are in edit mode.");
    gfx_draw_button_face(275, 220, 355, 240, kFace, MSGBOX_LIGHT, MSGBOX_DARK, DRAW_SCREEN);
    font_select("dos");
    font_draw_text(286, 224, kBlack, 1, DRAW_SCREEN, "Continue");
  }
  msgbox_pointer_for_waiting();
  while (true) {
    mouse_poll();
    // Any click inside the box (x 171 to 459, y 121 to 254) ends the wait, not only one on
    // Continue; the press is then drawn on Continue in every case.
    if (mouse_left_down && 170 < mouse_x && mouse_x <= 459 && 120 < mouse_y && mouse_y <= 254) break;
    platform_idle();
  }
  mouse_button_press(275, 220, 355, 240, GFX_WHITE, gfx_rgb(8, 8, 8));
  PointerHidden hidden;
  // When nothing was saved, the box stays on the screen.
  if (saved) screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
}

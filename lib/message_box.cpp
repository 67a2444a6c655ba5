/*
 * Draws and runs a message box. The constructor saves the rectangle under the box on its target
 * and paints the frame; text and buttons are then drawn relative to its corner, and close (also
 * run by the destructor) puts the rectangle back once. The waits poll the mouse, idling between
 * polls, until a click lands strictly inside a button; press then sinks it, shows it and waits for
 * the release. For a back-buffer box, present, press and close copy the changed rows to the
 * screen.
 */
#include "lib/message_box.h"

#include <utility>

#include "lib/font.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

MessageBox::MessageBox(int x, int y, const char* tile, DrawTarget target) : x_(x), y_(y), target_(target) {
  PointerHidden hidden;
  saved_ = screen_save_rect(x, y, x + kMsgboxWidth, y + kMsgboxHeight, target);
  gfx_draw_bevel(x + 1, y + 1, x + 299, y + 149, MSGBOX_LIGHT, MSGBOX_DARK, target);
  img_tile(x + 4, y + 4, x + 297, y + 148, tile, target);
  gfx_draw_rect(x + 3, y + 3, x + 298, y + 147, 0, target);
  gfx_draw_rect(x, y, x + kMsgboxWidth, y + kMsgboxHeight, 0, target);
}

MessageBox::~MessageBox() { close(); }

int MessageBox::text(int dx, int dy, uint16_t colour1, uint16_t colour2, const char* s) const {
  PointerHidden hidden;
  return font_draw_shadowed(x_ + dx, y_ + dy, colour1, colour2, 1, target_, s);
}

void MessageBox::button(const MsgboxButton& b, bool sunken) const {
  PointerHidden hidden;
  gfx_draw_bevel(x_ + b.x1, y_ + b.y1, x_ + b.x2, y_ + b.y2, sunken ? MSGBOX_SUNKEN_LIGHT : MSGBOX_LIGHT,
                 sunken ? MSGBOX_SUNKEN_DARK : MSGBOX_DARK, target_);
}

void MessageBox::draw_yes_no() const {
  button(MSGBOX_YES, false);
  button(MSGBOX_NO, false);
  text(85, 113, 0, gfx_rgb(0, 16, 0), "YES");
  text(190, 113, 0, gfx_rgb(24, 0, 0), "NO");
}

void MessageBox::present() const {
  // A screen box is already visible, so only back-buffer drawing needs copying.
  if (target_ == DRAW_SCREEN) return;
  PointerHidden hidden;
  screen_present_rows(y_, y_ + kMsgboxHeight);
}

bool MessageBox::hit(const MsgboxButton& b) const {
  return x_ + b.x1 < mouse_x && mouse_x < x_ + b.x2 && y_ + b.y1 < mouse_y && mouse_y < y_ + b.y2;
}

void MessageBox::press(const MsgboxButton& b) const {
  button(b, true);
  if (target_ != DRAW_SCREEN) {
    PointerHidden hidden;
    screen_present_rows(y_ + b.y1, y_ + b.y2);
  }
  mouse_wait_release();
}

int MessageBox::yes_no_hit() const {
  if (!mouse_left_down) return -1;
  // YES is tested before NO. For example, a press at x_ + 100, y_ + 120 lies inside YES (70 < 100
  // < 130, 110 < 120 < 130), so 1 is returned after the release.
  for (const auto& [b, answer] : {std::pair{MSGBOX_YES, 1}, std::pair{MSGBOX_NO, 0}}) {
    if (!hit(b)) continue;
    press(b);
    return answer;
  }
  return -1;
}

void MessageBox::close() {
  if (!open_) return;
  open_ = false;
  // With no saved block, the box is only marked closed.
  if (!saved_) return;
  PointerHidden hidden;
  screen_restore_rect(0, 0, saved_, RESTORE_AT_SAVED | RESTORE_FREE, target_);
  // Cleared so the block is not restored again.
  saved_ = nullptr;
  if (target_ != DRAW_SCREEN) screen_present_rows(y_, y_ + kMsgboxHeight);
}

void msgbox_pointer_for_waiting() {
  cursor_set("mscur1");
  mouse_show();
}

int msgbox_wait_yes_no(const MessageBox& box) {
  msgbox_pointer_for_waiting();
  while (true) {
    mouse_poll();
    int answer = box.yes_no_hit();
    if (answer >= 0) return answer;
    platform_idle();
  }
}

void msgbox_wait_button(const MessageBox& box, const MsgboxButton& b) {
  msgbox_pointer_for_waiting();
  while (true) {
    mouse_poll();
    // A press outside the button is ignored and the wait goes on.
    if (mouse_left_down && box.hit(b)) break;
    platform_idle();
  }
  box.press(b);
}

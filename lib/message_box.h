// The frame every message box of the angling association shares: the screen rectangle
// under the box saved first, a raised bevel, a tiled picture, two black outlines,
// texts drawn twice a pixel apart for a shadow, and bevelled buttons shown sunken when
// clicked. Click areas are tested with exclusive bounds. Closing puts the saved
// rectangle back.
//
// Positions of texts and buttons are given relative to the box's top-left corner.
#pragma once

#include <cstdint>

#include "lib/gfx.h"
#include "lib/screen.h"

constexpr int kMsgboxWidth = 301, kMsgboxHeight = 150;  // the saved rectangle: x..x+301, y..y+150
constexpr uint16_t MSGBOX_LIGHT = gfx_rgb(28, 28, 28), MSGBOX_DARK = gfx_rgb(12, 12, 12);
constexpr uint16_t MSGBOX_SUNKEN_LIGHT = gfx_rgb(8, 8, 8), MSGBOX_SUNKEN_DARK = GFX_WHITE;

struct MsgboxButton {
  int x1, y1, x2, y2;  // relative to the box
};
constexpr MsgboxButton MSGBOX_YES{70, 110, 130, 130}, MSGBOX_NO{170, 110, 230, 130};

class MessageBox {
 public:
  // Saves the rectangle under the box on the target and draws the frame tiled with
  // the picture. A back-buffer box is shown by msgbox_present.
  MessageBox(int x, int y, const char* tile, DrawTarget target);
  // Puts the rectangle back if the box is still open.
  ~MessageBox();
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  int x() const { return x_; }
  int y() const { return y_; }
  DrawTarget target() const { return target_; }

  // Shadowed text (spacing 1) at x + dx, y + dy: colour1, then colour2 a pixel right.
  // Returns the x after the second copy.
  int text(int dx, int dy, uint16_t colour1, uint16_t colour2, const char* s) const;
  void button(const MsgboxButton& b, bool sunken) const;
  // The two answer buttons with their captions.
  void draw_yes_no() const;
  // Copies the box's rows to the screen when it is drawn in the back buffer.
  void present() const;
  // Whether the polled pointer is strictly inside the button.
  bool hit(const MsgboxButton& b) const;
  // A click on the button: sunken, shown, then the release is waited for.
  void press(const MsgboxButton& b) const;
  // With the left button down (after mouse_poll): 1 YES or 0 NO once pressed and
  // released, -1 when the pointer is on neither.
  int yes_no_hit() const;
  // Puts the saved rectangle back with the pointer hidden (and shows those rows of a
  // back-buffer box). Only the first call acts.
  void close();

 private:
  int x_, y_;
  DrawTarget target_;
  ScreenBlock* saved_ = nullptr;
  bool open_ = true;
};

// Makes the arrow current and shows the pointer while a box waits for the player.
void msgbox_pointer_for_waiting();
// Polls until YES or NO is clicked, idling in between; returns 1 for YES, 0 for NO.
int msgbox_wait_yes_no(const MessageBox& box);
// Polls until the left button is pressed inside the button, then shows the press.
void msgbox_wait_button(const MessageBox& box, const MsgboxButton& b);

/*
 * Loops on the mouse until the left button is down strictly inside one of two fixed button boxes,
 * then plays that box's press animation and reports which one was hit.
 */
#include "session/hud_yes_no.h"

#include "lib/mouse.h"
#include "lib/platform.h"

namespace {

constexpr uint16_t kLight = 0x739C, kDark = 0x318C;

bool strictly_inside(int x1, int y1, int x2, int y2) {
  return x1 < mouse_x && mouse_x < x2 && y1 < mouse_y && mouse_y < y2;
}

}  // namespace

int hud_wait_yes_no() {
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    if (strictly_inside(250, 249, 300, 267)) {
      mouse_button_press(250, 249, 300, 267, kLight, kDark);
      return 1;
    }
    if (strictly_inside(330, 249, 380, 267)) {
      mouse_button_press(330, 249, 380, 267, kLight, kDark);
      return 0;
    }
  }
}

// Hides the software pointer for a drawing sequence that touches the screen and
// shows it again afterwards, if it was shown before.
#pragma once

#include "lib/mouse.h"

class PointerHidden {
 public:
  PointerHidden() : was_shown_(cursor_visible != 0) {
    if (was_shown_) mouse_hide();
  }
  ~PointerHidden() {
    if (was_shown_) mouse_show();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  bool was_shown_;
};

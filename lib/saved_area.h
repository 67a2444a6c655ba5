// A saved screen area owned until it is put back. Every screen that saves what it covers
// and then waits for the player holds it this way, so a way out that skips the putting
// back (a headless run stopped while it waits, a window closed) still frees it:
//
//   SavedArea saved(page_draw(0, 0, "gsn/helpidx.gsn", DRAW_BACK));
//   ...
//   screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
#pragma once

#include <memory>

#include "lib/screen.h"

struct ScreenBlockFree {
  void operator()(ScreenBlock* block) const { screen_free_block(block); }
};
using SavedArea = std::unique_ptr<ScreenBlock, ScreenBlockFree>;

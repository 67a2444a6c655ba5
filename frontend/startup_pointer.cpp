/*
 * The DOS start-up's pointer steps, run in order: a mouse failure returns before the cursor is
 * tried. Either failure goes through fail_with_page, which ends in text mode so that the caller
 * can print the lines startup_pointer_failure_lines returns.
 */
#include "frontend/startup_pointer.h"

#include "frontend/startup_layers.h"
#include "lib/log.h"
#include "lib/mouse.h"
#include "lib/keyboard.h"
#include "lib/saved_area.h"
#include "lib/startup_options.h"

namespace {

// Each list ends in a null entry, so it is printed up to the null.
const char* const kNoMouse[] = {"Please load mouse driver and run fishing.exe again",
                                "or try running the game from within MS WINDOWS 95", nullptr};
const char* const kNoCursor[] = {"Cursor file MSCUR1.OVC cannot be found in the cursors directory",
                                 "This is an abnormal error and you must re-install fishing", nullptr};

void fail_with_page(const char* page, StartupPageDrawer draw_page) {
  // With no drawer, or nothing saved, the key wait still runs and only the restore is skipped.
  SavedArea saved(draw_page ? draw_page(0, 0, page, DRAW_SCREEN) : nullptr);
  kbd_read_key();  // waits for a key
  // The block is released from saved as screen_restore_rect takes it with RESTORE_FREE.
  if (saved) screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  // Text mode is set after the restore, so the failure lines land on a text screen.
  startup_layers().vbe_set_bios_mode(3);
}

}  // namespace

StartupPointerResult startup_mouse_and_pointer(int hardware_test, StartupPageDrawer draw_page) {
  log_append_text(hardware_test, HWTEST_FILE, "Init mouse", 1);
  if (mouse_init() == -1) {
    fail_with_page("gsn/nomouse.gsn", draw_page);
    return STARTUP_NO_MOUSE;
  }
  log_append_text(hardware_test, HWTEST_FILE, "Loading MSCUR1", 1);
  if (cursor_set("mscur1") != 1) {
    fail_with_page("gsn/nocursor.gsn", draw_page);
    return STARTUP_NO_CURSOR;
  }
  mouse_show();
  return STARTUP_POINTER_UP;
}

const char* const* startup_pointer_failure_lines(StartupPointerResult result) {
  switch (result) {
    case STARTUP_NO_MOUSE: return kNoMouse;
    case STARTUP_NO_CURSOR: return kNoCursor;
    default: return nullptr;
  }
}

/*
 * Runs the rod and reel selection dialog. Opening it scans the rod and reel file lists and draws
 * the box over a saved copy of the screen area. It then follows the mouse until Close, puts the
 * area back, frees the lists and loads the chosen records. The arrow buttons move rod_index or
 * reel_index with tackle_next_distinct and store the new reference. The Rod and Reel labels open
 * the chosen file's description page.
 */
#include "winadd/rod_dialog.h"

#include "host/files.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "winadd/rod_files.h"

namespace {

constexpr uint16_t kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kWhite = gfx_rgb(31, 31, 31), kBlack = 0;
// These bound the saved rectangle and every row range shown (rows 100..302), which takes in the
// bevel drawn down to 300.
constexpr int kTop = 100, kBottom = 302;

void show_dialog_rows() {
  PointerHidden hidden;
  screen_present_rows(kTop, kBottom);
}

void press(int x0, int y0, int x1, int y1) { mouse_button_press(x0, y0, x1, y1, kLight, kDark); }

void show_description(const StringList* files, int32_t index) {
  // A file without a DESC key gets "[None]", compared without regard to case, and shows no page.
  // Otherwise DESC names a page drawn straight to the screen.
  const std::string page = tackle_file_key(strlist_nth(files, int(index)), "DESC", "[None]");
  if (host::iequals(page, "[None]")) return;
  page_view(0, 0, page.c_str(), DRAW_SCREEN);
}

// A step of the rod or reel list to the next entry of its own REF that way, the name
// redrawn; nothing at either end.
void step(bool rod, int direction) {
  StringList* files = rod ? rod_files : reel_files;
  int32_t& index = rod ? rod_index : reel_index;
  const int32_t next = tackle_next_distinct(files, index, direction);
  if (next < 0) return;
  index = next;
  if (rod) {
    rod_store_reference();
    rod_find_current();
    rod_draw_name(DRAW_BACK);
  } else {
    reel_store_reference();
    reel_find_current();
    reel_draw_name(DRAW_BACK);
  }
  show_dialog_rows();
}

}  // namespace

ScreenBlock* rod_draw_selection_dialog(DrawTarget target) {
  // The saved rectangle (150..492 by 100..302) takes in the bevel (150..490 by 100..300) with 2
  // pixels to spare. rod_open_selection_dialog restores it after Close.
  ScreenBlock* saved = screen_save_rect(150, kTop, 492, kBottom, target);
  gfx_draw_bevel(150, 100, 490, 300, kLight, kDark, target);
  img_tile(152, 102, 489, 299, "graphics/ocean.pcx", target);
  font_select("tm20");
  // The title is drawn twice, 2 pixels apart, with the dark copy first and the light one over it.
  font_draw_shadowed(212, 108, kBlack, gfx_rgb(8, 8, 8), 2, target, "Rod and reel selection");
  font_draw_shadowed(214, 108, gfx_rgb(20, 20, 20), kWhite, 2, target, "Rod and reel selection");
  gfx_draw_button_face(190, 165, 450, 183, kWhite, kDark, kLight, target);
  gfx_draw_button_face(190, 215, 450, 233, kWhite, kDark, kLight, target);
  font_select("dos");
  font_draw_shadowed(208, 147, kBlack, kWhite, 1, target, "Rod");
  font_draw_shadowed(206, 197, kBlack, kWhite, 1, target, "Reel");
  gfx_draw_bevel(190, 144, 250, 162, kLight, kDark, target);
  gfx_draw_bevel(190, 194, 250, 212, kLight, kDark, target);
  gfx_draw_bevel(170, 165, 186, 183, kLight, kDark, target);
  gfx_draw_bevel(170, 215, 186, 233, kLight, kDark, target);
  gfx_draw_bevel(454, 165, 470, 183, kLight, kDark, target);
  gfx_draw_bevel(454, 215, 470, 233, kLight, kDark, target);
  screen_hline(152, 250, 488, kWhite, target);
  screen_hline(152, 251, 488, gfx_rgb(16, 16, 16), target);
  gfx_draw_bevel(290, 265, 350, 285, kLight, kDark, target);
  font_select("tm15");
  font_draw_shadowed(304, 268, kBlack, kWhite, 1, target, "Close");
  font_draw_shadowed(174, 167, kBlack, kWhite, 1, target, "<");
  font_draw_shadowed(174, 217, kBlack, kWhite, 1, target, "<");
  font_draw_shadowed(460, 167, kBlack, kWhite, 1, target, ">");
  font_draw_shadowed(460, 217, kBlack, kWhite, 1, target, ">");
  return saved;
}

void rod_run_selection_dialog() {
  while (true) {
    mouse_poll();
    // While the button is up the loop only idles. Its one exit is the Close button's return.
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    // The button boxes do not overlap, so a press at one position matches one button at most.
    if (mouse_inside_box(290, 265, 350, 285)) {
      press(290, 265, 350, 285);
      return;
    }
    if (mouse_inside_box(190, 144, 250, 162)) {
      press(190, 144, 250, 162);
      show_description(rod_files, rod_index);
    }
    if (mouse_inside_box(190, 194, 250, 212)) {
      press(190, 194, 250, 212);
      show_description(reel_files, reel_index);
    }
    if (mouse_inside_box(170, 165, 186, 183)) {
      press(170, 165, 186, 183);
      step(true, -1);
    }
    if (mouse_inside_box(170, 215, 186, 233)) {
      press(170, 215, 186, 233);
      step(false, -1);
    }
    if (mouse_inside_box(454, 165, 470, 183)) {
      press(454, 165, 470, 183);
      step(true, 1);
    }
    if (mouse_inside_box(454, 215, 470, 233)) {
      press(454, 215, 470, 233);
      step(false, 1);
    }
    // A press outside every button: wait for its release, so one press is one click.
    if (mouse_left_down) mouse_wait_release();
  }
}

void rod_open_selection_dialog() {
  // The busy cursor covers the file scans and lookups, and the arrow is back before the dialog is
  // drawn.
  cursor_set("busy");
  rod_scan_files();
  reel_scan_files();
  rod_find_current();
  reel_find_current();
  cursor_set("mscur1");
  // Held until put back, so a run stopped while the dialog waits still frees it.
  SavedArea saved(rod_draw_selection_dialog(DRAW_BACK));
  rod_draw_name(DRAW_BACK);
  reel_draw_name(DRAW_BACK);
  show_dialog_rows();
  rod_run_selection_dialog();
  // release hands the block to screen_restore_rect with RESTORE_FREE, after which SavedArea no
  // longer holds it.
  if (saved) screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  show_dialog_rows();
  rod_free_lists();
  rod_load_record();
  reel_load_record();
}

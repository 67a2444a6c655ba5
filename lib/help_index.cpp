// The help screen: every page title in a list, opened in the viewer on a click.
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/help_titles.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/scroll_bar.h"

namespace {

constexpr int kListX1 = 138, kListY1 = 151, kListX2 = 493, kListY2 = 339;
constexpr int kRows = 14;
constexpr int kRowHeight = 13;
constexpr uint16_t kTitleShade = 16912;
constexpr int kCloseX1 = 455, kCloseY1 = 345, kCloseX2 = 515, kCloseY2 = 365;

// The titles of the screen being shown (the scroll bar's callback reads them).
std::vector<HelpEntry> g_entries;

// Hover: a raised bevel round the row, its white turned to the track grey.
void draw_row_state(int row, bool highlighted) {
  const int y = 154 + kRowHeight * row;
  PointerHidden hidden;
  if (highlighted) {
    gfx_draw_bevel(140, y, 493, y + 14, GFX_LIGHT, GFX_DARK, DRAW_SCREEN);
    gfx_replace_colour(142, y + 2, 351, 12, GFX_WHITE, GFX_TRACK, DRAW_SCREEN);
  } else {
    gfx_draw_bevel(140, y, 493, y + 14, GFX_WHITE, GFX_WHITE, DRAW_SCREEN);
    gfx_replace_colour(142, y + 2, 351, 12, GFX_TRACK, GFX_WHITE, DRAW_SCREEN);
  }
}

bool inside_exclusive(int x1, int y1, int x2, int y2) {
  return x1 < mouse_x && mouse_x < x2 && y1 < mouse_y && mouse_y < y2;
}

}  // namespace

int help_row_at(int x, int y) {
  if (142 < x && x < kListX2 && 154 < y && y < 336) return (y - 154) / kRowHeight;
  return -1;
}

void help_draw_list(ScrollBar* bar) {
  gfx_fill_rect(kListX1, kListY1, kListX2, kListY2, GFX_WHITE, bar->target);
  font_select("hlv10");
  for (int row = 0; row < kRows; ++row) {
    size_t i = size_t(bar->position) + size_t(row);
    if (i >= g_entries.size()) break;
    font_draw_shadowed(144, 156 + kRowHeight * row, kTitleShade, 0, 2, bar->target, g_entries[i].title.c_str());
  }
}

void help_show_index() {
  mouse_hide();
  screen_grab_to_back_buffer();
  SavedArea saved(page_draw(0, 0, "gsn/helpidx.gsn", DRAW_BACK));
  if (!saved) {
    mouse_show();
    return;
  }
  cursor_set("busy");
  std::unique_ptr<ScrollBar> bar = scroll_new_vertical(497, kListY1, kListY2, 16, DRAW_BACK);
  bar->first_row = kListY1;
  bar->last_row = kListY2;
  bar->page_step = 4;
  bar->arrow_step = 1;
  bar->callback = help_draw_list;
  g_entries = help_scan_pages();
  bar->maximum = int16_t(help_scroll_maximum(int(g_entries.size())));
  help_draw_list(bar.get());
  cursor_set("mscur1");
  {
    // page_draw showed the pointer on the screen that the present now covers: hidden
    // first, it puts back what it covered and is drawn again over the index, so no
    // stale pixels stay saved under it.
    PointerHidden hidden;
    screen_present();
  }
  mouse_show();

  int hovered = -1;
  int last_x = -1, last_y = -1;
  while (true) {
    mouse_poll();
    if (mouse_x != last_x || mouse_y != last_y) {
      last_x = mouse_x;
      last_y = mouse_y;
      int row = help_row_at(mouse_x, mouse_y);
      if (row != hovered) {
        if (hovered >= 0) draw_row_state(hovered, false);
        if (row >= 0) draw_row_state(row, true);
        hovered = row;
      }
    }
    scroll_handle_mouse(bar.get());
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    if (inside_exclusive(kCloseX1, kCloseY1, kCloseX2, kCloseY2)) {
      mouse_button_press(kCloseX1, kCloseY1, kCloseX2, kCloseY2, GFX_LIGHT, GFX_DARK);
      break;
    }
    int row = help_row_at(mouse_x, mouse_y);
    size_t entry = size_t(bar->position) + size_t(row);
    if (row >= 0 && entry < g_entries.size()) {
      const int y = 154 + kRowHeight * row;
      mouse_button_press(140, y, 493, y + 14, GFX_LIGHT, GFX_DARK);
      std::string path = g_entries[entry].path;
      page_view(0, 0, path.c_str(), DRAW_SCREEN);
      last_x = last_y = -1;  // the viewer gave back the screen as it was, hover and all
    }
  }
  bar.reset();
  g_entries.clear();
  mouse_hide();
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  mouse_show();
}

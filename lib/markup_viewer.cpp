// The page viewer: a page with live links, followed until it is closed.
#include <array>
#include <cstring>
#include <string>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/saved_area.h"

namespace {

constexpr int kEscape = 27;

struct ViewedPage {
  std::array<PageLink, kPageMaxLinks> links;
  int link_count = 0;
  SavedArea saved;
};

// Draws the page with its links registered; false when it is missing.
bool draw_page(int x, int y, const std::string& path, DrawTarget target, ViewedPage& page) {
  FILE* file = host::open_file(path, "r");
  if (!file) return false;
  page_link_count = 0;
  page_saved_area = nullptr;
  mouse_hide();
  while (page_do_command(x, y, 1, file, target) != 2) {
  }
  page.link_count = page_link_count;
  std::copy(page_links, page_links + page_link_count, page.links.begin());
  page.saved.reset(page_saved_area);
  page_saved_area = nullptr;
  if (page.saved && target != DRAW_SCREEN) screen_present_rows(page.saved->y, page.saved->y + page.saved->height - 1);
  mouse_show();
  std::fclose(file);
  return true;
}

// The last link whose rectangle holds the pointer, edges included; -1 for none.
int hovered_link(const ViewedPage& page) {
  int hit = -1;
  for (int i = 0; i < page.link_count; ++i) {
    const PageLink& l = page.links[size_t(i)];
    if (mouse_x >= l.x1 && mouse_x <= l.x2 && mouse_y >= l.y1 && mouse_y <= l.y2) hit = i;
  }
  return hit;
}

void draw_link_bevel(const PageLink& l, bool sunken, DrawTarget target) {
  mouse_hide();
  uint16_t light = uint16_t(sunken ? l.dark : l.light), dark = uint16_t(sunken ? l.light : l.dark);
  gfx_draw_bevel(l.x1, l.y1, l.x2, l.y2, light, dark, target);
  if (target != DRAW_SCREEN) screen_present_rows(l.y1, l.y2);
  mouse_show();
}

// Runs the page's loop until a link is chosen or Esc is pressed; returns the choice.
std::string wait_for_choice(const ViewedPage& page, DrawTarget target) {
  const bool windows = lib::windows_edition();
  while (true) {
    mouse_poll();
    int hit = hovered_link(page);
    if (!windows) cursor_set(hit >= 0 ? "finger" : "mscur1");
    if (mouse_left_down && hit >= 0) {
      const PageLink& l = page.links[size_t(hit)];
      draw_link_bevel(l, true, target);
      mouse_wait_release();
      draw_link_bevel(l, false, target);
      return l.text;
    }
    if (windows) {
      // The window procedure's last key: Esc closes (and is taken, its character with
      // it, so it does not reach the screen under the page), others stay.
      if (kbd_take_key_code(kKeyEscape)) return "[CLOSE]";
      platform_idle();
    } else if (kbd_key_waiting()) {
      const KeyStroke key = kbd_read_stroke();
      if (!key.extended && key.code == kEscape) return "[CLOSE]";
    } else {
      platform_idle();
    }
  }
}

}  // namespace

int page_view(int x, int y, const char* path, DrawTarget target) {
  page_origin_x = 0;
  page_origin_y = 0;
  std::string current = path ? path : "";
  std::string previous;
  const bool windows = lib::windows_edition();
  while (true) {
    ViewedPage page;
    if (!draw_page(x, y, current, target, page)) return PAGE_VIEW_MISSING;
    std::string choice = wait_for_choice(page, target);
    cursor_set("mscur1");
    mouse_wait_release();
    if (!page.saved) return PAGE_VIEW_NO_CONTAINER;
    const int top = page.saved->y, bottom = page.saved->y + page.saved->height - 1;
    mouse_hide();
    screen_restore_rect(0, 0, page.saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, target);
    if (target != DRAW_SCREEN) screen_present_rows(top, bottom);
    mouse_show();
    if (host::iequals(choice, "[CLOSE]")) return PAGE_VIEW_CLOSED;
    if (!windows && host::iequals(choice, "[BACK]")) {
      current = previous;
    } else {
      previous = current;
      current = choice;
    }
  }
}

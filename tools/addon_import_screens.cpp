// The import's screens: the progress page, the record book's question and the notice
// of an archive that was refused.
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "tools/addon_import.h"
#include "tools/addon_seams.h"
#include "tools/panel_parts.h"

namespace {

// A page drawn on the back buffer and shown; put back when it goes.
struct ShownPage {
  SavedArea saved;
  explicit ShownPage(const char* page) : saved(page_draw(0, 0, page, DRAW_BACK)) {
    if (!saved) return;
    PointerHidden hidden;
    screen_present_rows(saved->y, saved->y + saved->height - 1);
  }
  ~ShownPage() {
    if (!saved) return;
    const int top = saved->y, bottom = saved->y + saved->height - 1;
    PointerHidden hidden;
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    screen_present_rows(top, bottom);
  }
  explicit operator bool() const { return bool(saved); }
};

// Waits for a click on one of the boxes (shown pressed); its number.
int wait_for(const advopt::Box* boxes, int count) {
  mouse_show();
  mouse_wait_release();
  while (true) {
    mouse_poll();
    if (mouse_left_down)
      for (int k = 0; k < count; ++k)
        if (advopt::pressed(boxes[k], mouse_x, mouse_y)) return k;
    platform_idle();
  }
}

// The reason, in as many lines as it takes within the notice's box (three at most).
void draw_reason(const std::string& why) {
  constexpr int kX1 = 136, kX2 = 504, kTop = 198, kLast = 230;
  font_select("hlv15");
  std::string line;
  int y = kTop;
  auto flush = [&] {
    if (!line.empty() && y <= kLast) font_draw_text(kX1, y, gfx_rgb(0, 0, 12), 1, DRAW_BACK, line.c_str());
    y += 16;
    line.clear();
  };
  size_t start = 0;
  while (start < why.size()) {
    size_t end = why.find(' ', start);
    if (end == std::string::npos) end = why.size();
    const std::string word = why.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && font_text_width(1, tried.c_str()) > kX2 - kX1) {
      flush();
      line = word;
    } else {
      line = tried;
    }
  }
  flush();
}

}  // namespace

int import_records_page() {
  cursor_set("mscur1");
  ShownPage page("gsn/irecord.gsn");
  if (!page) return 1;
  static constexpr advopt::Box kChoices[4] = {
      {193, 195, 446, 212}, {193, 215, 446, 232}, {193, 235, 446, 252}, {193, 255, 446, 272}};
  const int choice = wait_for(kChoices, 4) + 1;
  cursor_set("busy");
  return choice;
}

void import_run() {
  const char* path = addon_choose_file("Select an import file", "*.jar", false);
  import_last_status = -1;
  import_last_lines.clear();
  import_last_reason.clear();
  if (!path) return;
  const std::string chosen = path;
  std::string why;
  cursor_set("busy");
  {
    ShownPage progress("gsn/impprog.gsn");
    if (progress && addon_progress_shown) addon_progress_shown();
    import_last_status = import_archive(chosen.c_str(), why, &import_last_lines);
  }
  import_last_reason = why;
  cursor_set("mscur1");
  if (import_last_status == 1) return;
  ShownPage notice("gsn/impfail.gsn");
  if (!notice) return;
  draw_reason(why);
  {
    PointerHidden hidden;
    screen_present_rows(196, 246);
  }
  static constexpr advopt::Box kOk[1] = {{270, 249, 350, 267}};
  wait_for(kOk, 1);
}

/*
 * Runs the member information window. It has a wood background, the member's name, Close and Help
 * buttons, seven porthole tabs along the bottom, and the chosen tab's page drawn on a paper image.
 * draw_window builds everything once. A tab change repaints only the two captions involved and the
 * page, and each page draw presents the whole back buffer. The chosen tab is stored in
 * game_settings.ranking_view. On the tables tab, rank_chosen_table (1-based) selects the table
 * drawn, and clicking a table button changes it.
 */
#include "frontend/member_info_screen.h"

#include <cstring>
#include <string>

#include "frontend/member_info_parts.h"
#include "frontend/rank_tables.h"
#include "frontend/sheet_text.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

using sheet::Box;

constexpr Box kClose{580, 2, 639, 22}, kHelp{580, 30, 639, 50};
constexpr uint16_t kButtonLight = gfx_rgb(28, 28, 28), kButtonDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kYellow = gfx_rgb(31, 31, 0);

// Portholes are 91 pixels apart from x -2; tab 6 spans x 544 to 635.
Box porthole(int i) { return {91 * i - 2, 395, 91 * i + 89, 470}; }
// Table buttons are 25 pixels apart from y 121; button 0 spans y 121 to 139.
Box table_button(int j) { return {400, 121 + 25 * j, 550, 139 + 25 * j}; }

void present_whole() {
  PointerHidden hidden;
  screen_present();
}

void draw_button(const Box& b, int x, int y, const char* caption) {
  gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, kButtonLight, kButtonDark, DRAW_BACK);
  if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, "graphics/mbtex.pcx", DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(x, y, 0, gfx_rgb(16, 0, 0), 1, DRAW_BACK, caption);
}

void draw_window(int tab) {
  // The busy pointer is set here; rank_member_info_screen sets mscur1 afterwards.
  cursor_set("busy");
  img_tile(0, 0, 639, 480, "graphics/wood.pcx", DRAW_BACK);
  img_draw(10, 10, IMG_SKIP_TRANSPARENT, "graphics/compass.pcx", DRAW_BACK);
  for (int i = 0; i < kRankTabs; ++i) img_draw(91 * i - 2, 395, IMG_SKIP_TRANSPARENT, "graphics/porthole.pcx", DRAW_BACK);
  font_select("tm20");
  const MemberRecord& m = member_current();
  // Copied with strnlen from the fixed buffer and clipped to 575 - 289 = 286 pixels, so the name
  // ends before the buttons at x 580.
  const std::string name = sheet::clipped(std::string(m.name, strnlen(m.name, sizeof m.name)), 1, 575 - 289);
  font_draw_shadowed(70, 30, 0, gfx_rgb(8, 8, 8), 1, DRAW_BACK, "Member information for");
  // Dark copy first, then the light one two pixels right.
  font_draw_shadowed(72, 30, gfx_rgb(20, 20, 20), GFX_WHITE, 1, DRAW_BACK, "Member information for");
  font_draw_shadowed(287, 30, 0, gfx_rgb(8, 8, 8), 1, DRAW_BACK, name.c_str());
  font_draw_shadowed(289, 30, gfx_rgb(20, 20, 20), GFX_WHITE, 1, DRAW_BACK, name.c_str());
  draw_button(kClose, 594, 5, "Close");
  draw_button(kHelp, 596, 33, "Help");
  // Every caption is drawn yellow, then the current tab's is drawn again in white over it.
  for (int i = 0; i < kRankTabs; ++i) rank_draw_tab_caption(i, kYellow, DRAW_BACK);
  rank_draw_tab_caption(tab, GFX_WHITE, DRAW_BACK);
  rank_draw_info_page(tab, DRAW_BACK);
}

bool button_pressed(const Box& b, int x, int y) {
  if (!b.holds(x, y)) return false;
  mouse_button_press(b.x1, b.y1, b.x2, b.y2, kButtonLight, kButtonDark);
  return true;
}

void change_tab(int from, int to) {
  cursor_set("busy");
  rank_draw_tab_caption(from, kYellow, DRAW_BACK);
  game_settings.ranking_view = uint8_t(to);
  rank_draw_tab_caption(to, GFX_WHITE, DRAW_BACK);
  rank_draw_info_page(to, DRAW_BACK);
  cursor_set("mscur1");
}

}  // namespace

void rank_draw_tab_caption(int tab, uint16_t colour, DrawTarget target) {
  struct Caption {
    int x, y;
    const char* text;
  };
  // One-line captions have a null second entry, which the loop skips.
  static constexpr Caption kCaptions[kRankTabs][2] = {
      {{27, 430, "Practice"}, {0, 0, nullptr}},      {{123, 424, "Single"}, {116, 436, "Matches"}},
      {{203, 424, "Specimen"}, {206, 436, "Matches"}}, {{287, 424, "Tournament"}, {296, 436, "Matches"}},
      {{402, 424, "All"}, {386, 436, "Matches"}},    {{480, 430, "Levels"}, {0, 0, nullptr}},
      {{570, 430, "Tables"}, {0, 0, nullptr}}};
  // A tab outside 0 to 6 draws no caption.
  if (tab < 0 || tab >= kRankTabs) return;
  font_select("sys10b");
  for (const Caption& c : kCaptions[tab])
    if (c.text) font_draw_shadowed(c.x, c.y, 0, colour, 1, target, c.text);
}

void rank_draw_info_page(int tab, DrawTarget target) {
  // The paper always goes to the back buffer, whatever the target is.
  img_draw(70, 90, IMG_SKIP_TRANSPARENT, "graphics/page.pcx", DRAW_BACK);
  switch (tab) {
    case 4: rank_draw_all_matches_page(target); break;
    case 5: rank_draw_levels_page(target); break;
    case 6: rank_draw_tables_page(target); break;
    // Tabs 0 to 3 are the kind pages; any other value falls back to tab 0.
    default: rank_draw_kind_page(tab >= 0 && tab < 4 ? tab : 0, target); break;
  }
  // Every page draw presents the whole back buffer, so a tab or table change shows at once.
  present_whole();
}

void rank_member_info_screen() {
  // The stored tab is checked against the seven tabs before use.
  int tab = settings_checked_ranking_view(kRankTabs);
  draw_window(tab);
  cursor_set("mscur1");
  mouse_show();
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (button_pressed(kClose, x, y)) return;
    if (button_pressed(kHelp, x, y)) {
      // The help page is shown straight on the screen; when it returns, the loop goes on without
      // redrawing the window.
      page_view(0, 0, "gsn/infohlp.gsn", DRAW_SCREEN);
      continue;
    }
    bool handled = false;
    for (int i = 0; i < kRankTabs && !handled; ++i) {
      // The current tab's porthole is ignored.
      if (i == tab || !porthole(i).holds(x, y)) continue;
      change_tab(tab, i);
      tab = i;
      handled = true;
    }
    // Table buttons are tested only on the tables tab, and only when this click did not change the
    // tab.
    if (handled || tab != 6) continue;
    for (int j = 0; j < kRankTables; ++j) {
      // j is 0-based and rank_chosen_table is 1-based; clicking the table already chosen does
      // nothing.
      if (j + 1 == rank_chosen_table || !table_button(j).holds(x, y)) continue;
      mouse_button_press(400, 121 + 25 * j, 550, 139 + 25 * j, kButtonLight, kButtonDark);
      rank_chosen_table = int16_t(j + 1);
      rank_draw_info_page(6, DRAW_BACK);
      break;
    }
  }
}

// The match preparation panel's click handling: one pass over a left-button press,
// returning what the screen that runs the panel must do next.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/match_panel.h"
#include "world/match_panel_layout.h"
#include "world/peg_stats.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

using namespace match_panel;

void press(const Box& b) { mouse_button_press(b.x1, b.y1, b.x2, b.y2, GFX_LIGHT, GFX_DARK); }

void wait_left_click() {
  while (true) {
    mouse_poll();
    if (mouse_left_down) break;
    platform_idle();
  }
  // The press ends here, not on the screen the caller draws next.
  mouse_wait_release();
}

// The peg's picture full screen with the peg's and the venue's names; any left click
// goes back. Returns 2 whether or not the peg has a picture.
int show_peg_picture(const PanelChoice& c) {
  mouse_wait_release();
  std::string picture = venue_get_peg_key(c.peg, c.venue, "pic", "<None>");
  cursor_set("busy");
  if (img_load(picture.c_str())) {
    img_draw(0, 0, 0, picture.c_str(), DRAW_BACK);
    font_select("tm26");
    font_draw_shadowed(0, 0, 0, GFX_WHITE, 1, DRAW_BACK, venue_get_peg_key(c.peg, c.venue, "name", "Peg : no name").c_str());
    font_select("tm20");
    font_draw_shadowed(0, 30, 0, GFX_WHITE, 1, DRAW_BACK, venue_get_key(c.venue, "name", "Venue : no name").c_str());
    font_select("tm10");
    font_draw_shadowed(400, 465, 0, GFX_WHITE, 1, DRAW_BACK, "Click the left mouse button to continue");
    {
      PointerHidden hidden;
      screen_present();
    }
    cursor_set("mscur1");
    mouse_show();
    wait_left_click();
  }
  cursor_set("mscur1");
  return PANEL_REDRAW;
}

// A page named by a key; "<None>" (any case) shows nothing.
void show_page(const std::string& page) {
  if (!host::iequals(page, "<None>")) page_view(0, 0, page.c_str(), DRAW_SCREEN);
}

// The depth view works on the global water map: whoever runs the panel (a session's
// tackle screen) gets its own map back.
void show_depth(const PanelChoice& c) {
  std::vector<PegMapCell> kept(std::begin(peg_water_map), std::end(peg_water_map));
  pegmap_show_depth(c.venue, c.peg);
  std::memcpy(peg_water_map, kept.data(), sizeof peg_water_map);
}

void show_calculating() {
  PointerHidden hidden;
  gfx_draw_button_face(240, 210, 400, 230, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_SCREEN);
  font_select("sys10b");
  font_draw_aligned(240, 210, 400, 230, 1, 15, 0, DRAW_SCREEN, "Calculating - Please wait..");
}

// The peg's (1) or the venue's (2) statistics: counting a venue's maps takes a moment,
// so the box says so first, in both programs.
int show_statistics(int kind) {
  show_calculating();
  stats_show(kind);
  return PANEL_REDRAW;
}

const char* rules_page(int kind) {
  switch (kind) {
    case MATCH_PRACTICE: return "gsn/pracrule.gsn";
    case MATCH_SINGLE: return "gsn/singrule.gsn";
    default: return "gsn/specrule.gsn";
  }
}

int show_records(int view, const PanelChoice& c) {
  if (match_panel_record_book) match_panel_record_book(view, c.venue, c.peg);
  return PANEL_REDRAW;
}

int side_button_clicked(int i, const PanelChoice& c) {
  press(side_button(i));
  switch (i) {
    case 0: show_page(venue_get_peg_key(c.peg, c.venue, "Desc", "<None>")); return PANEL_HANDLED;
    case 1: show_depth(c); return PANEL_REDRAW;
    case 2: return show_records(2, c);
    case 3: return show_statistics(1);
    case 4: show_page(venue_get_key(c.venue, "desc", "<None>")); return PANEL_HANDLED;
    case 5:
      show_page(c.kind == MATCH_TOURNAMENT
                    ? venue_get_tournament_key(c.venue, game_settings.tournament_number, "desc", "<none>")
                    : std::string(rules_page(c.kind)));
      return PANEL_HANDLED;
    case 6: return show_records(1, c);
    default: return show_statistics(2);
  }
}

// A value box redrawn in place after an arrow changed it.
int redraw_box(const Box& box, void (*draw)(const PanelChoice&, DrawTarget)) {
  fill_box(box, DRAW_BACK);
  draw(panel_current_choice(), DRAW_BACK);
  PointerHidden hidden;
  screen_present_rows(box.y1, box.y2);
  return PANEL_HANDLED;
}

int venue_changed(int kind) {
  if (kind == MATCH_PRACTICE) game_settings.match_peg[kind] = 1;
  else game_settings.conditions_drawn[kind] = 0;  // the next match of this kind is drawn afresh
  return PANEL_REDRAW;
}

int arrow_clicked(const PanelChoice& c) {
  GameSettings& g = game_settings;
  const int k = c.kind, x = mouse_x, y = mouse_y;
  if (kVenueNext.holds(x, y)) {
    press(kVenueNext);
    if (c.venue >= venue_count() - 1) return PANEL_NOTHING;
    g.match_venue[k] = int16_t(c.venue + 1);
    return venue_changed(k);
  }
  if (kVenueBack.holds(x, y)) {
    press(kVenueBack);
    if (c.venue <= 0) return PANEL_NOTHING;
    g.match_venue[k] = int16_t(c.venue - 1);
    return venue_changed(k);
  }
  if (k == MATCH_PRACTICE && kPegNext.holds(x, y)) {
    press(kPegNext);
    if (c.peg >= venue_peg_count(c.venue)) return PANEL_NOTHING;
    g.match_peg[k] = int16_t(c.peg + 1);
    return PANEL_REDRAW;
  }
  if (k == MATCH_PRACTICE && kPegBack.holds(x, y)) {
    press(kPegBack);
    if (c.peg <= 1) return PANEL_NOTHING;
    g.match_peg[k] = int16_t(c.peg - 1);
    return PANEL_REDRAW;
  }
  const bool next_month = kMonthNext.holds(x, y);
  if (next_month || kMonthBack.holds(x, y)) {
    press(next_month ? kMonthNext : kMonthBack);
    g.match_month[k] = int16_t(next_month ? c.month % 12 + 1 : (c.month + 10) % 12 + 1);
    return redraw_box(kMonthBox, draw_month);
  }
  const bool next_hour = kTimeNext.holds(x, y);
  if (next_hour || kTimeBack.holds(x, y)) {
    press(next_hour ? kTimeNext : kTimeBack);
    g.match_start_hour[k] = int16_t(next_hour ? (c.hour + 1) % 24 : (c.hour + 23) % 24);
    return redraw_box(kTimeBox, draw_hour);
  }
  const bool timed = k == MATCH_SINGLE || k == MATCH_SPECIMEN;
  const bool longer = kDurationNext.holds(x, y);
  if (timed && (longer || kDurationBack.holds(x, y))) {
    press(longer ? kDurationNext : kDurationBack);
    g.match_duration[k] = int16_t(longer ? std::min(c.duration + 10, std::max(c.duration, 180))
                                         : std::max(c.duration - 10, std::min(c.duration, 10)));
    return redraw_box(kDurationBox, draw_duration);
  }
  return PANEL_NOTHING;
}

}  // namespace

void (*match_panel_record_book)(int view, int venue, int peg) = nullptr;

int venue_run_match_screen(int form) {
  if (!mouse_left_down) return PANEL_NOTHING;
  const PanelChoice c = panel_current_choice();
  const int x = mouse_x, y = mouse_y;
  if (form == PANEL_PRE_SESSION) {
    for (int i = 0; i < 5; ++i) {
      const Box b = bottom_button(i);
      if (!b.holds(x, y)) continue;
      if (i == 3 && c.kind == MATCH_PRACTICE) return PANEL_HANDLED;  // no draw in free practice
      press(b);
      return PANEL_CANCEL + i;
    }
  } else if (const Box close = lib::windows_edition() ? kWindowsCloseBox : kCloseBox; close.holds(x, y)) {
    press(close);
    return PANEL_CLOSE;
  }
  if (kPegPicture.holds(x, y)) return show_peg_picture(c);
  for (int i = 0; i < 8; ++i)
    if (side_button(i).holds(x, y)) return side_button_clicked(i, c);
  if (form == PANEL_MATCH_SETTINGS && c.kind != MATCH_TOURNAMENT) return arrow_clicked(c);
  return PANEL_NOTHING;
}

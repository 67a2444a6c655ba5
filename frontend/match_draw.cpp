/*
 * Draws the match draw sheet and runs the clicks of its peg list. The sheet is a heading with the
 * match kind, venue, time and rules, over a panel that lists ten pegs a page, each with its name
 * and fisherman. matchdraw_show and winadd_show_draw_sheet set the page to 0, draw the whole sheet
 * into the back buffer, present it, and with run_loop 1 enter matchdraw_peg_list_loop. The loop
 * polls the mouse, redraws only the list when the network sets net_link_redraw, and pages with the
 * < and > buttons. matchdraw_page and matchdraw_peg_count are shared by drawing and paging; the
 * count is refreshed each time the list is drawn.
 */
#include "frontend/match_draw.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frontend/sheet_text.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "net/net_link.h"
#include "session/session_state.h"
#include "world/angler.h"
#include "world/match_panel.h"
#include "world/species.h"
#include "world/venue.h"

// Zero-based page of the list; page p shows pegs 10*p+1 to 10*p+10.
int16_t matchdraw_page = 0;
// Written by matchdraw_draw_peg_list, so has_next_page always tests the count from the last list
// drawn.
int16_t matchdraw_peg_count = 0;

namespace {

using sheet::Box;

constexpr const char* kBackdrop = "graphics/draw.pcx";
constexpr int kPegsPerPage = 10;
// All four buttons sit on the row from y 350 to 370 below the list. The list drawing and the
// loop's sheet::pressed tests use the same boxes, so moving a box moves both its picture and its
// hit area.
constexpr Box kClose{290, 350, 350, 370}, kMultiPlayer{110, 350, 200, 370}, kNext{510, 350, 530, 370},
    kBack{480, 350, 500, 370};
// A cell reaches a row lower than its hits (y 140 to 157): ssf13's letters, descenders
// and all, then keep 2 pixels from its frame above and below.
constexpr Box kPegCell{110, 140, 350, 158}, kAnglerCell{360, 140, 530, 158};
// The names are written dark on the white marble, each over a white edge.
constexpr uint16_t kPlayerBlue = gfx_rgb(0, 0, 24), kNetworkGreen = gfx_rgb(0, 16, 0), kComputerInk = 0;

// Clears the whole 640x480 back buffer to colour 0 and adds the backdrop picture only when
// menu_pictures is 1. It then writes the heading lines at y 8, 32 and, for specimen and tournament
// matches, 56, followed by the rules low on the sheet.
void draw_heading() {
  const PanelChoice c = panel_current_choice();
  const GameSettings& g = game_settings;
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  if (g.menu_pictures == 1) img_draw(0, 0, IMG_DROP_AFTER, kBackdrop, DRAW_BACK);
  font_select("tm20");
  sheet::draw_centred(8, std::string("Draw for ") + sheet::kind_text(c.kind) + " at " + sheet::venue_name(c.venue));
  sheet::draw_centred(32, sheet::when_line(c.month, c.hour, c.duration));
  if (c.kind == MATCH_SPECIMEN) {
    // The stored species index is first checked against the catalogue's size. If no record comes
    // back, the reminder ends with an empty name.
    const SpeciesRecord* s =
        species_at_index(species_catalogue, settings_checked_specimen_species(species_count(species_catalogue)));
    sheet::draw_centred(56, "Competitors are reminded they are fishing for " + (s ? s->NAME : std::string()),
                        0, gfx_rgb(16, 0, 0), gfx_rgb(24, 0, 0), gfx_rgb(31, 0, 0));
  } else if (c.kind == MATCH_TOURNAMENT) {
    sheet::draw_centred(56, venue_get_tournament_key(c.venue, g.tournament_number, "Name", ""), 0,
                        gfx_rgb(8, 8, 8), gfx_rgb(20, 20, 20), gfx_rgb(31, 31, 0));
  }
  // A tournament shows its own rule lines from y 390, 20 pixels apart. Every other kind shows the
  // two fixed open-match lines.
  if (c.kind == MATCH_TOURNAMENT) {
    sheet::draw_rule_lines(c.venue, g.tournament_number, 390, 20);
  } else {
    font_select("tm15");
    sheet::draw_centred(410, "This match is open to all anglers, with the winner being the");
    sheet::draw_centred(430, "fisherman with the highest total catch weight at the end of the match");
  }
}

// Who fishes a peg, and the colour both of its cells are written in.
struct Fisherman {
  std::string name;
  uint16_t colour;
};

// The player's own chosen peg is tested first, so the player is shown even if a competitor in the
// list has the same peg. Otherwise the first entry in this kind's competitor list with that peg
// wins, human in green and computer in black. Names are copied with strnlen, so a name that fills
// its buffer without a terminator stays within bounds. A peg nobody holds reads "Unknown angler".
Fisherman fisherman_of(int peg, const PanelChoice& c) {
  if (peg == c.peg) return {member_current().name, kPlayerBlue};
  for (const PegAnglerState* a = game_settings.competitor_lists[c.kind]; a; a = a->next)
    if (a->peg == peg) return {std::string(a->name, strnlen(a->name, sizeof a->name)), a->human ? kNetworkGreen : kComputerInk};
  return {"Unknown angler", kComputerInk};
}

// A cell of the list: marble framed sunken (top and left black, bottom and right
// white), its text from 4 pixels in, ending 2 pixels inside the frame.
void draw_cell(const Box& b, int text_x, const std::string& text, uint16_t colour) {
  // Marble first, then the black frame, then white over the frame's bottom and right edges to give
  // the sunken look. Each step overwrites the one before, so the order matters.
  img_tile(b.x1, b.y1, b.x2, b.y2 + 1, "graphics/mbtex.pcx", DRAW_BACK);
  gfx_draw_rect(b.x1, b.y1, b.x2, b.y2, 0, DRAW_BACK);
  screen_hline(b.x1 + 1, b.y2, b.x2 - 1, GFX_WHITE, DRAW_BACK);
  screen_vline(b.x2, b.y1 + 1, b.y2, GFX_WHITE, DRAW_BACK);
  // Text starts 3 pixels below the cell's top and is cut at the frame's right edge x2.
  sheet::draw_cell_text(text_x, b.y1 + 3, b.x2, GFX_WHITE, colour, text);
}

void draw_sheet() {
  draw_heading();
  matchdraw_draw_peg_list();
}

// Presents only rows 100 to 380 (the panel), leaving the heading on screen as it was.
void present_list() {
  PointerHidden hidden;
  screen_present_rows(100, 380);
}

void show_sheet() {
  {
    PointerHidden hidden;
    screen_present();
  }
}

// Whether the page after the current one has a peg.
bool has_next_page() { return kPegsPerPage * (matchdraw_page + 1) + 1 <= matchdraw_peg_count; }

}  // namespace

// Redraws the panel, its buttons and column titles every time, then rereads the venue's peg count
// before choosing the rows.
void matchdraw_draw_peg_list() {
  sheet::draw_panel(100, 100, 540, 380);
  constexpr const char* kWood = "graphics/wood.pcx";
  sheet::draw_button(kClose, kWood, 303, 353, "Close");
  sheet::draw_button(kMultiPlayer, kWood, 114, 353, "Multi-player");
  sheet::draw_button(kNext, kWood, 517, 353, ">");
  sheet::draw_button(kBack, kWood, 487, 353, "<");
  font_draw_shadowed(110, 120, 0, gfx_rgb(0, 0, 16), 2, DRAW_BACK, "Peg name");
  font_draw_shadowed(360, 120, 0, gfx_rgb(0, 0, 16), 2, DRAW_BACK, "Fisherman");

  const PanelChoice c = panel_current_choice();
  matchdraw_peg_count = int16_t(venue_peg_count(c.venue));
  font_select("ssf13");
  // Example: 23 pegs on page 2 gives first 21 and last min(30, 23) = 23, so three rows. A page
  // past the count draws no rows.
  const int first = kPegsPerPage * matchdraw_page + 1;
  const int last = std::min(first + kPegsPerPage - 1, int(matchdraw_peg_count));
  for (int peg = first; peg <= last; ++peg) {
    // Rows are 20 pixels apart, so the tenth row's cells span y 320 to 338, clear of the buttons
    // at 350.
    const int dy = 20 * (peg - first);
    const Fisherman f = fisherman_of(peg, c);
    const std::string name = venue_get_peg_key(peg, c.venue, "Name", "No peg name");
    // Both cells use the fisherman's colour, so the peg name also shows whether the player, a
    // network angler or the computer fishes it.
    draw_cell({kPegCell.x1, kPegCell.y1 + dy, kPegCell.x2, kPegCell.y2 + dy}, 114, name, f.colour);
    draw_cell({kAnglerCell.x1, kAnglerCell.y1 + dy, kAnglerCell.x2, kAnglerCell.y2 + dy}, 366, f.name, f.colour);
  }
}

void matchdraw_peg_list_loop() {
  // Read once per loop. In the Windows edition, paging redraws the whole sheet, and Multi-player
  // does nothing after its press.
  const bool windows = lib::windows_edition();
  auto redraw_after_paging = [windows] {
    if (windows) {
      // The Windows sheet is drawn whole again, under the busy pointer.
      cursor_set("busy");
      draw_sheet();
      show_sheet();
      cursor_set("mscur1");
    } else {
      matchdraw_draw_peg_list();
      present_list();
    }
  };
  while (true) {
    session_state.in_session = 0;
    net_role_changed = 0;
    mouse_poll();
    // A network redraw repaints and presents only the list, then clears the flag.
    if (net_link_redraw) {
      matchdraw_draw_peg_list();
      present_list();
      net_link_redraw = 0;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    // Close is the only way out of the loop.
    if (sheet::pressed(kClose, x, y)) return;
    if (sheet::pressed(kMultiPlayer, x, y)) {
      if (!windows) net_open();
    } else if (sheet::pressed(kNext, x, y)) {
      // Paging past the last page or before page 0 is ignored without any redraw.
      if (!has_next_page()) continue;
      ++matchdraw_page;
      redraw_after_paging();
    } else if (sheet::pressed(kBack, x, y)) {
      if (matchdraw_page <= 0) continue;
      --matchdraw_page;
      redraw_after_paging();
    } else {
      // A click outside every button just idles.
      platform_idle();
    }
  }
}

// The loop runs only when run_loop is exactly 1; any other value only draws and shows the sheet.
void matchdraw_show(int run_loop) {
  matchdraw_page = 0;
  draw_sheet();
  show_sheet();
  if (run_loop == 1) matchdraw_peg_list_loop();
}

// Same as matchdraw_show, but the drawing happens under the busy pointer, and mscur1 is set back
// before the loop.
void winadd_show_draw_sheet(int run_loop) {
  cursor_set("busy");
  matchdraw_page = 0;
  draw_sheet();
  show_sheet();
  cursor_set("mscur1");
  if (run_loop == 1) matchdraw_peg_list_loop();
}

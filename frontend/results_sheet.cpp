// The match's results: ranked, credited and kept after the session, then the table of
// every peg with its angler's catch card a click away.
#include "frontend/results_sheet.h"

#include <cstring>

#include "frontend/results_parts.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "session/session_state.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weight_text.h"

// Both pages are zero-based: table_pass and the history browser turn results_page, the catch card
// turns results_angler_page, and each opening resets its own to 0.
int16_t results_page = 0;
int16_t results_angler_page = 0;

namespace {

using namespace results_parts;

constexpr const char* kBackdrop = "graphics/draw.pcx";

// player_peg and field give the player's peg and the head of the competitor list for the checked
// match kind.
int kind() { return settings_checked_match_kind(); }
int player_peg() { return game_settings.match_peg[kind()]; }
PegAnglerState* field() { return game_settings.competitor_lists[kind()]; }

// The player's figures as the session has them now.
PlayerFigures session_figures() {
  const SessionState& s = session_state;
  PlayerFigures p;
  p.peg = player_peg();
  p.match_weight = s.session_catch_weight;
  p.match_fish = s.session_fish_count;
  p.biggest_fish = tackle_selection.session_biggest_fish;
  p.total_fish = s.session_landed_count;
  p.total_weight = s.session_landed_weight;
  return p;
}

// The first competitor whose peg matches, or null when nobody fishes that peg.
const PegAnglerState* competitor_on(int peg) {
  for (const PegAnglerState* c = field(); c; c = c->next)
    if (c->peg == peg) return c;
  return nullptr;
}

// The name may fill its array without a terminator, so its length is bounded by the array size.
std::string name_of(const PegAnglerState& c) { return std::string(c.name, strnlen(c.name, sizeof c.name)); }

// The mode sets the sort order as well as the fourth column's title and figure.
int judging_mode() { return results_judging_mode(kind(), tournament_rules.judging_type); }

// A node's row with its figures read live: the player's from the session's totals, a
// competitor's from its record (the network may have brought it up to date).
Row live_row(const MatchResult& node, int mode) {
  Row row;
  row.peg = node.peg;
  // Peg 0 marks a node with no peg: grey, with only "Peg not used" drawn.
  if (node.peg == 0) {
    row.colour = kUnusedGrey;
    return row;
  }
  // The node is copied, so live figures replace its stored ones without touching results_list;
  // place and other fields stay as ranked.
  MatchResult now = node;
  if (node.peg == player_peg()) {
    const PlayerFigures p = session_figures();
    now.match_weight = p.match_weight;
    now.match_fish = p.match_fish;
    now.biggest_fish = p.biggest_fish;
    row.angler = member_current().name;
    // Olive when the ranking gave the player no place (kNoPlace), yellow otherwise.
    row.colour = node.place == kNoPlace ? kPlayerOlive : kPlayerYellow;
  } else if (const PegAnglerState* c = competitor_on(node.peg)) {
    now.match_weight = c->match_weight;
    now.match_fish = c->match_fish;
    now.biggest_fish = c->best_fish;
    row.angler = name_of(*c);
    // Cyan for a human competitor, white for one with a fish, grey for one without.
    row.colour = c->human ? kNetworkCyan : c->fish_count > 0 ? kCaughtWhite : kNoneGrey;
  } else {
    // A peg with neither player nor competitor is grey but keeps the stored node's figures.
    row.colour = kUnusedGrey;
  }
  row.fourth = results_fourth_value(mode, now);
  row.fish = now.match_fish;
  return row;
}

void present_whole() {
  PointerHidden hidden;
  screen_present();
}

// The list, whatever way the sheet is left (a closed window included).
struct ResultsListHeld {
  ~ResultsListHeld() { results_free_list(); }
};

}  // namespace

namespace results_parts {

// The fourth column's title comes from the mode, matching the figure that live_row and history_row
// put into row.fourth.
void draw_table_frame(int mode) {
  sheet::draw_panel(10, 100, 630, 380);
  constexpr const char* kMetal = "graphics/mercury.ovg";
  sheet::draw_button(kClose, kMetal, 303, 353, "Close");
  sheet::draw_button(kBack, kMetal, 487, 353, "<");
  sheet::draw_button(kNext, kMetal, 517, 353, ">");
  const uint16_t blue = gfx_rgb(0, 0, 16);
  font_select("tm15");
  font_draw_shadowed(30, 120, 0, blue, 2, DRAW_BACK, "Peg name");
  font_draw_shadowed(280, 120, 0, blue, 2, DRAW_BACK, "Fisherman");
  font_draw_shadowed(440, 120, 0, blue, 2, DRAW_BACK, results_fourth_title(mode));
  font_draw_shadowed(550, 120, 0, blue, 2, DRAW_BACK, "Fish");
}

void draw_row(int r, int venue, const Row& row) {
  struct Cell {
    int x1, x2;
  };
  // The cells hold peg name, fisherman, the mode's figure and fish, left to right.
  static constexpr Cell kCells[4] = {{30, 270}, {280, 430}, {440, 540}, {550, 600}};
  // A cell reaches a row lower than its hits: ssf13's letters, descenders and all, then
  // keep 2 pixels from its frame above and below.
  const int top = kRowTop + kRowStep * r, bottom = top + kRowHeight + 1;
  std::string texts[4];
  // A peg of 0 or less shows "Peg not used" without reading the venue.
  texts[0] = row.peg > 0 ? venue_get_peg_key(row.peg, venue, "Name", "Peg not used") : "Peg not used";
  // The other three cells are filled for a real peg or a named angler; otherwise they stay blank.
  if (row.peg > 0 || !row.angler.empty()) {
    texts[1] = row.angler;
    texts[2] = session_format_weight(row.fourth);
    texts[3] = std::to_string(row.fish);
  }
  font_select("ssf13");
  for (int i = 0; i < 4; ++i) {
    const Cell& c = kCells[i];
    // Each cell is retiled one pixel below its frame, so row 0 is covered from 140 to 159, up to
    // row 1's top at 160, before its frame and text are drawn.
    img_tile(c.x1, top, c.x2, bottom + 1, "graphics/ocean.pcx", DRAW_BACK);
    gfx_draw_rect(c.x1, top, c.x2, bottom, GFX_WHITE, DRAW_BACK);
    if (texts[i].empty()) continue;
    sheet::draw_cell_text(c.x1 + 4, top + 3, c.x2, 0, row.colour, texts[i]);
  }
}

// One press: Close returns true at once; Next and Back turn only within the list; a press in the
// Fisherman band on a filled row calls clicked with its row on the page.
bool table_pass(int rows, const std::function<void(int)>& clicked, const std::function<void()>& draw) {
  if (!mouse_left_down) return false;
  const int x = mouse_x, y = mouse_y;
  if (sheet::pressed(kClose, x, y)) return true;
  bool turned = false;
  if (sheet::pressed(kNext, x, y)) {
    // With 25 rows, page 1 turns to 2 because 10 + 10 < 25, and page 2 stays because 30 < 25
    // fails.
    if (kResultsRowsPerPage * results_page + kResultsRowsPerPage < rows) {
      ++results_page;
      turned = true;
    }
  } else if (sheet::pressed(kBack, x, y)) {
    if (results_page > 0) {
      --results_page;
      turned = true;
    }
  } else if (x > kFishermanLeft && x < kFishermanRight) {
    for (int r = 0; r < kResultsRowsPerPage; ++r) {
      const int top = kRowTop + kRowStep * r;
      // Row 0 answers y 141 to 156; rows past the list's end ignore clicks.
      if (y > top && y < top + kRowHeight && kResultsRowsPerPage * results_page + r < rows) {
        clicked(r);
        break;
      }
    }
  }
  // A turn redraws the table and presents only the panel's rows; any other press waits for its
  // release, so one hold acts once.
  if (turned) {
    draw();
    PointerHidden hidden;
    screen_present_rows(100, 380);
  } else {
    mouse_wait_release();
  }
  return false;
}

void table_loop(int rows, const std::function<void(int)>& clicked, const std::function<void()>& draw) {
  while (true) {
    mouse_poll();
    if (table_pass(rows, clicked, draw)) return;
    // The loop idles only when no button is down after a pass.
    if (!mouse_left_down) platform_idle();
  }
}

}  // namespace results_parts

// The back buffer is cleared first, and the backdrop is drawn only when menu pictures are on; the
// third line at y 56 names the specimen species or the tournament.
void results_draw_header(const ResultsMatch& m) {
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  if (game_settings.menu_pictures == 1) img_draw(0, 0, IMG_DROP_AFTER, kBackdrop, DRAW_BACK);
  font_select("tm20");
  sheet::draw_centred(8, std::string("Results for ") + sheet::kind_text(m.kind) + " at " + sheet::venue_name(m.venue));
  sheet::draw_centred(32, sheet::when_line(m.month, m.hour, m.duration));
  if (m.kind == MATCH_SPECIMEN) {
    sheet::draw_centred(56, "Competitors fished for " + m.species_name, 0, gfx_rgb(16, 0, 0), gfx_rgb(24, 0, 0),
                        gfx_rgb(31, 0, 0));
  } else if (m.kind == MATCH_TOURNAMENT) {
    sheet::draw_centred(56, venue_get_tournament_key(m.venue, m.tournament, "Name", ""), 0, gfx_rgb(8, 8, 8),
                        gfx_rgb(20, 20, 20), gfx_rgb(31, 31, 0));
    sheet::draw_rule_lines(m.venue, m.tournament, 390, 20);
    // Tournaments show their rule lines and return, so only the other kinds get the open-match
    // lines at 410 and 430.
    return;
  }
  font_select("tm15");
  sheet::draw_centred(410, "This match was open to all anglers, with the winner being the");
  sheet::draw_centred(430, "fisherman with the highest total catch weight at the end of the match");
}

ResultsMatch results_current_match() {
  const GameSettings& g = game_settings;
  ResultsMatch m;
  m.kind = kind();
  m.venue = g.match_venue[m.kind];
  m.tournament = g.tournament_number;
  m.month = g.match_month[m.kind];
  m.hour = g.match_start_hour[m.kind];
  m.duration = g.match_duration[m.kind];
  // The specimen species index is checked against the catalogue's count; a species not found
  // leaves the name empty.
  const SpeciesRecord* s =
      species_at_index(species_catalogue, settings_checked_specimen_species(species_count(species_catalogue)));
  m.species_name = s ? s->NAME : std::string();
  return m;
}

// Rows for which results_node_at gives no node are left undrawn, so a last page can be short.
void results_draw_table() {
  const int mode = judging_mode();
  draw_table_frame(mode);
  const int venue = game_settings.match_venue[kind()];
  const int first = kResultsRowsPerPage * results_page;
  for (int r = 0; r < kResultsRowsPerPage; ++r)
    if (const MatchResult* node = results_node_at(first + r)) draw_row(r, venue, live_row(*node, mode));
}

void results_table_loop() {
  const auto open_card = [](int r) {
    const MatchResult* node = results_node_at(kResultsRowsPerPage * results_page + r);
    // A click on a missing node or a peg-0 row does nothing.
    if (!node || node->peg == 0) return;
    // The card works from its own copy of the row, and its catch pages start again at 0.
    const MatchResult row = *node;
    results_angler_page = 0;
    // The card's area is saved from the back buffer and restored afterwards, so the table
    // reappears under it without a redraw; only those rows are then presented.
    SavedArea saved(screen_save_rect(69, 89, 581, 391, DRAW_BACK));
    results_show_angler(row);
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    PointerHidden hidden;
    screen_present_rows(89, 391);
  };
  table_loop(int(results_list.size()), open_card, results_draw_table);
}

// The steps run in order: build the list from the venue's peg count, the player's figures and the
// field; sort by the mode; credit the place; save the history; then draw, all under the busy
// pointer.
void results_show_match() {
  // Declared first, so results_free_list runs after the table loop returns and on any other way
  // out.
  const ResultsListHeld held;
  cursor_set("busy");
  results_page = 0;
  const int k = kind();
  const PlayerFigures player = session_figures();
  results_build_list(venue_peg_count(game_settings.match_venue[k]), player, field());
  results_sort(judging_mode());
  // Whether the session was quit early goes to the crediting as a flag.
  results_credit_place(k, player.peg, session_quit_early != 0);
  results_save_history(member_current().name, player.peg, field());
  results_draw_header(results_current_match());
  results_draw_table();
  present_whole();
  cursor_set("mscur1");
  mouse_show();
  results_table_loop();
}

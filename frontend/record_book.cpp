// The record book: a ledger of the species in catalogue order, 25 to a page, with the
// record of each species in the view's file.
#include "frontend/record_book.h"

#include <string>

#include "frontend/record_book_parts.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weight_text.h"

// record_list is freed and reloaded at every drawing, and nulled by records_show_book on leaving.
// record_book_first moves only in steps of kBookRows.
RecordBookEntry* record_list = nullptr;
int16_t record_book_first = 0;
int record_book_view = BOOK_ALL_TIME, record_book_index = 0, record_book_peg = 0;

namespace {

using record_book::Box;

// Row r spans kRowTop + 16r to 16 pixels below it, so the 25 rows end at y 440, above the buttons
// at 450. For example, row 3 starts at 88.
constexpr int kRowTop = 40, kRowHeight = 16;
constexpr Box kHelp{10, 450, 60, 470}, kClose{270, 450, 350, 470}, kEarlier{580, 450, 600, 470},
    kLater{610, 450, 630, 470};
constexpr uint16_t kInk = 0, kRuleLight = gfx_rgb(16, 16, 0), kRuleDark = gfx_rgb(8, 8, 0);
constexpr uint16_t kGreen = gfx_rgb(0, 24, 0), kRed = gfx_rgb(24, 0, 0), kButtonFace = gfx_rgb(4, 4, 5);
// Named because records_show_book frees this cached picture when the book closes.
const char* const kBookPicture = "graphics/book.pcx";

struct ColumnTitle {
  int x;
  const char* text;
};

// Clears the back buffer to colour 0, then shows the ledger picture when menu pictures are set to
// 1, and otherwise tiles the texture.
void draw_background() {
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  if (game_settings.menu_pictures == 1) img_draw(0, 0, 0, kBookPicture, DRAW_BACK);
  else img_tile(0, 0, 639, 480, "graphics/mbtex.pcx", DRAW_BACK);
}

void draw_titles() {
  font_select("tm15");
  // Each text is drawn twice: first in black one pixel right and down, then in blue, which gives
  // it a shadow. In the venue view, the venue's name follows at x 160.
  const std::string title = records_book_title(record_book_view, record_book_index, record_book_peg);
  const uint16_t blue = gfx_rgb(0, 0, 16);
  font_draw_text(21, 8, 0, 1, DRAW_BACK, title.c_str());
  font_draw_text(20, 7, blue, 1, DRAW_BACK, title.c_str());
  if (record_book_view == BOOK_VENUE) {
    const std::string name = venue_get_key(record_book_index, "name", "'This venue'");
    font_draw_text(161, 8, 0, 1, DRAW_BACK, name.c_str());
    font_draw_text(160, 7, blue, 1, DRAW_BACK, name.c_str());
  }
  static const ColumnTitle kCommon[] = {{30, "Fish species"}, {175, "Caught"}, {237, "Record"}};
  for (const ColumnTitle& t : kCommon) font_draw_text(t.x, 24, kInk, 1, DRAW_BACK, t.text);
  // Indexed by view - 1 and kept in step with draw_entry's switch. The peg view has only an Angler
  // column; its null text is skipped.
  static const ColumnTitle kByView[4][2] = {
      {{293, "Peg caught on"}, {448, "Angler"}},
      {{293, "Angler"}, {0, nullptr}},
      {{293, "Venue caught"}, {448, "Peg"}},
      {{293, "Venue"}, {448, "Angler"}},
  };
  // Any other view gets only the three common headings, and the table is never indexed out of
  // range.
  if (record_book_view < 1 || record_book_view > 4) return;
  for (const ColumnTitle& t : kByView[record_book_view - 1])
    if (t.text) font_draw_text(t.x, 24, kInk, 1, DRAW_BACK, t.text);
}

// Centres on x by half the text's width. For example, a 30-pixel text at x 200 starts at 185.
void draw_centred(int x, int y, const char* text) {
  font_draw_text(x - font_text_width(1, text) / 2, y, kInk, 1, DRAW_BACK, text);
}

// The columns of one species: its record, or "None" and "N/A".
void draw_entry(int y, const RecordBookEntry* e) {
  font_select("tm10");
  const int view = record_book_view;
  // With no record, the count column says "None" and the rest say "N/A". The fourth column is left
  // empty in the peg view, which has no heading for it.
  if (!e) {
    draw_centred(200, y, "None");
    font_draw_text(235, y, kInk, 1, DRAW_BACK, "N/A");
    font_draw_text(296, y, kInk, 1, DRAW_BACK, "N/A");
    if (view != BOOK_PEG) font_draw_text(451, y, kInk, 1, DRAW_BACK, "N/A");
    return;
  }
  draw_centred(200, y, std::to_string(e->number_caught).c_str());
  font_draw_text(235, y, kInk, 1, DRAW_BACK, records_weight_columns_text(e->record_weight));
  std::string third, fourth;
  // The third and fourth columns match kByView. The default case serves the all-time view and any
  // unknown view.
  switch (view) {
    case BOOK_VENUE: third = records_peg_text(*e), fourth = e->angler_name; break;
    case BOOK_PEG: third = e->angler_name; break;
    case BOOK_MEMBER: third = records_venue_text(*e), fourth = records_peg_text(*e); break;
    default: third = records_venue_text(*e), fourth = e->angler_name; break;
  }
  font_draw_text(296, y, kInk, 1, DRAW_BACK, third.c_str());
  if (view != BOOK_PEG) font_draw_text(451, y, kInk, 1, DRAW_BACK, fourth.c_str());
}

void draw_rows() {
  // Stops after 25 rows or at the end of the catalogue list, so the last page may be short.
  SpeciesRecord* s = species_at_index(species_catalogue, record_book_first);
  for (int r = 0; r < kBookRows && s; ++r, s = s->next) {
    const int y = kRowTop + kRowHeight * r;
    // A light rule on each row's top and a dark one on its bottom. For example, row 0 has them at
    // y 40 and 55.
    screen_hline(20, y, 619, kRuleLight, DRAW_BACK);
    screen_hline(20, y + kRowHeight - 1, 619, kRuleDark, DRAW_BACK);
    // Reselected on every row because draw_entry switches to tm10.
    font_select("tm15");
    font_draw_text(30, y + 1, kInk, 1, DRAW_BACK, s->NAME.c_str());
    // A species with no record in the loaded list gives null, which draws the "None" row.
    draw_entry(y + 4, records_find_species(s->REF, record_list));
  }
}

// Light captions on the dark metal of the ledger's buttons (or their dark face).
void draw_buttons() {
  // The arrows are green when their page exists and red otherwise, as judged at this drawing.
  font_select("tm15");
  const struct {
    Box box;
    const char* caption;
    uint16_t colour;
  } buttons[] = {
      {kHelp, "Help", GFX_WHITE},
      {kClose, "Close", GFX_WHITE},
      {kEarlier, "<", records_book_has_earlier() ? kGreen : kRed},
      {kLater, ">", records_book_has_later() ? kGreen : kRed},
  };
  for (const auto& b : buttons) record_book::draw_button(b.box, b.caption, b.colour, "graphics/mercury1.gph", kButtonFace);
}

}  // namespace

namespace record_book {

// The texture sits 2 pixels inside the bevel, and only when textured buttons are set to 1.
void draw_button(const Box& b, const char* caption, uint16_t colour, const char* texture, uint16_t face) {
  gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, face, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, texture, DRAW_BACK);
  font_draw_aligned(b.x1, b.y1, b.x2 + 1, b.y2, 1, 15, colour, DRAW_BACK, caption);
}

// A miss returns false without touching the mouse, so callers can test several boxes in turn.
bool pressed(const Box& b, int x, int y) {
  if (!b.holds(x, y)) return false;
  mouse_button_press(b.x1, b.y1, b.x2, b.y2, GFX_LIGHT, GFX_DARK);
  return true;
}

void wait_left_press() {
  while (true) {
    mouse_poll();
    if (mouse_left_down) return;
    platform_idle();
  }
}

// The pointer is hidden only while the frame is presented, by the scoped PointerHidden. Then the
// arrow replaces the busy pointer that drawing set.
void show_drawn() {
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
  mouse_show();
}

}  // namespace record_book

std::string records_book_file(int view, int index, int peg) {
  switch (view) {
    case BOOK_VENUE: return records_venue_file(index);
    case BOOK_PEG: return records_peg_file(index, peg);
    case BOOK_MEMBER: return record_book_member_file(index);
    case BOOK_ALL_TIME: return "data/records.dat";
    // Any view outside 1 to 4 has no file.
    default: return "<None>";
  }
}

bool records_book_has_earlier() { return record_book_first > 0; }
// For example, with 60 species the pages start at 0, 25 and 50. From 50, 75 < 60 is false, so
// there is no later page.
bool records_book_has_later() { return record_book_first + kBookRows < species_count(species_catalogue); }

int records_book_row_at(int x, int y) {
  // The limits are strict: x from 21 to 619, y from 41 to 438. The row is (y - 40) / 16 + first.
  // For example, y 100 on the page starting at 25 gives 3 + 25 = 28.
  if (x <= 20 || x >= 620 || y <= kRowTop || y >= kRowTop + kRowHeight * kBookRows - 1) return -1;
  const int species = (y - kRowTop) / kRowHeight + record_book_first;
  return species < species_count(species_catalogue) ? species : -1;
}

void records_draw_book() {
  cursor_set("busy");
  draw_background();
  // The file is read afresh at every drawing: a session may have written it since.
  records_free_list(record_list);
  // The list must be loaded before draw_rows, because draw_entry reads record_list.
  record_list = records_load_file(records_book_file(record_book_view, record_book_index, record_book_peg).c_str());
  draw_rows();
  draw_titles();
  draw_buttons();
}

int records_book_loop() {
  while (true) {
    record_book::wait_left_press();
    const int x = mouse_x, y = mouse_y;
    // Close is tested first. A click on an arrow with no page is animated but changes nothing and
    // draws nothing.
    if (record_book::pressed(kClose, x, y)) return 1;
    if (record_book::pressed(kHelp, x, y)) {
      page_view(0, 0, "gsn/records.gsn", DRAW_SCREEN);
      continue;
    }
    if (record_book::pressed(kEarlier, x, y)) {
      if (!records_book_has_earlier()) continue;
      // The sum is computed in int and narrowed back to the int16_t field.
      record_book_first = int16_t(record_book_first - kBookRows);
      return 0;
    }
    if (record_book::pressed(kLater, x, y)) {
      if (!records_book_has_later()) continue;
      record_book_first = int16_t(record_book_first + kBookRows);
      return 0;
    }
    const int species = records_book_row_at(x, y);
    // Returns 0 after paging or the detail, so the caller draws the book again with the new first
    // row.
    if (species < 0) {
      // A click beside the rows, or on a row with no species, waits for its release.
      mouse_wait_release();
      continue;
    }
    // The detail is drawn over the book on the back buffer. The release wait keeps the press that
    // opened it from counting in the detail's loop.
    records_draw_detail(species);
    record_book::show_drawn();
    mouse_wait_release();
    records_detail_loop(species);
    return 0;
  }
}

void records_show_book(int view, int index, int peg) {
  // Each opening starts on the first page. The arguments are kept globally because the notice
  // redraws the book from them.
  record_book_first = 0;
  record_book_view = view;
  record_book_index = index;
  record_book_peg = peg;
  // Every way out (a closed window, a stopped run) lets the list and the ledger go.
  struct Closing {
    ~Closing() {
      records_free_list(record_list);
      // Nulled so the next opening's records_draw_book does not free this list again.
      record_list = nullptr;
      img_free(kBookPicture);
    }
  } closing;
  int done = 0;
  // done becomes 1 only on Close; every other handled click redraws and presents the book.
  while (!done) {
    records_draw_book();
    record_book::show_drawn();
    done = records_book_loop();
  }
}

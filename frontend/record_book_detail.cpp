// The record book's detail page: one species' record in an open book over the ledger.
#include <string>

#include "frontend/record_book.h"
#include "frontend/record_book_parts.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weather.h"
#include "world/weight_text.h"

namespace {

using record_book::Box;

// The close box is chosen by edition at each call, through close_box.
constexpr Box kView{370, 340, 470, 360}, kInfo{170, 340, 270, 360};
// The DOS program closes the page by a small "X" box; the Windows one by a "Close" button.
constexpr Box kCloseBox{495, 95, 510, 110}, kCloseButton{455, 95, 510, 110};
// Label i sits at y 108 + 28i and its value at 121 + 28i. For example, "Bait" (i = 3) is at 192
// and its value at 205, inside the frame from 203 to 217.
constexpr int kLabelX = 340, kFieldX = 342, kFirstLabelY = 108, kFirstFieldY = 121, kFieldStep = 28;
constexpr uint16_t kInk = 0, kLabelInk = gfx_rgb(10, 4, 2);

// Same order as values[] in draw_fields.
const char* const kLabels[8] = {"Venue",       "Peg",           "Month",       "Bait",
                                "Weather",     "Temperature",   "Number caught", "Average size"};

// Used for both drawing and hit testing, so each edition clicks what it draws.
Box close_box() { return lib::windows_edition() ? kCloseButton : kCloseBox; }

void draw_centred(int x, int y, const std::string& text) {
  font_draw_text(x - font_text_width(1, text.c_str()) / 2, y, kInk, 1, DRAW_BACK, text.c_str());
}

std::string date_text(const RecordDate& d) {
  // The numbers are not padded with zeros.
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

void draw_frames() {
  font_select("tm10");
  for (int i = 0; i < 8; ++i) {
    const int y = kFirstLabelY + kFieldStep * i;
    font_draw_text(kLabelX, y, kLabelInk, 1, DRAW_BACK, kLabels[i]);
    gfx_draw_frame(kLabelX - 1, y + 11, 506, y + 25, gfx_rgb(12, 9, 5), gfx_rgb(30, 28, 22), DRAW_BACK);
  }
  // "RECORD" in a double frame under the picture.
  font_select("dos");
  const int w = font_text_width(1, "RECORD");
  // The inner frame starts 3 pixels left of the text and the outer frame 2 pixels beyond it; each
  // grows with the text's width.
  gfx_draw_rect(193, 257, 196 + w + 2, 260 + font_height() + 1, kInk, DRAW_BACK);
  gfx_draw_rect(191, 255, 196 + w + 4, 260 + font_height() + 3, kInk, DRAW_BACK);
  font_draw_text(196, 260, kInk, 1, DRAW_BACK, "RECORD");
}

void draw_buttons() {
  font_select("tm15");
  record_book::draw_button(kView, "View", kInk, "graphics/mbtex.pcx", GFX_FACE);
  record_book::draw_button(kInfo, "Info", kInk, "graphics/mbtex.pcx", GFX_FACE);
  const Box c = close_box();
  // Unlike View and Info, it is drawn untextured with a tm10 caption.
  gfx_draw_button_face(c.x1, c.y1, c.x2, c.y2, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  font_select("tm10");
  font_draw_aligned(c.x1, c.y1, c.x2 + 1, c.y2, 1, 15, kInk, DRAW_BACK, lib::windows_edition() ? "Close" : "X");
}

void draw_fields(const RecordBookEntry* e) {
  font_select("sys10b");
  std::string values[8];
  if (e) {
    // Weight, angler and date are centred under the picture at x 220, below the RECORD frame.
    draw_centred(220, 281, session_format_weight(e->record_weight));
    draw_centred(220, 305, e->angler_name);
    draw_centred(220, 320, date_text(e->record_date));
    values[0] = records_venue_text(*e);
    values[1] = records_peg_text(*e);
    values[2] = weather_month_longname(e->month);
    values[3] = e->bait_name;
    values[4] = e->weather_name;
    values[5] = records_temperature_text(*e);
    values[6] = std::to_string(e->number_caught);
    values[7] = session_format_weight(records_average_weight(*e));
  } else {
    // With no record, the six texts show "N/A", the count shows "None" and the average shows a
    // zero weight.
    for (int i = 0; i < 6; ++i) values[i] = "N/A";
    values[6] = "None";
    values[7] = "0 lb, 0 oz, 0 dr";
  }
  for (int i = 0; i < 8; ++i)
    font_draw_text(kFieldX, kFirstFieldY + kFieldStep * i, kInk, 1, DRAW_BACK, values[i].c_str());
}

const RecordBookEntry* entry_of(const SpeciesRecord* s) {
  // Looks in the list the book loaded, so the book must have been drawn first. No species gives no
  // entry.
  return s ? records_find_species(s->REF, record_list) : nullptr;
}

// The record's notice needs a known venue and a peg with a picture.
bool has_notice(const RecordBookEntry* e) {
  if (!e) return false;
  const int venue = venue_find_by_ref(e->venue_ref);
  if (venue < 0) return false;
  return !host::is_placeholder_name(venue_get_peg_key(e->peg, venue, "pic", "<none>"));
}

}  // namespace

void records_draw_detail(int species) {
  SpeciesRecord* s = species_at_index(species_catalogue, species);
  // Transparent pixels are skipped, so the ledger shows around the open book.
  img_draw(120, 90, IMG_SKIP_TRANSPARENT, "graphics/book2.pcx", DRAW_BACK);
  // A missing species still gets frames, buttons and the "N/A" fields.
  if (s) {
    font_select("tm20");
    draw_centred(220, 105, s->NAME);
    img_draw(140, 130, IMG_SKIP_TRANSPARENT, s->GRAPHIC.c_str(), DRAW_BACK);
  }
  draw_frames();
  draw_buttons();
  draw_fields(entry_of(s));
}

void records_detail_loop(int species) {
  while (true) {
    record_book::wait_left_press();
    const int x = mouse_x, y = mouse_y;
    const Box c = close_box();
    // Tested by holds directly, then animated as pressed would do.
    if (c.holds(x, y)) {
      mouse_button_press(c.x1, c.y1, c.x2, c.y2, GFX_LIGHT, GFX_DARK);
      return;
    }
    // Looked up again on every click; Info opens the species' DESC page only when DESC is not a
    // placeholder.
    SpeciesRecord* s = species_at_index(species_catalogue, species);
    if (record_book::pressed(kInfo, x, y)) {
      if (s && !host::is_placeholder_name(s->DESC)) page_view(0, 0, s->DESC.c_str(), DRAW_SCREEN);
      continue;
    }
    if (record_book::pressed(kView, x, y)) {
      // The notice redraws the book and this detail itself when it closes.
      if (has_notice(entry_of(s))) records_show_catch_notice(species);
      continue;
    }
    // Any other click waits for its release, so one press is not read again by wait_left_press.
    mouse_wait_release();
  }
}

// An angler's catch card over the results table: style, bait and level, then the catches
// oldest first, twelve a page; a catch opens its notice on the peg's picture.
#include <cstring>
#include <string>
#include <vector>

#include "frontend/record_book.h"
#include "frontend/record_book_parts.h"
#include "frontend/results_sheet.h"
#include "frontend/sheet_text.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/realism_names.h"
#include "world/angler.h"
#include "world/bait.h"
#include "world/catch_list.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weight_text.h"

namespace {

using sheet::Box;

constexpr int kCatchesPerPage = 12;
// Row r's rules lie at 138 + 18r and 156 + 18r, so the twelfth row's lower rule falls at 354,
// above the buttons.
constexpr int kCardLeft = 110, kCardRight = 529, kCatchTop = 138, kCatchStep = 18;
constexpr Box kClose{290, 360, 350, 380}, kBack{95, 360, 115, 380}, kNext{520, 360, 540, 380};
// A catch row is drawn in kCounted or kNotCounted by its CATCH_COUNTS_FOR_MATCH flag.
constexpr uint16_t kInk = 0, kTitleBlue = gfx_rgb(0, 0, 16), kCounted = gfx_rgb(0, 0, 24), kNotCounted = gfx_rgb(24, 0, 0);
constexpr uint16_t kRule = gfx_rgb(18, 15, 10);

// What the card tells of an angler: the player's from the tackle and the member, a
// competitor's from its record.
struct Angler {
  std::string name;
  int style = 0, depth = 0, level = 0;
  std::string bait;
  std::vector<const CatchNode*> catches;  // oldest first
};

// The checked match kind indexes each per-kind settings array; venue() is that kind's venue, used
// by the card and the notice alike.
int kind() { return settings_checked_match_kind(); }
int venue() { return game_settings.match_venue[kind()]; }

// The list is linked newest first through next; the nodes are collected, then returned reversed so
// index 0 is the oldest. A null head gives an empty vector.
std::vector<const CatchNode*> oldest_first(const CatchNode* newest) {
  std::vector<const CatchNode*> out;
  for (const CatchNode* n = newest; n; n = n->next) out.push_back(n);
  return {out.rbegin(), out.rend()};
}

// The result's peg decides the source: the player's peg reads the current member and the live
// tackle selection, any other peg the first competitor on it. A peg no competitor fishes returns
// an empty Angler with no name and no catches.
Angler angler_of(const MatchResult& r) {
  Angler a;
  if (r.peg == game_settings.match_peg[kind()]) {
    const MemberRecord& m = member_current();
    a.name = m.name;
    a.style = tackle_selection.fishing_style;
    a.depth = tackle_selection.float_depth;
    const BaitRecord* bait = bait_by_index(tackle_selection.hook_bait);
    // An unknown hook bait leaves the bait text empty.
    a.bait = bait ? bait->Name : std::string();
    a.level = m.level;
    a.catches = oldest_first(tackle_selection.player_catch_list);
    return a;
  }
  for (const PegAnglerState* c = game_settings.competitor_lists[kind()]; c; c = c->next) {
    if (c->peg != r.peg) continue;
    // The competitor's name may fill its array without a terminator, so its length is bounded by
    // the array size.
    a.name.assign(c->name, strnlen(c->name, sizeof c->name));
    a.style = c->method;
    a.depth = c->depth;
    a.bait = c->bait ? c->bait->Name : std::string();
    a.level = c->level;
    a.catches = oldest_first(c->catches);
    break;
  }
  return a;
}

std::string species_name(const CatchNode& fish) {
  // The REF field is bounded the same way; a REF not in the catalogue gives an empty name.
  const SpeciesRecord* s = species_find_by_ref(species_catalogue, std::string(fish.ref, strnlen(fish.ref, sizeof fish.ref)).c_str());
  return s ? s->NAME : std::string();
}

// A text in the card's title colours, cut to end 2 pixels before `right`.
void title_text(int x, int y, const std::string& text, int right) {
  // The width allowed is right - 2 - x: title_text(110, 115, "Style :", 150) gets 38 pixels.
  const std::string shown = sheet::clipped(text, 1, right - 2 - x);
  font_draw_shadowed(x, y, kInk, kTitleBlue, 1, DRAW_BACK, shown.c_str());
}

void plain_text(int x, int y, uint16_t colour, const std::string& text, int right) {
  const std::string shown = sheet::clipped(text, 1, right - 2 - x);
  font_draw_text(x, y, colour, 1, DRAW_BACK, shown.c_str());
}

// Each row sits between two rules 18 pixels apart; neighbouring rows share a rule, which is drawn
// twice.
void draw_catch(int r, const CatchNode& fish) {
  const int top = kCatchTop + kCatchStep * r;
  screen_hline(kCardLeft, top, kCardRight - 1, kRule, DRAW_BACK);
  screen_hline(kCardLeft, top + kCatchStep, kCardRight - 1, kRule, DRAW_BACK);
  const uint16_t colour = (fish.flags & CATCH_COUNTS_FOR_MATCH) ? kCounted : kNotCounted;
  // Species and weight use TM15; the records text uses the smaller tm10, set 3 pixels lower.
  font_select("TM15");
  plain_text(110, top + 2, colour, species_name(fish), 250);
  plain_text(250, top + 2, colour, session_format_weight(fish.weight), 360);
  font_select("tm10");
  plain_text(360, top + 5, colour, results_record_text(fish.flags), kCardRight);
}

// The catch on the page under the pointer, or null.
const CatchNode* catch_at(const Angler& a, int x, int y) {
  // Hits exclude the rules: x strictly inside the card, and y strictly inside each row's band, so
  // row 0 answers y 140 to 155.
  if (x <= kCardLeft || x >= kCardRight) return nullptr;
  for (int r = 0; r < kCatchesPerPage; ++r) {
    const int top = kCatchTop + 1 + kCatchStep * r;
    // i indexes the whole list: on page 1, row 3 is catch 15; a row past the list's end returns
    // null.
    const size_t i = size_t(kCatchesPerPage) * size_t(results_angler_page) + size_t(r);
    if (y > top && y < top + kCatchStep - 1 && i < a.catches.size()) return a.catches[i];
  }
  return nullptr;
}

void present_card() {
  PointerHidden hidden;
  // Only the card's band of rows goes to the screen, with the pointer hidden meanwhile.
  screen_present_rows(89, 391);
}

void draw_notice(const MatchResult& r, const CatchNode& fish, const std::string& picture) {
  // The notice fills the whole back buffer: black, the peg's picture, the marker at the catch's
  // spot, then a brick strip across the top that carries the two title lines.
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  img_draw(0, 0, 0, picture.c_str(), DRAW_BACK);
  record_book::draw_catch_marker(fish.x, fish.y);
  img_tile(0, 0, 639, 53, "graphics/brick.pcx", DRAW_BACK);
  // A catch whose species is not found gets no small picture but keeps its texts.
  const SpeciesRecord* s = species_find_by_ref(species_catalogue, std::string(fish.ref, strnlen(fish.ref, sizeof fish.ref)).c_str());
  if (s) record_book::draw_small_picture(fish.x, fish.y, *s);
  font_select("TM20");
  const std::string where = venue_get_key(venue(), "Name", "Unknown venue") + ", " +
                            venue_get_peg_key(r.peg, venue(), "Name", "No peg name") + ", " + angler_of(r).name;
  records_draw_title_text(3, 3, where.c_str());
  std::string what = std::string(session_format_weight(fish.weight)) + ", " + species_name(fish);
  const std::string records = results_record_text(fish.flags);
  // The records part and its comma are left out when the catch holds no record.
  if (!records.empty()) what += ", " + records;
  records_draw_title_text(3, 26, what.c_str());
  font_select("tm10");
  font_draw_shadowed(400, 465, 0, GFX_WHITE, 1, DRAW_BACK, "Click the left mouse button to continue");
}

}  // namespace

// With venue and personal flags the text is "Venue record & Personal record"; a big record alone
// keeps its trailing space.
std::string results_record_text(uint8_t flags) {
  std::string text;
  if (flags & CATCH_ALL_TIME_RECORD) text = "All time record ";
  else if (flags & CATCH_VENUE_RECORD) text = "Venue record ";
  else if (flags & CATCH_PEG_RECORD) text = "Peg record ";
  if (flags & CATCH_PERSONAL_RECORD) {
    if (!text.empty()) text += "& ";
    text += "Personal record";
  }
  return text;
}

const char* results_style_text(int style) {
  switch (style) {
    case STYLE_FLOAT: return "Float";
    case STYLE_LEDGER: return "Ledger";
    case STYLE_SPINNING: return "Spinning";
    case STYLE_FLY: return "Fly";
    default: return "";
  }
}

// Everything draws into the back buffer over the table; the rows shown are those of
// results_angler_page, which open_card resets to 0 before opening.
void results_draw_angler(const MatchResult& r) {
  const Angler a = angler_of(r);
  img_draw(70, 90, 0, "graphics/page.pcx", DRAW_BACK);
  constexpr const char* kWood = "graphics/wood.pcx";
  sheet::draw_button(kClose, kWood, 303, 363, "Close");
  sheet::draw_button(kBack, kWood, 102, 363, "<");
  sheet::draw_button(kNext, kWood, 527, 363, ">");
  font_select("TM15");
  title_text(110, 95, a.name + " - " + venue_get_peg_key(r.peg, venue(), "Name", "'this peg'"), 578);
  title_text(110, 115, "Style :", 150);
  // For float fishing the style text is cut at 185 to leave 185 to 225 for the float depth; other
  // styles may run to 225.
  title_text(150, 115, results_style_text(a.style), a.style == STYLE_FLOAT ? 185 : 225);
  if (a.style == STYLE_FLOAT) title_text(185, 115, results_inches_text(a.depth), 225);
  title_text(225, 115, "Bait :", 260);
  title_text(260, 115, a.bait, 370);
  title_text(370, 115, "Level :", 415);
  title_text(415, 115, realism_level_name(a.level), 578);
  // An empty net shows one line in place of rows; Next then never turns, since 12 * page + 12 < 0
  // never holds.
  if (a.catches.empty()) {
    title_text(110, 140, "EMPTY KEEP NET - No fish caught this match", 578);
    return;
  }
  // first is the list index of the page's top row: page 2 starts at catch 24, and a last page
  // holding 5 catches draws 5 rows.
  const size_t first = size_t(kCatchesPerPage) * size_t(results_angler_page);
  for (int r = 0; r < kCatchesPerPage && first + size_t(r) < a.catches.size(); ++r)
    draw_catch(r, *a.catches[first + size_t(r)]);
}

// The first release wait keeps the click that opened the card from acting on it; the loop then
// runs on the polled mouse until Close.
void results_show_angler(const MatchResult& r) {
  results_draw_angler(r);
  present_card();
  mouse_wait_release();
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (sheet::pressed(kClose, x, y)) return;
    // The angler is rebuilt at each press, so the count follows the catch lists as they are at
    // that moment.
    const int catches = int(angler_of(r).catches.size());
    bool turned = false;
    if (sheet::pressed(kBack, x, y)) {
      if (results_angler_page > 0) {
        --results_angler_page;
        turned = true;
      }
    } else if (sheet::pressed(kNext, x, y)) {
      // Next turns only while a later page has a catch: with 24 catches, page 1 shows 12 to 23 and
      // 12 + 12 < 24 fails, so it stays.
      if (kCatchesPerPage * results_angler_page + kCatchesPerPage < catches) {
        ++results_angler_page;
        turned = true;
      }
    } else if (const CatchNode* fish = catch_at(angler_of(r), x, y)) {
      cursor_set("busy");
      results_show_record_notices(r, *fish);
      mouse_wait_release();
      results_draw_header(results_current_match());
      results_draw_table();
      results_draw_angler(r);
      record_book::show_drawn();
      continue;
    } else {
      // A press over nothing waits for its release, so one hold is read once.
      mouse_wait_release();
    }
    if (turned) {
      results_draw_angler(r);
      present_card();
    }
  }
}

// The picture comes from the peg's Pic key with "[None]" as fallback; when img_load fails for that
// name nothing is drawn and the call returns at once.
void results_show_record_notices(const MatchResult& r, const CatchNode& fish) {
  const std::string picture = venue_get_peg_key(r.peg, venue(), "Pic", "[None]");
  if (!img_load(picture.c_str())) return;
  const record_book::HeldPicture held{picture};
  draw_notice(r, fish, picture);
  record_book::show_drawn();
  mouse_wait_release();
  // The rise starts 46 pixels right of the catch's spot; the last release wait keeps the closing
  // click from reaching the card beneath.
  record_book::rise_until_click(fish.x + 46, fish.y);
  mouse_wait_release();
}

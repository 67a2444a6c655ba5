// The member information window's tables tab: the menu of nine tables and the chosen
// table drawn from every member's files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/member_info_parts.h"
#include "frontend/rank_tables.h"
#include "frontend/sheet_text.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/member_info.h"
#include "world/species.h"

// The table the tables page draws, 1 to 9; rank_draw_tables_page draws table 2 (the biggest fish)
// when it holds anything outside that range.
int16_t rank_chosen_table = 2;

namespace {

// kBand fills the heading strip, kBlue shadows the headings and kGrey shadows the current member's
// row.
constexpr uint16_t kBand = gfx_rgb(28, 28, 25), kBlue = gfx_rgb(0, 0, 16), kGrey = gfx_rgb(16, 16, 16);
constexpr uint16_t kMenuRed = gfx_rgb(24, 0, 0);
// The frame's right line stands at kFrameRight; the last column's text is clipped at kTextRight,
// two pixels inside it.
constexpr int kFrameRight = 391, kTextRight = 389;

// Indexed by table - 1, so menu row j names table j + 1.
constexpr const char* kMenuCaptions[kRankTables] = {
    "Association members ranking", "Biggest fish ever caught", "Fish weight per minute",
    "Number of fish per minute",   "Average fish weights",     "Single match table",
    "Specimen match table",        "Tournament match table",   "All match tables"};

// x is where the column's text starts; draw_frame puts the column's divider 3 pixels left of it,
// and the next column's x - 2 ends this column's text.
struct Column {
  int x;
  const char* heading;
};

// The headings of each table after "Members name".
std::vector<Column> columns_of(int table) {
  // Tables 6 to 9, and any other number, take the default columns, which end in "Av." where the
  // ranking has "Per".
  switch (table) {
    case RANK_RANKING:
      return {{178, "Mat."}, {213, "1st"}, {248, "2nd"}, {283, "3rd"}, {318, "Othr"}, {353, "Per"}};
    case RANK_BIGGEST_FISH: return {{198, "Weight"}, {280, "Fish species"}};
    case RANK_WEIGHT_PER_MINUTE: return {{178, "Weight caught"}, {260, "Mins"}, {300, "Average"}};
    case RANK_FISH_PER_MINUTE: return {{198, "Fish caught"}, {260, "Mins"}, {300, "Average"}};
    case RANK_AVERAGE_WEIGHT: return {{178, "Weight caught"}, {260, "Fish"}, {300, "Average"}};
    default: return {{178, "Mat."}, {213, "1st"}, {248, "2nd"}, {283, "3rd"}, {318, "Othr"}, {353, "Av."}};
  }
}

// Formats v with digits significant digits and no trailing zeros; for example, 2.345678 with 3
// gives "2.35" and 4.0 gives "4".
std::string float_text(double v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  return text;
}

// An unknown ref gives an empty string, which rank_draw_table shows as "Unknown :" and the ref; a
// species with an empty NAME gives its REF field up to its first NUL or the field's end.
std::string species_name(const std::string& ref) {
  const SpeciesRecord* s = species_find_by_ref(species_catalogue, ref.c_str());
  return s ? (s->NAME.empty() ? std::string(s->REF, strnlen(s->REF, sizeof s->REF)) : s->NAME) : std::string();
}

// The row's texts, one per column (weights fitted to their column).
std::vector<std::string> cells_of(int table, const RankRow& row, const std::vector<Column>& cols) {
  // The room a weight may take: from the column's x to 2 pixels before the next column, or before
  // kTextRight for the last; for example, the weight column at 178 before "Mins" at 260 gets 260 -
  // 2 - 178 = 80.
  auto width = [&](size_t i) { return (i + 1 < cols.size() ? cols[i + 1].x : kTextRight) - 2 - cols[i].x; };
  const int64_t* f = row.figures;
  switch (table) {
    case RANK_BIGGEST_FISH:
      // A member with no booked fish gets dashes, which draw_cell clips to each column.
      if (!row.fish.any) return {"----------------------", "------------------------------"};
      return {rank_weight_text(row.fish.weight, width(0)), species_name(row.fish.ref)};
    case RANK_WEIGHT_PER_MINUTE:
    case RANK_AVERAGE_WEIGHT:
      // The value already holds the whole quotient, so it goes back to an integer for the weight
      // text.
      return {rank_weight_text(f[0], width(0)), std::to_string(f[1]), rank_weight_text(int64_t(row.value), width(2))};
    case RANK_FISH_PER_MINUTE:
      return {std::to_string(f[0]), std::to_string(f[1]), float_text(row.value, 3)};
    // Ranking and match tables: the five counts, then the value to 5 significant digits (the
    // ranking's per cent or the match table's average points).
    default:
      return {std::to_string(f[0]), std::to_string(f[1]), std::to_string(f[2]),
              std::to_string(f[3]), std::to_string(f[4]), float_text(row.value, 5)};
  }
}

// Clips the text to the room between x and right; the current member's row gets a grey shadow so
// that it stands out.
void draw_cell(int x, int y, int right, bool current, const std::string& text) {
  const std::string shown = sheet::clipped(text, 1, right - x);
  if (current) font_draw_shadowed(x, y, 0, kGrey, 1, DRAW_BACK, shown.c_str());
  else font_draw_text(x, y, 0, 1, DRAW_BACK, shown.c_str());
}

// The heading strip runs across 91 to 389, with rules at 110 under the headings and at 374 at the
// bottom, and the side lines at 90 and kFrameRight.
void draw_frame(const std::vector<Column>& cols) {
  gfx_fill_rect(91, 99, 389, 109, kBand, DRAW_BACK);
  gfx_draw_line(90, 110, 390, 110, 0, DRAW_BACK);
  gfx_draw_line(90, 374, 390, 374, 0, DRAW_BACK);
  gfx_draw_line(90, 99, 90, 374, 0, DRAW_BACK);
  gfx_draw_line(kFrameRight, 99, kFrameRight, 374, 0, DRAW_BACK);
  for (const Column& c : cols) gfx_draw_line(c.x - 3, 99, c.x - 3, 374, 0, DRAW_BACK);
  font_select("tm10");
  font_draw_shadowed(92, 99, 0, kBlue, 1, DRAW_BACK, "Members name");
  for (const Column& c : cols) font_draw_shadowed(c.x, 99, 0, kBlue, 1, DRAW_BACK, c.heading);
}

// Keeps 1 pixel between letters when the caption fits the 144 pixels from 406 to the button's
// right edge at 550, else 0 to close the letters up.
int menu_spacing(const char* caption) {
  font_select("sf13");
  return font_text_width(1, caption) + 1 <= 550 - 406 ? 1 : 0;
}

void draw_menu_caption(int j, uint16_t first, uint16_t second) {
  const char* caption = kMenuCaptions[j];
  const uint8_t spacing = uint8_t(menu_spacing(caption));
  // A row below the caption's place, so that our font's letters keep 2 pixels from
  // the button's top edge.
  font_draw_shadowed(406, 124 + 25 * j, first, second, spacing, DRAW_BACK, caption);
}

}  // namespace

// Draws into the back buffer whatever target is given: all nine captions in dark red with a black
// shadow.
void rank_draw_table_menu(DrawTarget) {
  font_select("sf13");
  for (int j = 0; j < kRankTables; ++j) draw_menu_caption(j, kMenuRed, 0);
}

// Each button is 25 pixels below the last, its bevel from y1 to y2 with the marble tiled inside;
// the chosen table's caption is then drawn again over its red one.
void rank_draw_tables_page(DrawTarget target) {
  for (int j = 0; j < kRankTables; ++j) {
    const int y1 = 121 + 25 * j, y2 = 139 + 25 * j;
    gfx_draw_bevel(400, y1, 550, y2, GFX_LIGHT, GFX_DARK, DRAW_BACK);
    img_tile(401, y1 + 1, 550, y2, "graphics/mbtex.pcx", DRAW_BACK);
  }
  rank_draw_table_menu(target);
  const int table = rank_chosen_table >= 1 && rank_chosen_table <= kRankTables ? rank_chosen_table : 2;
  rank_draw_table(table, target);
}

// Reads every used member's files on each call, and draws into the back buffer whatever target is
// given.
void rank_draw_table(int table, DrawTarget) {
  // The current member's file is brought up to date first, as each table always has.
  member_info_save(current_member);
  const std::vector<RankRow> rows = rank_rows(table, rank_read_sources(table));
  // The chosen table's caption: dark navy with a white edge on the white marble.
  draw_menu_caption(table - 1, GFX_WHITE, gfx_rgb(0, 0, 12));
  const std::vector<Column> cols = columns_of(table);
  draw_frame(cols);
  font_select("hlv10");
  // Rows start just under the heading rule at 110, 11 pixels apart.
  int y = 111;
  for (const RankRow& row : rows) {
    // rank_rows sorts used slots first, so the first unused row ends the list.
    if (!row.used) break;
    draw_cell(92, y, cols.front().x - 2, row.current, row.name);
    const std::vector<std::string> cells = cells_of(table, row, cols);
    for (size_t i = 0; i < cells.size() && i < cols.size(); ++i) {
      const int right = (i + 1 < cols.size() ? cols[i + 1].x - 2 : kTextRight);
      // A booked species the catalogue does not know: "Unknown :" up to x 330, then the reference
      // as booked, from 330.
      if (table == RANK_BIGGEST_FISH && i == 1 && row.fish.any && cells[1].empty()) {
        draw_cell(cols[i].x, y, 330, row.current, "Unknown :");
        draw_cell(330, y, right, row.current, row.fish.ref);
        continue;
      }
      draw_cell(cols[i].x, y, right, row.current, cells[i]);
    }
    y += 11;
  }
}

// The "Export options" window and its selection lists: members, venues, floats,
// ledgers, baits and fish, each chosen item by item, and the record book and the fish
// behaviour files as two switches. "Export" asks for the archive's name.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "lib/screen.h"
#include "lib/scroll_bar.h"
#include "session/float_catalogue.h"
#include "session/ledger_catalogue.h"
#include "tools/addon_export.h"
#include "tools/addon_seams.h"
#include "tools/export_options.h"
#include "tools/panel_parts.h"
#include "world/bait.h"
#include "world/species.h"
#include "world/venue.h"

namespace {

using advopt::Box;

constexpr Box kWindow{140, 100, 510, 320};
constexpr Box kExport{420, 290, 500, 310};
constexpr int kRows = 8;
// The first six labels follow ListKind's order; rows 6 and 7 are the record book and fish
// behaviour switches.
constexpr const char* kRowLabels[kRows] = {"Members", "Venue", "Floats", "Ledgers", "Baits", "Fish", "Records", "Fish AI"};
constexpr uint16_t kInk = gfx_rgb(0, 0, 12);            // dark navy letters
constexpr uint16_t kBoxFace = gfx_rgb(29, 28, 23);      // the summary boxes' parchment
constexpr uint16_t kStripe[2] = {gfx_rgb(24, 24, 24), gfx_rgb(27, 27, 27)};

// Rows sit 20 pixels apart: row 0's button spans y 129 to 147, row 7's spans 269 to 287.
Box row_button(int r) { return {170, 129 + 20 * r, 230, 147 + 20 * r}; }
Box row_box(int r) { return {240, 128 + 20 * r, 490, 144 + 20 * r}; }

// Paints on the back buffer only; present_rows shows it.
void clear_box(int r) {
  const Box b = row_box(r);
  gfx_fill_rect(b.x1, b.y1, b.x2, b.y2, kBoxFace, DRAW_BACK);
  gfx_draw_bevel(b.x1, b.y1, b.x2, b.y2, advopt::kDark, advopt::kLight, DRAW_BACK);
}

// An empty text leaves the box cleared, which is how a row with nothing chosen looks.
void write_box(int r, const std::string& text) {
  clear_box(r);
  if (text.empty()) return;
  font_select("sys10b");
  font_draw_text(250, 128 + 20 * r + 3, kInk, 1, DRAW_BACK, text.c_str());
}

// The rows are copied to the screen while a PointerHidden is held.
void present_rows(int top, int bottom) {
  PointerHidden hidden;
  screen_present_rows(top, bottom);
}

// --- The selection lists ----------------------------------------------------------------

enum ListKind { MEMBERS, VENUES, FLOATS, LEDGERS, BAITS, FISH };

// One list's title, names and which items may be ticked. The ticks themselves live in
// export_selections from first on, so they outlast the list, which make_list rebuilds each time it
// is opened.
struct SelectionList {
  ListKind kind;
  const char* title;
  // Where one is null (members, baits, fish), a single choice reads "1 members selected to
  // export".
  const char* one;   // the summary for one item ("1 venue selected to export"), or its
  const char* many;  // noun after the count ("members selected to export")
  int first = 0;     // where its bytes begin in export_selections
  std::vector<std::string> names;
  // Parallel to names; a false item (an empty member slot) cannot be ticked by a click or by Add
  // all.
  std::vector<bool> selectable;
};

// Set only while run_list runs, because the scroll bar's callback receives only the bar; draw_rows
// does nothing while it is null.
SelectionList* g_list = nullptr;  // the list the scroll bar's painter draws

// An index past export_selections yields a shared dummy byte that is zeroed on each such call, so
// reads give 0 and writes are dropped.
uint8_t& chosen(const SelectionList& l, int item) {
  static uint8_t none = 0;
  const size_t at = size_t(l.first + item);
  return at < export_selections.size() ? export_selections[at] : (none = 0);
}

// Draws eight 18-pixel rows from the bar's position: at position 5 they show items 5 to 12. Rows
// past the last item get only their stripe, and the stripes alternate by screen row, not by item.
void draw_rows(ScrollBar* bar) {
  if (!g_list) return;
  const SelectionList& l = *g_list;
  const int top = bar ? bar->position : 0;
  font_select("sys10b");
  for (int row = 0; row < 8; ++row) {
    const int y = 135 + 18 * row, item = top + row;
    gfx_fill_rect(155, y, 400, y + 17, kStripe[row & 1], DRAW_BACK);
    if (item >= int(l.names.size())) continue;
    gfx_fill_rect(160, y + 1, 175, y + 16, GFX_WHITE, DRAW_BACK);
    gfx_draw_bevel(160, y + 1, 175, y + 16, advopt::kDark, advopt::kLight, DRAW_BACK);
    // A ticked item gets a green square inside its white box.
    if (chosen(l, item)) gfx_fill_rect(163, y + 4, 172, y + 13, gfx_rgb(2, 20, 4), DRAW_BACK);
    font_draw_text(182, y + 3, kInk, 1, DRAW_BACK, l.names[size_t(item)].c_str());
  }
  present_rows(135, 279);
}

// Counts the ticks over the list's items. None gives "", which leaves the row box blank. One gives
// the list's one text where it has one. Otherwise the count comes before the many noun, e.g. "3
// venues selected to export".
std::string summary(const SelectionList& l) {
  int count = 0;
  for (size_t k = 0; k < l.names.size(); ++k) count += chosen(l, int(k)) ? 1 : 0;
  if (count == 0) return {};
  if (count == 1 && l.one) return l.one;
  return std::to_string(count) + " " + l.many;
}

void run_list(SelectionList& l) {
  // Two pixels more than the panel on each side are saved, and the restore at the end puts them
  // back.
  SavedArea saved(screen_save_rect(138, 98, 512, 302, DRAW_BACK));
  img_tile(140, 100, 510, 300, "graphics/brick.pcx", DRAW_BACK);
  gfx_draw_bevel(140, 100, 510, 300, advopt::kLight, 0, DRAW_BACK);
  gfx_draw_bevel(145, 120, 505, 295, 0, advopt::kLight, DRAW_BACK);
  font_select("tm15");
  const int title_x = l.kind == MEMBERS ? 240 : 250;
  font_draw_shadowed(title_x, 103, GFX_WHITE, kInk, 1, DRAW_BACK, l.title);
  static constexpr const char* kButtons[3] = {"Add all", "Clear all", "Close"};
  Box buttons[3];
  for (int b = 0; b < 3; ++b) {
    buttons[b] = {430, 135 + 25 * b, 500, 155 + 25 * b};
    advopt::draw_button(buttons[b], kButtons[b]);
  }
  const int items = int(l.names.size());
  // The bar ranges over the rows that do not fit: 20 items give a top position of 12, and 8 or
  // fewer give 0. Without a bar the list always shows from item 0.
  std::unique_ptr<ScrollBar> bar = scroll_new_vertical(410, 135, 279, std::max(0, items - 8), DRAW_BACK);
  if (bar) {
    bar->first_row = 135;
    bar->last_row = 279;
    bar->callback = draw_rows;
  }
  // Set before the first draw_rows, which reads it.
  g_list = &l;
  draw_rows(bar.get());
  present_rows(98, 302);
  mouse_wait_release();
  while (true) {
    mouse_poll();
    if (bar) scroll_handle_mouse(bar.get());
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (advopt::pressed(buttons[2], x, y)) break;
    if (advopt::pressed(buttons[0], x, y) || advopt::pressed(buttons[1], x, y)) {
      // Both buttons share this code, and holds tells which one it was: Add all ticks every
      // selectable item, and Clear all unticks every item.
      const bool all = buttons[0].holds(x, y);
      for (int k = 0; k < items; ++k) chosen(l, k) = all && l.selectable[size_t(k)] ? 1 : 0;
      draw_rows(bar.get());
      continue;
    }
    // Only the tick-box column counts. A click at y 170 is row (170 - 135) / 18 = 1, so with the
    // bar at 4 it toggles item 5.
    if (x >= 160 && x <= 175 && y >= 135 && y < 135 + 18 * 8) {
      const int item = (bar ? bar->position : 0) + (y - 135) / 18;
      if (item < items && l.selectable[size_t(item)]) {
        chosen(l, item) = chosen(l, item) ? 0 : 1;
        draw_rows(bar.get());
      }
      // Waiting for the release keeps a held button from toggling the item again on the next pass.
      mouse_wait_release();
      continue;
    }
    mouse_wait_release();
  }
  g_list = nullptr;
  PointerHidden hidden;
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  present_rows(98, 302);
}

SelectionList make_list(ListKind kind) {
  const ExportLayout lay = export_layout();
  // The title and the two texts are set per kind; one stays null for members, baits and fish.
  SelectionList l{kind, "", nullptr, "", 0, {}, {}};
  auto push = [&](std::string name, bool ok = true) {
    l.names.push_back(std::move(name));
    l.selectable.push_back(ok);
  };
  switch (kind) {
    case MEMBERS:
      l.title = "Select members to export";
      l.many = "members selected to export";
      l.first = 0;
      for (const MemberRecord& m : member_table)
        m.in_use ? push(std::string(m.name, strnlen(m.name, sizeof m.name))) : push("<Empty slot>", false);
      break;
    case VENUES:
      l.title = "Select venues to export";
      l.one = "1 venue selected to export";
      l.many = "venues selected to export";
      l.first = lay.venue_at();
      for (int v = 0; v < lay.venues; ++v) push(venue_get_key(v, "Name", "Unknown venue"));
      break;
    case FLOATS:
      l.title = "Select floats to export";
      l.one = "1 float selected to export";
      l.many = "floats selected to export";
      l.first = lay.float_at();
      for (int n = 0; n < lay.floats; ++n) push(float_ini_read("Name", n));
      break;
    case LEDGERS:
      l.title = "Select ledgers to export";
      l.one = "1 ledger selected to export";
      l.many = "ledgers selected to export";
      l.first = lay.ledger_at();
      for (int n = 0; n < lay.ledgers; ++n) push(ledger_ini_read("Name", n));
      break;
    case BAITS:
      l.title = "Select baits to export";
      l.many = "baits selected to export";
      l.first = lay.bait_at();
      for (int k = 0; k < lay.baits; ++k) {
        // Each bait position maps to a catalogue section. The last record with that index is used,
        // and a section with no record gives an empty name that can still be ticked.
        const int section = export_bait_section(k);
        const BaitRecord* b = nullptr;
        for (const BaitRecord& r : bait_catalogue)
          if (r.index == section) b = &r;
        push(b ? b->Name : std::string());
      }
      break;
    case FISH:
      l.title = "Select fish to export";
      l.many = "fish selected to export";
      l.first = lay.species_at();
      // Fish are listed in the order of the species list's links.
      for (const SpeciesRecord* s = species_catalogue; s; s = s->next) push(s->NAME);
      break;
  }
  return l;
}

void draw_window() {
  advopt::draw_panel(kWindow);
  font_select("dos");
  font_draw_shadowed(270, 110, GFX_WHITE, kInk, 1, DRAW_BACK, "Export options");
  for (int r = 0; r < kRows; ++r) {
    const Box b = row_button(r);
    gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, advopt::kFace, advopt::kLight, advopt::kDark, DRAW_BACK);
    // With textured buttons set to 1, wood is tiled inside the button's border.
    if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, "graphics/wood.pcx", DRAW_BACK);
    font_select("sf13");
    font_draw_shadowed(180, b.y1 + 3, 0, GFX_WHITE, 1, DRAW_BACK, kRowLabels[r]);
    // Each summary box starts blank, even where earlier picks still stand in export_selections.
    clear_box(r);
  }
  advopt::draw_button(kExport, "Export");
  present_rows(kWindow.y1, kWindow.y2);
}

// A list run from its row, its summary written into the row.
void select(ListKind kind) {
  SelectionList list = make_list(kind);
  run_list(list);
  // The list's kind doubles as its row, since ListKind follows the first six row labels.
  const int row = int(kind);
  write_box(row, summary(list));
  present_rows(row_box(row).y1, row_box(row).y2);
}

}  // namespace

void export_select_members() { select(MEMBERS); }
void export_select_venues() { select(VENUES); }
void export_select_floats() { select(FLOATS); }
void export_select_ledgers() { select(LEDGERS); }
void export_select_baits() { select(BAITS); }
void export_select_fish() { select(FISH); }

void export_draw_options() {
  const ExportLayout lay = export_layout();
  // The choices are cleared and resized only when they no longer match the layout, so picks made
  // earlier while the menu is open are kept.
  if (int(export_selections.size()) != lay.size()) export_selections_reset();
  SavedArea saved(screen_save_rect(kWindow.x1, kWindow.y1, kWindow.x2, kWindow.y2, DRAW_BACK));
  draw_window();
  static constexpr ListKind kListRows[6] = {MEMBERS, VENUES, FLOATS, LEDGERS, BAITS, FISH};
  bool export_now = false;
  mouse_wait_release();
  while (true) {
    mouse_poll();
    if (mouse_right_down) {
      mouse_wait_release();
      break;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (advopt::pressed(kExport, x, y)) {
      export_now = true;
      break;
    }
    int row = -1;
    for (int r = 0; r < kRows && row < 0; ++r)
      if (advopt::pressed(row_button(r), x, y)) row = r;
    if (row < 0) {
      mouse_wait_release();
      continue;
    }
    if (row < 6) {
      select(kListRows[row]);
    } else {
      // Rows 6 and 7 each toggle one byte, the record book at records_at and fish behaviour at
      // fish_ai_at, and write their text or clear the box.
      const int at = row == 6 ? lay.records_at() : lay.fish_ai_at();
      export_selections[size_t(at)] = export_selections[size_t(at)] ? 0 : 1;
      write_box(row, export_selections[size_t(at)]
                         ? (row == 6 ? "All time records selected" : "Fish artificial intelligence selected")
                         : "");
    }
    present_rows(row_box(row).y1, row_box(row).y2);
  }
  {
    PointerHidden hidden;
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    screen_present_rows(kWindow.y1, kWindow.y2);
  }
  // A right click, or Export with nothing chosen, ends here with the window restored. Only Export
  // with something chosen asks for a name.
  if (!export_now || !export_anything_selected()) return;
  const char* path = addon_choose_file("Select an export filename", "*.jar", true);
  // A null path writes nothing.
  if (path) export_write_archive(path);
}

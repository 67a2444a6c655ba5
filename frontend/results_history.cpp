// "Last results": the last match's sheet again, from data/results.his as it stands and
// the venue files as they are now.
#include "frontend/results_parts.h"
#include "frontend/results_sheet.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/species.h"

namespace {

using namespace results_parts;

// The heading from the file's header: the species by its REF in today's catalogue (the
// line ends before its name when none has it).
ResultsMatch history_match(const ResultsHistoryHeader& h) {
  ResultsMatch m;
  m.kind = h.match_kind;
  m.venue = h.venue;
  m.tournament = h.tournament;
  m.month = h.match_month;
  m.hour = h.start_hour;
  m.duration = h.duration;
  const SpeciesRecord* s = species_find_by_ref(species_catalogue, h.species_ref.c_str());
  m.species_name = s ? s->NAME : std::string();
  return m;
}

int history_mode(const ResultsHistoryHeader& h) {
  return results_judging_mode(h.match_kind, results_tournament_type(h.venue, h.tournament));
}

Row history_row(const ResultsHistoryEntry& e, int mode) {
  Row row;
  row.peg = e.result.peg;
  if (e.name.empty()) {
    row.colour = kUnusedGrey;
    return row;
  }
  row.angler = e.name;
  row.colour = e.player_flag == 1 ? kPlayerYellow : kCaughtWhite;
  row.fourth = results_fourth_value(mode, e.result);
  row.fish = e.result.match_fish;
  return row;
}

// The sheet drawn whole again for the page shown, with the busy pointer meanwhile.
void draw_history_sheet(const ResultsHistory& history) {
  cursor_set("busy");
  results_draw_header(history_match(history.header));
  results_draw_history_table(history);
  {
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
}

}  // namespace

void results_draw_history_table(const ResultsHistory& history) {
  const int mode = history_mode(history.header);
  draw_table_frame(mode);
  const size_t first = size_t(kResultsRowsPerPage) * size_t(results_page);
  for (int r = 0; r < kResultsRowsPerPage && first + size_t(r) < history.entries.size(); ++r)
    draw_row(r, history.header.venue, history_row(history.entries[first + size_t(r)], mode));
}

void results_history_table_loop(const ResultsHistory& history) {
  table_loop(int(history.entries.size()), [](int) {}, [&history] { results_draw_history_table(history); });
}

int winadd_browse_results_history() {
  results_page = 0;
  // The entries are the browser's while the sheet is open, and go with it on every way
  // out (a closed window included).
  const std::optional<ResultsHistory> history = results_read_history();
  if (!history) return 0;
  const int rows = int(history->entries.size());
  draw_history_sheet(*history);
  while (true) {
    mouse_poll();
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    if (kClose.holds(x, y)) break;
    // Each press turns one page: the press waits for the release.
    if (kNext.holds(x, y) && kResultsRowsPerPage * (results_page + 1) < rows) {
      sheet::pressed(kNext, x, y);
      ++results_page;
      draw_history_sheet(*history);
    } else if (kBack.holds(x, y) && results_page > 0) {
      sheet::pressed(kBack, x, y);
      --results_page;
      draw_history_sheet(*history);
    } else {
      platform_idle();
    }
  }
  sheet::pressed(kClose, mouse_x, mouse_y);
  return 1;
}

int results_show_history() {
  results_page = 0;
  const std::optional<ResultsHistory> history = results_read_history();
  if (!history) return 0;
  draw_history_sheet(*history);
  results_history_table_loop(*history);
  return 1;
}

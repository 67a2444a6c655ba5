// The match preparation panel on its own, until the screens that run it are built:
//
//   match_panel [--headless] [--script FILE] [--seed N] [--game-dir DIR] FORM KIND
//   match_panel [...] pegedit VENUE PEG
//
// FORM 0 pre-session, 1 match settings, 2 tackle screen; KIND the match kind 0-3. The
// settings come from data/general.set when it is there. The panel is drawn over a black
// screen and every press goes through its click handling; the code each click returns
// (on the pass where the left button went down) is printed, one line per click, with
// the kind's values as the panel uses them after it:
//
//   code C venue V peg P month M hour H duration D water W cached NAME,NAME,...
//
// (W: cells of the global water map holding water; the cached pictures by name).
// A code of 2 redraws the panel. Escape ends the run. "pegedit" runs the peg editor on
// that venue and peg first (as "Edit peg data" does), then the panel in its settings
// form for the settings' match kind.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/peg_editor.h"
#include "frontend/record_book.h"
#include "frontend/settings_files.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/timer.h"
#include "tests/screen_probe/screen_probe.h"
#include "world/match_panel.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

void draw(int form) {
  cursor_set("busy");
  gfx_fill_rect(0, 0, 640, 480, 0, DRAW_BACK);
  venue_draw_match_screen(DRAW_BACK, form);
  {
    PointerHidden hidden;
    screen_present();
  }
  mouse_show();
  cursor_set("mscur1");
}

void report(int code) {
  PanelChoice c = panel_current_choice();
  int water = 0;
  for (const PegMapCell& cell : peg_water_map) water += cell.bytes[3] > 0;
  std::string cached;
  for (ImageRecord* r = image_cache; r; r = r->next) cached += (cached.empty() ? "" : ",") + r->name;
  std::printf("code %d venue %d peg %d month %d hour %d duration %d water %d cached %s\n", code, c.venue, c.peg,
              c.month, c.hour, c.duration, water, cached.c_str());
  std::fflush(stdout);
}

int panel(int form, int kind) {
  match_panel_record_book = records_show_book;
  settings_load_files();
  if (kind >= 0) game_settings.match_kind = uint8_t(kind);
  species_catalogue = species_sort_by_name(species_load_all());
  draw(form);
  bool held = false;  // the left button was down at the end of the last pass
  while (true) {
    mouse_poll();
    const bool clicked = mouse_left_down && !held;
    int code = venue_run_match_screen(form);
    if (clicked) report(code);
    held = mouse_left_down != 0;
    if (code == PANEL_REDRAW) draw(form);
    while (console_kbhit())
      if (console_getch() == 27) {
        species_free_list(species_catalogue);
        species_catalogue = nullptr;
        return 0;
      }
    timer_countdown_start();
    while (timer_countdown_expired(1) == 0) platform_idle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  return screen_probe::run({argv + 1, argv + argc}, QUILL_GAME_DIR, [](const std::vector<std::string>& words) {
    if (words.size() == 3 && words[0] == "pegedit") {
      settings_load_files();
      pegmap_run_editor(std::atoi(words[1].c_str()), std::atoi(words[2].c_str()));
      return panel(1, -1);
    }
    if (words.size() != 2) {
      std::fprintf(stderr, "usage: match_panel [--headless] [--script FILE] [--game-dir DIR] FORM KIND | pegedit V P\n");
      return 2;
    }
    int form = std::atoi(words[0].c_str()), kind = std::atoi(words[1].c_str());
    if (form < 0 || form > 2 || kind < 0 || kind > 3) return 2;
    return panel(form, kind);
  });
}

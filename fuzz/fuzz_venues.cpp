// Venue lookups and the match settings form of the match preparation panel over a
// fuzzed inf/venues.ini and peg file. The input is the venues file, a NUL byte, then
// the peg file (which may also serve as the tournament file: "tourn=pegs.ini").
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "world/match_panel.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  fuzz_headless_screen();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  static const uint8_t kNone[1] = {};
  if (size == 0) data = kNone;  // an empty input: two empty files
  const void* nul = std::memchr(data, 0, size);
  const size_t venues_size = nul ? size_t(static_cast<const uint8_t*>(nul) - data) : size;
  const size_t pegs_at = nul ? venues_size + 1 : size;
  if (!f.write("inf/venues.ini", data, venues_size) || !f.write("pegs.ini", data + pegs_at, size - pegs_at)) return 0;

  const int count = venue_count();
  if (count < 0) __builtin_trap();
  const int found = venue_find_by_ref("HERON");
  if (found < -1 || found >= 10000) __builtin_trap();
  for (int v = 0; v < 3; ++v) {
    venue_get_peg_key(1, v, "pic", "<None>");
    venue_get_tournament_key(v, 1, "Name", "x");
  }

  // The panel's choices come from the input too, in range or not.
  const uint8_t pick = size ? data[size - 1] : 0;
  game_settings = GameSettings{};
  game_settings.match_kind = uint8_t(pick % 5);
  const int k = settings_checked_match_kind();
  game_settings.match_venue[k] = int16_t(pick / 5 % 4 - 1);
  game_settings.match_peg[k] = int16_t(pick / 20);
  game_settings.tournament_number = int16_t(pick % 3);
  const PanelChoice c = panel_current_choice();
  if (c.month < 1 || c.month > 12 || c.hour < 0 || c.hour > 23 || c.peg < 1 || c.venue < 0) __builtin_trap();
  venue_draw_match_screen(DRAW_BACK, PANEL_MATCH_SETTINGS);
  pegmap_load(c.venue, c.peg);
  img_free_all();
  return 0;
}

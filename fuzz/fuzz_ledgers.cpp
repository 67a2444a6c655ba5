// Bytes as inf/ledgers.ini, read by the session: an input gives the rig (the ledger and
// the second entry chosen, which may lie past the catalogue, the indicator kind, the
// bait's weight), the flow under it, how many frames it lies in the water (indicator
// and roll) and the frame at which the angler strikes a bite; the rest of it is the
// catalogue. The tackle values are loaded through tackle_load_session, the rig runs its
// frames, then a bite of small figures runs in the rig's style's sequence to the strike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/ini_cache.h"
#include "lib/member_table.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/ledger_catalogue.h"
#include "session/ledger_rig.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/strike.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "tests/screen_probe/session_host.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

constexpr size_t kHeader = 10;

const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  return f;
}

// Every cell water 100 inches deep, flowing as given.
void fill_map(int speed, int direction) {
  pegmap_set_depth(0, 0, 100);
  pegmap_set_flow_speed(0, 0, speed);
  pegmap_set_flow_direction(0, 0, direction);
  constexpr size_t cells = std::size(peg_water_map);
  for (size_t n = 1; n < cells; n *= 2)
    std::memcpy(&peg_water_map[n], &peg_water_map[0], std::min(n, cells - n) * sizeof(PegMapCell));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes r{data, std::min(size, kHeader)};
  const int ledger = r.u8(), extra = r.u8(), kind = r.u8() % 6, bait_weight = r.u8() % 8;
  const int speed = r.u8() % 4, direction = r.u8() % 9, frames = r.u8() % 64, strike = r.u8() % 64;
  const uint8_t seed = r.u8();
  const bool retrieving = r.u8() & 1;
  scripted_session_bring_up(strike_at_frame_script(strike));
  const size_t catalogue = size > kHeader ? size - kHeader : 0;
  if (!folder().write("inf/ledgers.ini", data + std::min(size, kHeader), catalogue)) return 0;

  scripted_session_fresh_state();
  SessionState& s = session_state;
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 1;
  tackle_selection.fishing_style = STYLE_LEDGER;
  tackle_selection.selected_ledger = int16_t(ledger);
  tackle_selection.selected_extra_ledger = uint8_t(extra);
  tackle_selection.indicator_kind = uint8_t(kind);
  fill_map(speed, direction);
  rnd_seed(seed);

  tackle_load_session();
  s.tackle.bait_weight = int16_t(bait_weight);
  if (ledger_count() > kMaxLedgers) __builtin_trap();
  s.tackle_in_water = 1;
  s.tackle_x = 320.0f;
  s.tackle_y = 220.0f;
  s.line_out = 700.0f;
  s.slack_ratio = 700.0f / 600.0f;
  SpeciesRecord species;
  species.BITELEN[0] = species.BITELEN[1] = 1;
  species.BITESPEED[0] = species.BITESPEED[1] = 2;
  species.BITEPOWER[0] = species.BITEPOWER[1] = 3;
  species.BITESTRIKE[0] = species.BITESTRIKE[1] = 1;
  species.BITETIME = 2;
  try {
    for (int f = 0; f < frames; ++f) {
      if (tackle_indicator_ledger()) {
        indicator_update();
        ledger_flow_step();
      }
    }
    strike_run_style_bite(&species, 100, retrieving);
  } catch (const host::ScriptEnded&) {
    // The bite outlasted the script's strike by the run-out time: it went on polling.
  }
  timer_remove();
  session_state_reset();
  host::uninstall();
  ini_cache_clear();
  return 0;
}

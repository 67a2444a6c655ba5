// Each fishing style's bite on random bite figures: an input gives the species'
// BITELEN, BITESPEED, BITEPOWER, BITESTRIKE, BITETIME and BITEPATTERN, the fish's size,
// the float, whether the bait is being retrieved, the style (float; a ledger on each of
// the four indicators, its sensitivity and weight from the input; freeline; fly;
// spinning, the lure's depth from the input), the generator's first raw draws and the
// frame (below 64) at which the angler strikes with the space bar, so that every bite
// ends. BITELEN is kept to -16..15 (steps of four movements; larger ones only take
// longer, and a step with a short BITETIME takes no time for the strike to end); with
// BITETIME and BITESTRIKE from the input a short bite reaches its pull under, hold and
// letting go within those frames. The float is kept to 63 pixels long: a longer one
// only makes every redraw taller and the pull under longer (fuzz_rig draws floats of
// every length).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/strike.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "tests/screen_probe/session_host.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

// The water: 120 inches deep down to row 90, land below; made once, copied in.
void fill_water() {
  static const std::vector<PegMapCell> water = [] {
    pegmap_clear();
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int row = 0; row < PEGMAP_ROWS; ++row) pegmap_set_depth(c, row, row < 90 ? 120 : 0);
    return std::vector<PegMapCell>(std::begin(peg_water_map), std::end(peg_water_map));
  }();
  std::copy(water.begin(), water.end(), std::begin(peg_water_map));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes r{data, size};
  scripted_session_bring_up(strike_at_frame_script((r.i16() & 0x7FFF) % 64));
  scripted_session_fresh_state();
  SessionState& s = session_state;
  tackle_selection.float_depth = r.i16();
  fill_water();

  SpeciesRecord species;
  species.BITELEN[0] = int16_t(r.i16() % 16);
  species.BITELEN[1] = int16_t(r.i16() % 16);
  for (int16_t* f : {&species.BITESPEED[0], &species.BITESPEED[1], &species.BITEPOWER[0], &species.BITEPOWER[1],
                     &species.BITESTRIKE[0], &species.BITESTRIKE[1], &species.BITETIME})
    *f = r.i16();
  for (int16_t& w : species.BITEPATTERN) w = r.i16();
  const int32_t fish_size = int32_t(r.i16()) * int32_t(r.u8());
  TackleSetup& t = s.tackle;
  t.float_length = r.u8() % 64;
  t.float_width = r.u8() % 8;
  t.float_black = r.i16();
  t.float_bouyant = r.i16();
  t.float_sens = r.i16();
  t.bait_weight = int16_t(r.u8());
  s.tackle_in_water = 1;
  s.tackle_x = float(r.u8() * 640 / 256);
  s.tackle_y = float(r.u8() * 440 / 256);
  s.line_out = float(uint16_t(r.i16())) / 20.0f;
  s.bale_arm_on = r.u8() & 1;
  s.indicator_frame = int16_t(r.u8());
  const bool retrieving = r.u8() & 1;
  // The style: 0 float, 1..4 a ledger on that indicator, 5 freeline, 6 fly, 7 spinning.
  const int style = r.u8() % 8;
  t.ledger_sens = r.i16();
  t.ledger_weight = int16_t(std::max<int>(0, r.u8()));
  s.tackle_depth = float(r.u8() % 32);
  s.slack_ratio = 1.0f + float(r.u8()) / 64.0f;
  if (style == 0) {
    tackle_selection.fishing_style = STYLE_FLOAT;
  } else if (style <= 5) {
    tackle_selection.fishing_style = STYLE_LEDGER;
    tackle_selection.indicator_kind = uint8_t(style == 5 ? 1 : style);
    if (style == 5) t.ledger_weight = t.bait_weight = 0;
    else t.ledger_weight = int16_t(std::max<int>(t.ledger_weight, 2));
  } else {
    tackle_selection.fishing_style = style == 6 ? STYLE_FLY : STYLE_SPINNING;
  }
  rnd_script_clear();
  rnd_seed(r.u8());
  while (r.p + 2 <= r.n) rnd_script_push(r.i16());

  try {
    strike_run_style_bite(&species, fish_size, retrieving);
  } catch (const host::ScriptEnded&) {
    // The bite outlasted the script's strike by the run-out time: it went on polling.
  }
  rnd_script_clear();
  timer_remove();
  // What the input made is let go within it (the saved areas, the host and its script):
  // an input that ends holding more than it began with is run again by the leak check.
  session_state_reset();
  host::uninstall();
  return 0;
}

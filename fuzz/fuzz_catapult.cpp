// The catapult on random mixes, maps and aims: an input gives the groundbait mix (its
// eight slots, any numbers), where the tackle lies (anywhere, off the screen or not a
// number's worth of far: the aim starts there, kept to the screen), whether it is in the
// water, the path the pointer takes while aiming and where it clicks, a map of land and
// water, and how many passes the ball and its ring then run before the marker is
// cleared. The grid is the game's own array: a load stamped outside it is caught by the
// address sanitizer; the swim's count must match the loads in the grid.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/rnd.h"
#include "lib/timer.h"
#include "session/groundbait.h"
#include "session/ripple.h"
#include "session/session_state.h"
#include "tests/screen_probe/session_host.h"
#include "world/pegmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes r{data, size};
  ripple_alloc_buffer();
  // The pointer's path: up to 6 moves a few ticks apart, then the click.
  std::string script;
  const int moves = r.u8() % 7;
  for (int i = 0; i < moves; ++i) {
    const int x = uint16_t(r.i16()) % 640, y = uint16_t(r.i16()) % 480;
    script += "wait " + std::to_string(r.u8() % 64) + "\nmove " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  const int click_x = uint16_t(r.i16()) % 640, click_y = uint16_t(r.i16()) % 480;
  script += "wait 10\nclick " + std::to_string(click_x) + " " + std::to_string(click_y) + "\n";
  scripted_session_bring_up(script);

  scripted_session_fresh_state();
  SessionState& s = session_state;
  for (int16_t& slot : tackle_selection.groundbait_mix) slot = r.i16();
  s.tackle_in_water = r.u8() & 1;
  // Any float at all, the screen's size many times over, and the odd one that is no number.
  uint32_t bits = uint32_t(uint16_t(r.i16())) << 16 | uint16_t(r.i16());
  std::memcpy(&s.tackle_x, &bits, 4);
  bits = uint32_t(uint16_t(r.i16())) << 16 | uint16_t(r.i16());
  std::memcpy(&s.tackle_y, &bits, 4);
  // The map: each row land or water by a bit of the input, its depth from the row.
  const uint32_t rows_of_water = uint32_t(uint16_t(r.i16())) | uint32_t(uint16_t(r.i16())) << 16;
  pegmap_clear();
  for (int row = 0; row < PEGMAP_ROWS; ++row) {
    const int depth = ((rows_of_water >> (row % 32)) & 1) ? 1 + row : 0;
    for (int c = 0; c < PEGMAP_COLUMNS; ++c) pegmap_set_depth(c, row, depth);
  }
  std::fill(std::begin(groundbait_grid), std::end(groundbait_grid), BiteCellState{});
  const int passes = r.u8() * 3;
  rnd_seed(r.u8());
  rnd_script_clear();
  while (r.p + 2 <= r.n) rnd_script_push(r.i16());

  try {
    groundbait_clear_marker();
    groundbait_fire_catapult();
    for (int i = 0; i < passes; ++i) groundbait_land();
    groundbait_clear_marker();
  } catch (const host::ScriptEnded&) {
    // The click came before the script ran out, or the aim went on polling past it.
  }
  long loads = 0;
  for (const BiteCellState& c : groundbait_grid) loads += c.loads;
  if (loads != s.groundbait_count) __builtin_trap();
  rnd_script_clear();
  timer_remove();
  session_state_reset();
  host::uninstall();
  return 0;
}

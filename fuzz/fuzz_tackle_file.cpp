// Bytes as a rod file and as a reel file (tackle/rods/ and tackle/reels/): read into the
// records as set-up reads them, then a pole's sections stepped both ways, the reel's
// speed stepped as the key table offers it, a pole's and a rod's line pulled at several
// tensions, the hook-set change and every drag step worked out, and the rod's drawing
// values taken. No undefined behaviour, and the pole's line and elastic stay in range.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_game_folder.h"
#include "lib/edition.h"
#include "lib/rnd.h"
#include "session/rod.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "winadd/equipment.h"
#include "winadd/pole.h"
#include "winadd/rod_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"data/keep", ""}});
  lib::set_edition(lib::Edition::Windows);
  if (!folder.write("tackle/rods/fuzz.tkl", data, size)) return 0;
  if (!folder.write("tackle/reels/fuzz.tkl", data, size)) return 0;
  equipment_reset();
  current_reel = ReelRecord{};
  rod_load_record();
  reel_load_record();
  if (current_rod.type != TACKLE_ROD_AND_REEL) {
    const RodRecord& r = current_rod;
    if (r.elastic_strength < 1 || r.elastic_strength > 16) __builtin_trap();
    if (r.pole_line_length < 1 || (r.max_line >= 1 && r.max_line >= r.min_line && r.pole_line_length > r.max_line))
      __builtin_trap();
  }
  tackle_start_reach_and_speed();
  for (int i = 0; i < 40; ++i) tackle_speed_step(i < 20);
  for (bool up : {true, false})
    for (int i = 0; i < 40 && tackle_speed_step_offered(up); ++i) tackle_speed_step(up);
  (void)reel_speed_mark_y(reel_speed_step);
  for (int step = 0; step < reel_drag_steps() && step < 400; ++step) (void)reel_drag_pounds(step);
  for (float t : {0.0f, 50.0f, 95.0f, 100.0f}) {
    (void)pole_line_out(t, 1024);
    (void)pole_line_out(t, INT32_MAX);
  }
  (void)rod_hook_chance_change();
  const RodShape shape = tackle_rod_shape();
  float x = 0.0f, y = 0.0f;
  tackle_rod_tip_from_mouse(&x, &y, 320, 240);
  (void)shape;
  return 0;
}

// Bytes as a rod file and as a reel file (tackle/rods/ and tackle/reels/, named to come
// first, so set-up with no saved choice reads them): read into the records as set-up
// reads them, then a pole's sections stepped both ways, the reel's
// speed stepped as the key table offers it, a pole's and a rod's line pulled at several
// tensions, the hook-set change and every drag step worked out, and the rod's drawing
// values taken. Then the "Rod and reel selection" dialog over them and a shipped rod and
// reel, on the Windows platform's headless window: clicks on its arrows and its Rod and
// Reel pages (Escape after each page) picked by the input's last bytes, closed with Close
// or stopped while it waits (its saved background must still be freed), the records read
// again at the close. Then a session with the fuzzed rod (or pole) and reel on that
// window: 200 passes of the loop and a fight under a script the input picks
// (fuzz/fuzz_tackle_session.h). No undefined behaviour, no leak, and the pole's line and
// elastic stay in range after every record load and throughout the session and fight.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_tackle_session.h"
#include "host/host.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/edition.h"
#include "lib/rnd.h"
#include "tests/graphics/display_fixture.h"
#include "session/rod.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "winadd/equipment.h"
#include "winadd/pole.h"
#include "winadd/rod_dialog.h"
#include "winadd/rod_files.h"
#include "win/messages.h"
#include "win/mouse_device.h"
#include "win/shell.h"

namespace {

// A pole's line and elastic as every record load leaves them.
void check_pole_ranges() {
  const RodRecord& r = current_rod;
  if (r.type == TACKLE_ROD_AND_REEL) return;
  const int least = r.min_line > 1 ? r.min_line : 1;
  if (r.elastic_strength < 1 || r.elastic_strength > 16) __builtin_trap();
  if (r.pole_line_length < least || (r.max_line >= least && r.pole_line_length > r.max_line)) __builtin_trap();
}

// The dialog's clicks: up to 8 of its seven buttons, a page shut with Escape after Rod
// or Reel, then Close unless the input stops the run while the dialog waits.
std::string dialog_script(const uint8_t* data, size_t size) {
  FuzzBytes in{data, size, size > 6 ? size - 6 : 0};
  static const char* const kButtons[] = {"178 174", "462 174", "178 224", "462 224", "220 153", "220 203"};
  std::string s = "wait 20\n";
  const uint8_t plan = in.u8();
  for (int i = plan % 9; i > 0; --i) {
    const int b = in.u8() % 6;
    s += std::string("click ") + kButtons[b] + "\nwait 20\n";
    if (b >= 4) s += "key Escape\nwait 20\n";
  }
  if (plan & 0x80) return s;  // stopped while the dialog waits
  return s + "click 320 275\nwait 20\n";
}

// The window comes up once (its pixel table and surfaces are costly): true when it is.
bool window_up() {
  static const bool window = [] {
    graphics_test::play_script_text("");
    return win_shell_start() == 1;
  }();
  return window;
}

// Each input gets a new headless host playing its script, shown the window's display,
// and a fresh mouse.
void run_dialog(const std::string& script) {
  fuzz_tackle_session::play(script);
  try {
    rod_open_selection_dialog();
    check_pole_ranges();
  } catch (const host::ScriptEnded&) {
  }
  rod_free_lists();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"data/keep", ""},
                                 {"tackle/rods/shipped.tkl", "[TACKLE]\r\nREF=FLOAT12\r\nNAME=Float rod\r\n"},
                                 {"tackle/reels/shipped.tkl", "[TACKLE]\r\nREF=MATCHREEL\r\nNAME=Match reel\r\n"}});
  static const bool drawn_with = (folder.copy_from(QUILL_GAME_DIR, {"fonts/dos.OVF", "fonts/tm15.OVF",
                                                                    "cursors/busy.ovc", "cursors/mscur1.ovc"}),
                                  true);
  (void)drawn_with;
  lib::set_edition(lib::Edition::Windows);
  if (!folder.write("tackle/rods/fuzz.tkl", data, size)) return 0;
  if (!folder.write("tackle/reels/fuzz.tkl", data, size)) return 0;
  equipment_reset();
  current_reel = ReelRecord{};
  rod_load_record();
  reel_load_record();
  check_pole_ranges();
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
  if (!window_up()) return 0;
  run_dialog(dialog_script(data, size));
  // The session fishes with the fuzzed files again, whatever the dialog chose; the
  // elastic and pole line it set are kept, as a record load keeps them.
  std::fill_n(saved_rod_ref, kRefSize, '\0');
  std::fill_n(saved_reel_ref, kRefSize, '\0');
  FuzzBytes in{data, size, size > 64 ? size - 64 : 0};  // the file's last lines pick the play
  fuzz_tackle_session::run(in, check_pole_ranges);
  return 0;
}

// Text as the float and ledger catalogues, inf/floats.ini and inf/ledgers.ini (the
// input cut at its first 0 byte), every value as the file may hold it: a float up to
// 255 pixels long and wide, any colours, weights and sensitivities. The session's tackle
// is loaded from them as a session loads it (the float, float(n) of the first byte
// after the cut, and the ledger with an extra ledger, as the next two name), the
// ledger's weights worked out, then the float rig drawn for a few frames over a
// patterned scene (fuzz_rig_scene.h) and erased: the scene must be back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_rig_scene.h"
#include "lib/game_settings.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "session/float_draw.h"
#include "session/float_rig.h"
#include "session/ledger_catalogue.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"

using namespace fuzz_rig_scene;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"inf/baits.ini", "[Bait(0)]\r\nName=Maggots\r\nWeight=1\r\n"}});
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string_view floats = input.substr(0, nul);
  folder.write(FLOATS_FILE, floats.data(), floats.size());
  folder.write(LEDGER_CATALOGUE_FILE, floats.data(), floats.size());  // the same text read as ledgers
  FuzzBytes r{data, size, nul == std::string_view::npos ? size : nul + 1};

  start_on_scene();
  SessionState& s = session_state;
  member_table[0] = MemberRecord{};
  current_member = 0;
  tackle_selection = TackleSelection{};
  tackle_selection.selected_float = int16_t(r.u8() % 8);
  tackle_selection.selected_ledger = int16_t(r.u8() % 8);
  tackle_selection.selected_extra_ledger = uint8_t(r.u8() % 8);
  tackle_selection.float_depth = r.i16();

  // The ledger: its weights as the cast and the bite indicator take them.
  tackle_selection.fishing_style = STYLE_LEDGER;
  tackle_load_session();
  if (s.tackle.ledger_weight < 0) __builtin_trap();  // weights are never below 0
  (void)tackle_total_weight();
  (void)tackle_indicator_ledger();
  tackle_sink_speed();

  // The float, drawn.
  tackle_selection.fishing_style = STYLE_FLOAT;
  tackle_load_session();
  if (s.tackle.float_weight < 0) __builtin_trap();
  pegmap_clear();
  fill_map(r.u8(), r.u8() % 4, r.u8() % 9);
  s.tackle_in_water = 1;
  s.tackle_x = r.unit(639.0f);
  s.tackle_y = 60.0f + r.unit(419.0f);
  s.tackle_depth = r.unit(300.0f);
  s.rig_phase = int16_t(r.u8() % 5);
  s.indicator_frame = int16_t(r.u8() % 300);
  s.line_out = r.unit(3000.0f);
  tackle_sink_speed();
  mouse_x = int16_t(r.u8() * 640 / 256);
  mouse_y = int16_t(r.u8() * 480 / 256);
  const int frames = 1 + r.u8() % 4;
  for (int frame = 0; frame < frames; ++frame) {
    session_reset_dirty_rows();
    tackle_follow_mouse(0.0f, 0);
    tackle_update_line();
    if (!s.tackle_in_water) break;
    tackle_update(false);
    tackle_draw_line(LINE_ERASE, DRAW_BACK);
    tackle_draw_line(LINE_DRAW, DRAW_BACK);
    tackle_follow_mouse(0.0f, 1);
  }
  erase_and_check_scene();
  return 0;
}

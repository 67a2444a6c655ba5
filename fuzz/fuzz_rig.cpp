// The float rig on random floats, maps and positions: an input gives the float's
// values, the bait, the set depth, a patch of peg map (depths and flow), the wind and
// flow speed, the rig's place (down to row 530, below the screen), its phase, the bale
// arm, the line out, the rod's mouse position and how many frames run (1 to 48: the
// input sets every counter and phase, so none needs a long run to be reached). The
// frames of phases, drift, line and rod run over a patterned scene, the mouse moving
// every 8th; then the line, the float and the rod are erased and the scene must be back
// exactly, outside the line's panel fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_rig_scene.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/startup_options.h"
#include "session/float_draw.h"
#include "session/float_rig.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"
#include "world/pegmap.h"

using namespace fuzz_rig_scene;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes r{data, size};
  start_on_scene();
  SessionState& s = session_state;
  light_factor = float(r.u8() % 11) / 10.0f;
  member_table[0] = MemberRecord{};
  current_member = 0;
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = int16_t(r.u8() % 3);
  member_table[0].rod_quality = r.u8() & 1;

  tackle_selection = TackleSelection{};
  tackle_selection.fishing_style = STYLE_FLOAT;
  tackle_selection.float_depth = r.i16();
  TackleSetup& t = s.tackle;
  t.float_length = r.u8();
  t.float_width = r.u8() % 8;  // the game's are 1 to 3 pixels; wider ones are only slower
  t.float_black = r.i16();
  t.float_topcol = int16_t(r.i16() & 0x7FFF);
  t.float_lumin = r.u8() & 1;
  t.float_bouyant = r.i16();
  t.float_sens = r.i16();
  t.float_shot = r.u8();
  t.bait_weight = int16_t(std::abs(int(r.i16())) % 2000);
  game_settings.todays_weather.wind_x = r.i16();
  game_settings.todays_weather.wind_y = r.i16();
  startup_options.flow_speed = r.i16();

  pegmap_clear();
  const uint8_t depth = r.u8(), speed = r.u8() % 4, direction = r.u8() % 9;
  fill_map(depth, speed, direction);
  // The last rows are land, so that a rig drifting down the map meets the bank. A
  // column's cells lie together in the map, its last rows at its end.
  const PegMapCell water = peg_water_map[0];
  pegmap_set_depth(0, 0, 0);
  const PegMapCell land = peg_water_map[0];
  peg_water_map[0] = water;
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    std::fill_n(&peg_water_map[size_t(c) * PEGMAP_ROWS + 90], PEGMAP_ROWS - 90, land);
  for (int k = 0; k < 8; ++k) pegmap_set_depth(r.u8() % PEGMAP_COLUMNS, r.u8() % PEGMAP_ROWS, r.u8());

  s.tackle_in_water = 1;
  s.tackle_x = r.unit(639.0f);
  s.tackle_y = r.unit(530.0f);
  s.tackle_depth = r.unit(300.0f);
  s.rig_phase = int16_t(r.u8() % 5);
  if (r.u8() & 1) s.rig_phase = RIG_TWITCHING;
  s.rig_counter = r.i16();
  s.rig_timer = r.i16();
  s.rig_target = r.i16();
  s.float_lean = r.u8() % 10;
  s.indicator_frame = int16_t(r.u8() % 300);
  s.bale_arm_on = r.u8() & 1;
  s.line_out = r.unit(3000.0f);
  s.status_lines_on = r.u8() & 1;
  tackle_sink_speed();
  mouse_x = int16_t(r.u8() * 640 / 256);
  mouse_y = int16_t(r.u8() * 480 / 256);
  const int frames = 1 + r.u8() % 48;

  for (int frame = 0; frame < frames; ++frame) {
    session_reset_dirty_rows();
    const float x0 = s.tackle_x, y0 = s.tackle_y;
    bool redraw = tackle_follow_mouse(0.0f, 0) != 0;
    if (tackle_update_line()) redraw = true;
    if (!s.tackle_in_water) break;
    tackle_update(false);
    if (tackle_cell_depth(s.tackle_x, s.tackle_y) == 0) {
      s.tackle_x = x0;
      s.tackle_y = y0;
      tackle_redraw_rig(false, DRAW_BACK);
    }
    if (redraw || s.tackle_x != x0 || s.tackle_y != y0) {
      tackle_draw_line(LINE_ERASE, DRAW_BACK);
      tackle_draw_line(LINE_DRAW, DRAW_BACK);
      tackle_follow_mouse(0.0f, 1);
    }
    if (frame % 8 == 0) mouse_x = int16_t((mouse_x + 97) % 640);
  }

  erase_and_check_scene();
  return 0;
}

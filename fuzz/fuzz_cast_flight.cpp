// The cast's flight on random casts: an input gives the power (-1000..1000), the aim,
// the peg's Castadd text, the float's, ledger's and bait's weights, the wind, the
// style, the conditions switch and a peg map drawn from a few bytes. The flight that
// cast gives may take at most 4000 steps (6000 for a fly at half as many); then
// cast_fly_tackle flies it headless, its power halved until it takes at most 64 steps
// (every phase of the arc and the wind's drift come in a short flight as in a long
// one, and the drift takes it off any side of the screen), and lands or refuses it:
// map reads stay inside the map and a landing is in the water or refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/ini_cache.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/cast_flight.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/ripple.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

constexpr std::string_view kVenues =
    "[venue(0)]\r\nname=Fuzz\r\nref=FUZZ\r\nPegs=1\r\npegdir=venues/FUZZ/pegs.ini\r\n";

// The most steps a flight flown here takes (a fly half as many again).
constexpr int kFlightSteps = 64;

// The map: water from the far bank's row down to the shore's, land outside it. Every
// column is the same: the first is made and copied across (the map is held column by
// column), doubling what is copied each time.
void fill_map(int shore, int far_bank, uint8_t depth) {
  for (int row = 0; row < PEGMAP_ROWS; ++row) peg_water_map[size_t(row)].bytes[3] = 0;
  for (int row = std::max(far_bank, 0); row < std::min(shore, PEGMAP_ROWS); ++row)
    peg_water_map[size_t(row)].bytes[3] = depth;
  constexpr size_t cells = size_t(PEGMAP_COLUMNS) * PEGMAP_ROWS;
  for (size_t n = PEGMAP_ROWS; n < cells; n *= 2)
    std::memcpy(&peg_water_map[n], &peg_water_map[0], std::min(n, cells - n) * sizeof(PegMapCell));
}

void bring_up() {
  static bool up = false;
  if (up) return;
  up = true;
  fuzz_headless_screen();
  screen_alloc_back_buffer();
  ImageRecord* rec = img_cache_add("fuzzcast.pcx");
  rec->width = 640;
  rec->height = 480;
  rec->pixels.resize(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) rec->pixels[size_t(i)] = uint16_t((i * 7) & 0x7BDE);
  dos::timer_chip_reset();
  timer_install(3);
  dos::mouse_driver_clear();
  mouse_init();
  ripple_alloc_buffer();
  // The scene, drawn and shown once: a flight puts back what it drew over, and what a
  // landing leaves never steers the next flight.
  session_state.scene_picture = rec;
  scene_draw();
  screen_present();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"inf/venues.ini", kVenues}});
  bring_up();
  FuzzBytes r{data, size};
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  SessionState& s = session_state;
  s.scene_picture = img_find("fuzzcast.pcx");
  s.status_lines_on = 0;
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  member_table[0] = MemberRecord{};
  current_member = 0;

  const int power = r.i16() % 1001;
  const float aim = float(r.i16()) / 16.0f;
  // The peg's casting allowance as the file gives it: a number or any text.
  std::string castadd;
  const int castadd_len = r.u8() % 12;
  for (int i = 0; i < castadd_len; ++i) {
    const char c = char(r.u8());
    if (c != '\r' && c != '\n' && c != '\0') castadd += c;
  }
  const std::string pegs = "[peg(1)]\r\nCastadd=" + castadd + "\r\n";
  folder.write("venues/FUZZ/pegs.ini", pegs.data(), pegs.size());
  ini_cache_clear();
  tackle_selection.fishing_style = uint8_t(r.u8() % 4);
  s.tackle.float_weight = r.i16();
  s.tackle.ledger_weight = r.i16();
  s.tackle.bait_weight = r.i16();
  game_settings.todays_weather.wind_x = r.i16();
  game_settings.todays_weather.wind_y = r.i16();
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = int16_t(r.u8() % 3);
  light_factor = float(r.u8() % 11) / 10.0f;
  // The map: land below a shore row and above a far-bank row, water between, with
  // a few cells changed.
  pegmap_clear();
  const int shore = r.u8() % 97, far_bank = r.u8() % 97;
  fill_map(shore, far_bank, r.u8());
  for (int k = 0; k < 8; ++k) pegmap_set_depth(r.u8() % PEGMAP_COLUMNS, r.u8() % PEGMAP_ROWS, r.u8());

  const int w = tackle_total_weight();
  const int allowance = ini_to_int(venue_get_peg_key(1, 0, "Castadd", "0").c_str());
  CastFlight f = cast_flight_begin(aim, power, allowance, w, session_style(), game_settings.todays_weather.wind_x,
                                   game_settings.todays_weather.wind_y);
  if (f.steps < 1 || f.steps > 6000 || f.count > 4000) std::abort();

  int flown = power;
  while (cast_flight_steps(flown, allowance, w) > kFlightSteps) flown /= 2;
  cast_fly_tackle(aim, flown);
  if (s.tackle_in_water && cast_landing_at(s.tackle_x, s.tackle_y) != CAST_LEGAL) std::abort();
  s.tackle_in_water = 0;
  return 0;
}

// The bite checks on random maps and inputs: any month, hour, style, cover, position
// and weights run through every check and the fish's weight.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lib/rnd.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {
struct Reader {
  const uint8_t* d;
  size_t n, p = 0;
  int16_t i16() {
    int16_t v = 0;
    if (p + 2 <= n) std::memcpy(&v, d + p, 2);
    p += 2;
    return v;
  }
  uint8_t u8() { return p < n ? d[p++] : 0; }
};
// Cell states handed to the checks through in.cells; only cell 0 takes input values, and being
// static, the others stay zero from one input to the next.
BiteCellState g_cells[PEGMAP_COLUMNS * PEGMAP_ROWS];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader starts at byte 0, while the map patch below is taken from byte 64 on.
  Reader r{data, size};
  rnd_seed(r.u8());
  std::memset(peg_water_map, 0, sizeof peg_water_map);
  // The first part of the input is a patch of map, the rest inputs and a species.
  size_t map_bytes = size > 64 ? std::min<size_t>(size - 64, sizeof peg_water_map) : 0;
  std::memcpy(peg_water_map, data + 64 * (size > 64), map_bytes);
  BiteInputs in;
  // The value is signed, so the remainder runs from -15 to 15.
  in.level = r.i16() % 16;
  in.tackle_x = r.i16();
  in.tackle_y = r.i16();
  in.tackle_depth = r.i16();
  in.hook_bait = r.i16();
  in.hook_size = r.i16();
  in.line_strength = r.i16();
  in.float_depth = r.i16();
  in.groundbait_mix[0] = r.i16();
  in.fishing_style = r.i16();
  in.match_kind = r.i16();
  in.match_month = r.i16();
  in.match_start_hour = r.i16();
  in.weather.temperature = r.i16();
  in.weather.cloud = r.u8();
  in.weather.rain = r.u8();
  in.weather.sun = r.u8();
  in.session_fish_count = r.i16();
  in.session_seconds = r.i16();
  in.tackle_total_weight = r.i16();
  in.groundbait_count = r.i16();
  g_cells[0].loads = r.i16();
  g_cells[0].groundbait_time = r.i16();
  g_cells[0].cast_time = r.i16();
  in.cells = g_cells;
  in.retrieving = r.u8() & 1;
  bite_inputs = in;
  // One bait is made the first time so that index 0 exists; it is kept, and later inputs only
  // rewrite its fields.
  if (bait_catalogue.empty()) {
    BaitRecord b;
    std::memcpy(b.Ref, "MAGGOT", 7);
    bait_catalogue.push_back(b);
  }
  bait_catalogue[0].Sight = r.i16();
  bait_catalogue[0].Smell = r.i16();
  bait_catalogue[0].Move = r.i16();
  bait_catalogue[0].Sinkspd = r.i16();
  bait_catalogue[0].Minsize = r.i16();

  // A minimal species text, just enough to load; its factors and sizes are then overwritten from
  // the input.
  std::string text = "GENERAL 50 50 50 50\r\nSMELL\r\nVISION\r\nWEATHER 50 50 50 50 S\r\nBAIT 50 50 50 M\r\n";
  SpeciesRecord* s = species_load_buffer("t", reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
  for (int f = 0; f < FACT_COUNT; ++f)
    for (int c = 0; c < 4; ++c) s->factors[f][c] = int16_t(r.u8() * (r.u8() & 1 ? 128 : 1));
  s->GREED = r.i16();
  s->BOTTOM = r.i16();
  s->SURFACE = r.i16();
  s->MINSIZE = r.i16();
  s->MAXSIZE = r.i16();
  s->groundbait_bite = r.i16();
  s->groundbait_size = r.i16();
  for (auto& v : s->SIZE) v = r.i16();
  species_normalise(s);
  const int x = int(in.tackle_x), y = int(in.tackle_y);
  bitetest_groundbait_factor(s, x, y);
  bitetest_bait(s);
  bitetest_style(s);
  bitetest_bait_depth(x, y, in.tackle_depth, s);
  bitetest_area(x, y, s);
  bitetest_water_depth(x, y, s);
  bitetest_water_flow(x, y, s);
  bitetest_time(s);
  bitetest_weather(s);
  bitetest_conditions(s);
  bitetest_month(s);
  bitetest_fish_per_minute();
  bitetest_fish_caution(x, y, s);
  bitetest_fish_size(x, y, s);
  bitetest_session_groundbait(s);
  bite_chain_decide(s);
  // The species is loaded afresh for each input and freed here.
  species_free_list(s);
  return 0;
}

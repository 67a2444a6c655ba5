// Swim spots drawn from an arbitrary peg map file (any length, any bytes).
#include <cstdint>

#include "fuzz/fuzz_game_folder.h"
#include "lib/rnd.h"
#include "world/angler.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f({{"inf/venues.ini", "[venue(0)]\r\nname=F\r\nPegs=1\r\npegdir=pegs.ini\r\n"},
                                         {"pegs.ini", "[peg(1)]\r\ndata=peg1.map\r\n"}});
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!folder().write("peg1.map", data, size)) return 0;
  PegAnglerState a;
  a.venue = 0;
  a.peg = 1;
  rnd_seed(uint32_t(size));
  angler_draw_swim_spots(&a);
  for (const SwimSpot& s : a.swim_spots) {
    if (s.x < 0 || s.x > 127 || s.y < 0 || s.y > 90) __builtin_trap();
    size_t offset = size_t(s.x * PEGMAP_ROWS + s.y) * 4;
    // A dry spot past the end of the file, never a cell read from beyond it.
    if (offset + 4 > size && s.cell.bytes[3] != 0) __builtin_trap();
  }
  return 0;
}

// Swim spots drawn from an arbitrary peg map file (any length, any bytes).
#include <cstdint>

#include "fuzz/fuzz_one_peg.h"
#include "lib/rnd.h"
#include "world/angler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_one_peg_map(data, size)) return 0;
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

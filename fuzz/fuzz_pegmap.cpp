// Bytes as a peg's water map file (any length): loaded through the venue's peg file,
// every cell read as the game reads it (depth, features, flow, the depth's text and
// tint), saved and loaded again unchanged. Cells past the end of the file are land.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "world/pegmap.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f({{"inf/venues.ini", "[venue(0)]\r\nname=F\r\nPegs=1\r\npegdir=pegs.ini\r\n"},
                                 {"pegs.ini", "[peg(1)]\r\ndata=peg1.map\r\n"}});
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!folder().write("peg1.map", data, size)) return 0;
  pegmap_clear();
  if (pegmap_load(0, 1) != 1) __builtin_trap();
  bool depth_seen[256] = {};
  for (int c = -1; c <= PEGMAP_COLUMNS; ++c)
    for (int r = -1; r <= PEGMAP_ROWS; ++r) {
      const int depth = pegmap_depth(c, r);
      const size_t offset = size_t(c * PEGMAP_ROWS + r) * 4;
      const bool on_map = c >= 0 && c < PEGMAP_COLUMNS && r >= 0 && r < PEGMAP_ROWS;
      if (depth != (on_map && offset + 4 <= size ? data[offset + 3] : 0)) __builtin_trap();
      // On the map a cell may hold any feature (one is read); off it, none.
      if (on_map) pegmap_has_feature(c, r, (c + r) % 12);
      else
        for (int k = 0; k < 12; ++k)
          if (pegmap_has_feature(c, r, k)) __builtin_trap();
      const int speed = pegmap_flow_speed(c, r), direction = pegmap_flow_direction(c, r);
      if (speed < 0 || speed > 3 || direction < 0 || direction > 8) __builtin_trap();
      if (!on_map && (speed != 0 || direction != 8)) __builtin_trap();  // land: no flow
      // The depth's text and tint depend on the depth alone: once for each depth.
      if (depth < 0 || depth > 255) __builtin_trap();
      if (depth_seen[depth]) continue;
      depth_seen[depth] = true;
      if (std::strlen(pegmap_depth_text(depth)) == 0) __builtin_trap();
      pegmap_depth_colour(depth);
    }
  std::vector<uint8_t> kept(reinterpret_cast<const uint8_t*>(peg_water_map),
                            reinterpret_cast<const uint8_t*>(peg_water_map) + PEGMAP_BYTES);
  if (pegmap_save_file("peg2.map") != 1 || pegmap_load_file("peg2.map") != 1) __builtin_trap();
  if (std::memcmp(kept.data(), peg_water_map, PEGMAP_BYTES) != 0) __builtin_trap();
  return 0;
}

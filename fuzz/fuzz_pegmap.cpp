// Bytes as a peg's water map file (any length): loaded through the venue's peg file,
// every cell checked against the file (cells past its end are land), the cells read as
// the game reads them (depth, features, flow, the depth's text and tint), saved and
// loaded again unchanged.
//
// What a cell reads as depends on its four bytes and on whether it lies on the map
// alone, so each stretch of equal cells is read once (a file of random bytes has every
// cell read; a real map's open water once a stretch), and the cells off the map, which
// hold nothing whatever the file, once a process.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_one_peg.h"
#include "world/pegmap.h"

namespace {

bool on_map(int c, int r) { return c >= 0 && c < PEGMAP_COLUMNS && r >= 0 && r < PEGMAP_ROWS; }

// The cell as the accessors read it; traps on an answer out of range.
void read_cell(int c, int r, bool (&depth_seen)[256]) {
  const int depth = pegmap_depth(c, r);
  if (on_map(c, r)) {
    pegmap_has_feature(c, r, (c + r) % 12);  // any feature may be set: one is read
  } else {
    for (int k = 0; k < 12; ++k)
      if (pegmap_has_feature(c, r, k)) __builtin_trap();
  }
  const int speed = pegmap_flow_speed(c, r), direction = pegmap_flow_direction(c, r);
  if (speed < 0 || speed > 3 || direction < 0 || direction > 8) __builtin_trap();
  if (!on_map(c, r) && (speed != 0 || direction != 8 || depth != 0)) __builtin_trap();  // land: no flow
  // The depth's text and tint depend on the depth alone: once for each depth.
  if (depth < 0 || depth > 255) __builtin_trap();
  if (depth_seen[depth]) return;
  depth_seen[depth] = true;
  if (std::strlen(pegmap_depth_text(depth)) == 0) __builtin_trap();
  pegmap_depth_colour(depth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_one_peg_map(data, size)) return 0;
  pegmap_clear();
  if (pegmap_load(0, 1) != 1) __builtin_trap();

  // Every cell as the file gives it, nothing past its end (a part cell is land): the
  // map cleared, then the file's bytes. Compared whole, not a cell at a time.
  static const std::array<uint8_t, PEGMAP_BYTES> kNothing{};
  const size_t filled = std::min(size, size_t(PEGMAP_BYTES));
  const auto* map = reinterpret_cast<const uint8_t*>(peg_water_map);
  if ((filled && std::memcmp(map, data, filled) != 0) ||
      std::memcmp(map + filled, kNothing.data(), PEGMAP_BYTES - filled) != 0)
    __builtin_trap();

  bool depth_seen[256] = {};
  // Where each cell lies, and the cells off the map: the same whatever the file.
  static const bool positions_read = [&depth_seen] {
    for (int c = -1; c <= PEGMAP_COLUMNS; ++c)
      for (int r = -1; r <= PEGMAP_ROWS; ++r) {
        if (pegmap_cell(c, r) != (on_map(c, r) ? &peg_water_map[c * PEGMAP_ROWS + r] : nullptr)) __builtin_trap();
        if (!on_map(c, r)) read_cell(c, r, depth_seen);
      }
    return true;
  }();
  (void)positions_read;
  // The cells in the file's order (by column, then row), each stretch of equal cells once.
  uint32_t before = 0;
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) {
      uint32_t bytes;
      std::memcpy(&bytes, &peg_water_map[c * PEGMAP_ROWS + r], sizeof bytes);
      if ((c || r) && bytes == before) continue;
      before = bytes;
      read_cell(c, r, depth_seen);
    }

  static std::array<PegMapCell, PEGMAP_COLUMNS * PEGMAP_ROWS> kept;
  std::copy(std::begin(peg_water_map), std::end(peg_water_map), kept.begin());
  if (pegmap_save_file("peg2.map") != 1 || pegmap_load_file("peg2.map") != 1) __builtin_trap();
  if (std::memcmp(kept.data(), peg_water_map, PEGMAP_BYTES) != 0) __builtin_trap();
  return 0;
}

// The settings blocks read from arbitrary bytes: any length, any values, then written
// back. Reading never reaches past the block and writing gives the block's size.
#include <cstdint>
#include <span>

#include "frontend/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameSettings g;
  TackleSelection t;
  std::span<const uint8_t> bytes(data, size);
  settings_overlay_general(g, bytes);
  settings_overlay_rod(t, bytes);
  auto gb = settings_general_bytes(g);
  auto tb = settings_rod_bytes(t);
  // What was read comes back byte for byte (list heads excepted).
  for (size_t i = 0; i < size && i < 67; ++i)
    if (gb[i] != data[i]) __builtin_trap();
  for (size_t i = 0; i < size && i < 28; ++i)
    if (tb[i] != data[i]) __builtin_trap();
  (void)settings_checked_match_kind();
  return 0;
}

// Bytes as inf/baits.ini: the bait catalogue loaded from it, every record read back.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_ini_input.h"
#include "world/bait.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzIniInput input("inf/baits.ini", data, size);
  if (!input) return 0;
  bait_unload();
  const int read = bait_load_all();
  // Sections Bait(0) up to the first without a Ref, plus the end marker.
  if (read < 1 || bait_count() != read - 1) __builtin_trap();
  for (int n = 0; n < bait_count(); ++n) {
    const BaitRecord* b = bait_by_index(n);
    if (!b || std::strlen(b->Ref) > 8 || b->Ref[8] != 0) __builtin_trap();
  }
  bait_unload();
  return 0;
}

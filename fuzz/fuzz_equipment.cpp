// Bytes as the Windows program's rod and reel choice, data/equip.dat: read over the
// built-in rod as start-up reads it (a short file replaces the bytes it has, a longer
// one gives its first 99; its floating-point values taken as their raw bits, NaNs and
// infinities too), then saved: the file is the same 99 bytes, every value's bits kept.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_game_folder.h"
#include "winadd/equipment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"data/keep", ""}});
  if (!folder.write(kEquipmentFile, data, size)) return 0;
  equipment_reset();
  auto want = equipment_bytes();
  std::memcpy(want.data(), data, size < want.size() ? size : want.size());
  rod_load_equipment();
  if (equipment_bytes() != want) __builtin_trap();
  // The values as the game holds them, taken as numbers.
  volatile double ela = current_rod.ela * 2.0;
  volatile float bend = current_rod.bend + 1.0f;
  (void)ela;
  (void)bend;
  rod_save_equipment();
  auto saved = host::read_file(kEquipmentFile);
  if (!saved || saved->size() != want.size() || std::memcmp(saved->data(), want.data(), want.size()) != 0)
    __builtin_trap();
  return 0;
}

// Bytes as the Windows program's sound and control settings, data/sndsets.dat: read
// over the built-in block as start-up reads it (a short file replaces the bytes it has,
// a longer one gives its first 8), the session's pointer divisor taken from the speed
// read (finite, above 0), then saved: the file is the block's 8 bytes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_game_folder.h"
#include "winadd/sound_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"data/keep", ""}});
  if (!folder.write(kSoundSettingsFile, data, size)) return 0;
  sound_settings = SoundSettings{};
  auto want = sndset_bytes(sound_settings);
  std::memcpy(want.data(), data, size < want.size() ? size : want.size());
  sndset_load();
  if (sndset_bytes(sound_settings) != want) __builtin_trap();
  const float divisor = sndset_mouse_divisor(sound_settings.mouse_speed);
  if (!std::isfinite(divisor) || divisor <= 0.0f) __builtin_trap();
  sndset_save();
  auto saved = host::read_file(kSoundSettingsFile);
  if (!saved || saved->size() != want.size() || std::memcmp(saved->data(), want.data(), want.size()) != 0)
    __builtin_trap();
  return 0;
}

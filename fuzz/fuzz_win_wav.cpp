// Wave files for the Windows program's sample slots (add-ons' too): the reader, then a
// slot loaded from what it accepted, looped for half a second at a pitch and volume
// taken from the input's first bytes, and freed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/sound.h"
#include "win/mixer.h"
#include "win/sound_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool up = snd_init() == 1;  // no host: the mixer runs into nothing
  if (!up || size < 4) return 0;
  const int pitch = 100 + int((uint32_t(data[0]) << 8 | data[1]) * 100'000u / 65535u);
  const int volume = int(data[2]) - 128;
  const int slot = win::snd_load_wav_bytes(std::span<const uint8_t>(data + 3, size - 3), SND_CTRL_ALL);
  if (slot < 0) return 0;
  snd_set_frequency(slot, pitch);
  snd_play(slot, SND_PLAY_LOOPING, volume);
  static std::vector<int16_t> out(2 * win::kMixRate / 2);
  win::mixer_render(out.data(), win::kMixRate / 2);
  snd_voice_active(slot);
  snd_free_sample(slot);
  return 0;
}

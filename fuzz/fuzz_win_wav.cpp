// Wave files for the Windows program's sample slots (add-ons' too): the reader, then a
// slot loaded from what it accepted, looped at a pitch and volume taken from the input's
// first bytes, and freed. The loop is mixed once round and a little past its end (where
// the mixer goes back to the start), within half a second: a short sound at a high
// pitch takes a few hundred frames, not the whole half second.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/sound.h"
#include "win/mixer.h"
#include "win/sound_slots.h"
#include "win/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool up = snd_init() == 1;  // no host: the mixer runs into nothing
  if (!up || size < 4) return 0;
  const int pitch = 100 + int((uint32_t(data[0]) << 8 | data[1]) * 100'000u / 65535u);
  const int volume = int(data[2]) - 128;
  const int slot = win::snd_load_wav_bytes(std::span<const uint8_t>(data + 3, size - 3), SND_CTRL_ALL);
  if (slot < 0) return 0;
  snd_set_frequency(slot, pitch);
  snd_play(slot, SND_PLAY_LOOPING, volume);
  const auto wave = win::wave_parse(std::span<const uint8_t>(data + 3, size - 3));
  if (!wave) __builtin_trap();  // the slot took it
  // At the rate the slot plays (the file's own when the pitch was refused), with two of
  // the mixer's 512-frame pieces over.
  const double round = double(wave->frames()) * win::kMixRate / win::sound_slot(slot)->frequency;
  const int frames = int(std::min(round + 1024, double(win::kMixRate / 2)));
  static std::vector<int16_t> out(2 * win::kMixRate / 2);
  win::mixer_render(out.data(), frames);
  if (snd_voice_active(slot) != 5) __builtin_trap();  // a loop plays on: playing and looping
  snd_free_sample(slot);
  return 0;
}

// Wave files from the game folder: the checker, then MikMod's loader on what passed,
// then a play and a mix of it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool up = [] {
    if (!snd_init()) return false;  // no host: the no-sound driver
    snd_set_voices(kSoundVoices);
    snd_start_output();
    return true;
  }();
  if (!up) return 0;
  auto sample = snd_load_wav_data(std::span<const uint8_t>(data, size), "fuzz");
  if (sample) {
    SoundVoice v = snd_play(sample.get());
    snd_update();
    snd_stop(v);
  }
  return 0;
}

// The sound table (inf/sounds.ini) and the wave files it names: the input is the
// table's text, then a zero byte, then the bytes of a wave file that is stored as
// sounds/fuzz.wav and under the default names of the first and last effects.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_host.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/sound_effects.h"

namespace {

// The folder, a headless host (the effect cache waits on its clock) and the silent output.
struct World {
  FuzzGameFolder folder;
  World() {
    fuzz_install_headless_host(folder.dir());  // inputs wait a little each
    if (snd_init()) {
      snd_set_voices(kSoundVoices);
      snd_start_output();
    }
    game_settings.sound_effects_on = 1;
  }
  ~World() {
    sfx_free_all();
    snd_exit();
    host::uninstall();
  }
};

const FuzzGameFolder& folder() {
  static const World w;
  return w.folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  const uint8_t* split = std::find(data, end, uint8_t(0));
  if (!folder().write("inf/sounds.ini", data, size_t(split - data))) return 0;
  const uint8_t* wave = split == end ? end : split + 1;
  for (const char* name : {"sounds/fuzz.wav", "sounds/cast.wav", "sounds/reel.wav"})
    if (!folder().write(name, wave, size_t(end - wave))) return 0;

  sfx_load_table();
  for (const char* alias : kSoundEffectAliases) {
    const SoundEffectNode* e = sfx_find(alias);
    if (!e) __builtin_trap();  // every effect has its entry, silent or not
    if (e->sample && (e->sample->frequency < 1 || e->sample->frequency > 65535)) __builtin_trap();
    sfx_play(alias);
  }
  host::get().sleep_us(20'000);
  snd_update();
  sfx_free_all();
  return 0;
}

// Bytes as a peg's ambient sound file (inf/venues.ini names a peg file whose peg 1 names
// it): loaded into the table, given 5,000 chances to sound, and stopped. The first four
// bytes pick the hour, the weather effect (0 to 4, one past the game's), the edition and
// the Windows program's "Ambient sounds" switch; the rest is the file. The sound layer
// is up (no output), so the waves a file names are loaded and played; sounds/a.wav is a
// short wave, "cast" the sound table's own effect. After the stop the table is empty and
// the sound cache holds the sound table's effects alone. Clean under AddressSanitizer
// and UndefinedBehaviorSanitizer.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "lib/timer.h"
#include "lib/wave_file.h"
#include "session/scene_ambient.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/windows_session_hooks.h"
#include "tests/screen_probe/session_host.h"

namespace {

bool g_switch = true;

void bring_up() {
  static const bool up = [] {
    static const FuzzGameFolder folder;
    const std::string venues = "[venue(0)]\r\nname=Water\r\npegdir=pegs.ini\r\nPegs=1\r\n";
    const std::string pegs = "[peg(1)]\r\nname=One\r\nSound=snd.ini\r\n";
    std::vector<uint8_t> pcm(2000, 0);
    for (size_t i = 0; i < pcm.size(); i += 2) pcm[i + 1] = uint8_t(i % 64);
    const std::vector<uint8_t> wave = wav_make(11025, 16, pcm);
    folder.write("inf/venues.ini", venues.data(), venues.size());
    folder.write("pegs.ini", pegs.data(), pegs.size());
    folder.write("sounds/a.wav", wave.data(), wave.size());
    // The stop waits 10 ms for the mixer on the DOS side: a script that runs for years of
    // the virtual clock keeps every input's wait inside it.
    scripted_session_bring_up("wait 100000000000\n");
    snd_init();
    snd_set_voices(kSoundVoices);
    snd_start_output();
    sfx_load_table();
    windows_session_hooks.ambient_sounds_on = [] { return g_switch; };
    return true;
  }();
  (void)up;
}

size_t cache_entries() {
  size_t n = 0;
  for (const SoundEffectNode* e = sfx_list.get(); e; e = e->next.get()) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bring_up();
  static const size_t table_entries = cache_entries();
  FuzzBytes r{data, size};
  const int hour = r.u8() % 24, effect = r.u8() % 5;
  lib::set_edition(r.u8() & 1 ? lib::Edition::Windows : lib::Edition::Dos);
  g_switch = (r.u8() & 1) != 0;
  if (!host::write_file_atomic("snd.ini", data + r.p, size - r.p)) return 0;

  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_start_hour[MATCH_PRACTICE] = int16_t(hour);
  session_start_ticks = clock_read_ticks();
  session_state.weather_effect = int16_t(effect);
  scene_load_ambient(0, 1);
  if (ambient_count != 20) __builtin_trap();
  for (int i = 0; i < 5000; ++i) scene_play_ambient();
  scene_stop_ambient();
  if (ambient_count != 0 || cache_entries() != table_entries) __builtin_trap();
  lib::set_edition(lib::Edition::Dos);
  return 0;
}

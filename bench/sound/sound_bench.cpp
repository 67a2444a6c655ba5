// A minute of virtual time mixed into a WAV file, with an effect every 1.5 s:
// what a headless run with --sound-wav costs in real time (the aim is under 1 s).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/sound/wav_run.h"
#include "lib/fm_player.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/sound_effects.h"

namespace {

void BM_wav_run_60s(benchmark::State& state) {
  quill_bench::WavRunFolder folder("quill_bench_sound");
  game_settings.sound_effects_on = 1;
  for (auto _ : state) {
    folder.install_host();
    snd_init();
    snd_set_voices(kSoundVoices);
    sfx_load_table();
    snd_start_output();
    quill_bench::run_sound_minute([](int n) { sfx_play(kSoundEffectAliases[n % kSoundTableEffects]); });
    sfx_free_all();
    snd_stop_output();
    snd_exit();
    host::uninstall();
  }
  state.counters["wav_bytes"] = folder.wav_bytes();
}
BENCHMARK(BM_wav_run_60s)->Unit(benchmark::kMillisecond);

// A minute of the jukebox's first song into a WAV file: the FM chip rendered and mixed
// beside the effects' minute above (the aim is under 25 times its cost).
void BM_fm_song_60s(benchmark::State& state) {
  quill_bench::WavRunFolder folder("quill_bench_fm");
  std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / "music", folder.dir() / "music");
  for (auto _ : state) {
    folder.install_host();
    snd_init();
    snd_set_voices(kSoundVoices);
    snd_start_output();
    fm_bank_load("music/instr.fmb");
    fm_song_load("music/heronjig.fms");
    fm_song_start();
    // The player's 29641-cycle tick against the mixer's 15 ms slots.
    uint64_t cycles = 0;
    for (int step = 0; step < 4000; ++step) {
      host::get().sleep_us(15'000);
      for (cycles += 15'000ull * 1193181ull / 1'000'000ull; cycles >= kFmJukeboxDivisor; cycles -= kFmJukeboxDivisor)
        fm_player_tick();
      snd_update();
    }
    fm_all_notes_off();
    fm_song_free();
    fm_bank_free();
    snd_stop_output();
    snd_exit();
    host::uninstall();
  }
  state.counters["wav_bytes"] = folder.wav_bytes();
}
BENCHMARK(BM_fm_song_60s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

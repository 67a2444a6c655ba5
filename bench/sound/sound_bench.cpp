// A minute of virtual time mixed into a WAV file, with an effect every 1.5 s:
// what a headless run with --sound-wav costs in real time (the aim is under 1 s).
#include <benchmark/benchmark.h>

#include "bench/sound/wav_run.h"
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

}  // namespace

BENCHMARK_MAIN();

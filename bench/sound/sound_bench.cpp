// A minute of virtual time mixed into a WAV file, with an effect every 1.5 s:
// what a headless run with --sound-wav costs in real time (the aim is under 1 s).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/sound.h"
#include "session/sound_effects.h"

namespace fs = std::filesystem;

namespace {

void BM_wav_run_60s(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("quill_bench_sound_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "inf");
  fs::copy_file(fs::path(QUILL_GAME_DIR) / "inf" / "sounds.ini", dir / "inf" / "sounds.ini");
  fs::copy(fs::path(QUILL_GAME_DIR) / "sounds", dir / "sounds");
  // A script that lasts past the minute, so the headless run is not stopped at its end.
  std::ofstream(dir / "script.txt") << "wait 70000\n";
  host::set_game_dir(dir);
  game_settings.sound_effects_on = 1;
  for (auto _ : state) {
    host::Options o;
    o.headless = true;
    o.game_dir = dir;
    o.script = (dir / "script.txt").string();
    o.sound_wav = (dir / "out.wav").string();
    host::install(host::make_headless_host(o));
    snd_init();
    snd_set_voices(kSoundVoices);
    sfx_load_table();
    snd_start_output();
    // The timer's sound slot comes round about every 15 ms (264.5 Hz, every 4th tick).
    for (int step = 0; step < 4000; ++step) {
      if (step % 100 == 0) sfx_play(kSoundEffectAliases[(step / 100) % kSoundTableEffects]);
      host::get().sleep_us(15'000);
      snd_update();
    }
    sfx_free_all();
    snd_stop_output();
    snd_exit();
    host::uninstall();
  }
  state.counters["wav_bytes"] = double(fs::file_size(dir / "out.wav"));
  fs::remove_all(dir);
}
BENCHMARK(BM_wav_run_60s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

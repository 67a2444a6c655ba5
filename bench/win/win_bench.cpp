// The Windows platform's own costs: its mixer with many looping slots, a minute of
// sound into a WAV file as a headless run makes it, and the main menu drawn on its
// 5:6:5 display (compare BM_wav_run_60s of sound_bench and BM_menu_draw of menu_bench,
// the same work on the DOS platform).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/sound/wav_run.h"
#include "bench/win/windows_display.h"
#include "frontend/main_menu.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "lib/sound.h"
#include "session/sound_effects.h"
#include "win/mixer.h"
#include "win/shell.h"
#include "win/sound_slots.h"

namespace fs = std::filesystem;

namespace {

std::string le16(uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A second of a 16-bit mono tone at 22,050 Hz.
std::string tone_wav() {
  std::string data;
  for (int i = 0; i < 22050; ++i) data += le16(uint16_t(int16_t((i * 97) % 4000 - 2000)));
  std::string fmt = le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
  std::string chunks = std::string("fmt ") + le32(16) + fmt + "data" + le32(uint32_t(data.size())) + data;
  return std::string("RIFF") + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// Mixes one second of `state.range(0)` looping slots, each at its own rate and level.
void BM_win_mixer(benchmark::State& state) {
  const int slots = int(state.range(0));
  host::Options o;
  o.headless = true;
  host::install(host::make_headless_host(o));
  snd_init();
  const std::string wav = tone_wav();
  for (int i = 0; i < slots; ++i) {
    int s = win::snd_load_wav_bytes({reinterpret_cast<const uint8_t*>(wav.data()), wav.size()}, SND_CTRL_ALL);
    snd_set_frequency(s, 11025 + 97 * i);
    snd_set_panning(s, (i % 21 - 10) * 1000);
    snd_play(s, SND_PLAY_LOOPING, 50 + i % 50);
  }
  std::vector<int16_t> out(2 * win::kMixRate);
  for (auto _ : state) {
    win::mixer_render(out.data(), win::kMixRate);
    benchmark::DoNotOptimize(out.data());
  }
  snd_exit();
  host::uninstall();
}
BENCHMARK(BM_win_mixer)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);

// A minute of the sound table's effects, one every 1.5 s, into a WAV file on the
// virtual clock (the DOS platform's twin is sound_bench's BM_wav_run_60s).
void BM_wav_run_60s(benchmark::State& state) {
  quill_bench::WavRunFolder folder("quill_bench_winsound");
  lib::set_edition(lib::Edition::Windows);
  game_settings.sound_effects_on = 1;
  for (auto _ : state) {
    folder.install_host();
    snd_init();
    sfx_load_table();
    quill_bench::run_sound_minute(
        [](int n) { sfx_play(kSoundEffectAliases[n % kWindowsSoundTableEffects], 100); });
    sfx_free_all();
    snd_exit();
    host::uninstall();
  }
  state.counters["wav_bytes"] = folder.wav_bytes();
}
BENCHMARK(BM_wav_run_60s)->Unit(benchmark::kMillisecond);

// The main menu drawn into the work surface and presented, on the Windows display.
void BM_menu_draw(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / (std::string("quill_bench_winmenu_") + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
  host::set_game_dir(dir);
  bench_windows_display();
  font_load("tm20");
  game_settings.menu_pictures = 1;
  for (auto _ : state) menu_draw();
  win_shutdown();
  host::uninstall();
  fs::remove_all(dir);
}
BENCHMARK(BM_menu_draw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of the screen layer and pictures: full-screen picture draws with the skip flag
// (15-bit and 5:6:5), full-screen tiling, presenting linear and banked at 4 KB, and
// decoding a 640 by 480 one-plane PCX.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/graphics/picture_writers.h"
#include "host/files.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/image.h"
#include "lib/picture_decode.h"
#include "lib/screen.h"

namespace {

// The benchmark's own game folder, one per process, removed when it ends.
std::filesystem::path bench_dir() {
  // The static folder is created on the first call and removed when the program exits. The
  // error_code form of remove_all means a failed removal at exit does not throw.
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quill_graphics_bench_" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.path;
}

// A 640 by 480 picture of 200 colours with a keyed stripe, as one-plane PCX bytes.
std::vector<uint8_t> full_screen_pcx() {
  // Every thirteenth band of eight columns is the key colour. The other pixels take colours 1 to
  // 200; at x=8, y=0 the colour is (2*7+0)%200+1 = 15.
  content::Picture p;
  p.width = 640;
  p.height = 480;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      p.pixels.push_back((x / 8) % 13 == 0 ? content::kKey : uint16_t(((x / 4) * 7 + (y / 3) * 3) % 200 + 1));
  std::string error;
  return *content::write_pcx(p, error);
}

// The back buffer is freed before the DPMI and screen state are reset, and allocated again after
// the mode is set. The granularity only matters to banked modes.
void set_up(int mode, bool banked, uint16_t gran = 64) {
  screen_free_back_buffer();
  dos::dpmi_reset();
  screen_state = ScreenState{};
  dos::VbeProfile prof;
  prof.granularity_kb = gran;
  dos::vbe_adapter_install(prof);
  vbe_set_mode(mode, banked ? 1 : 0);
  screen_alloc_back_buffer();
  host::set_game_dir(bench_dir());
  // Clearing the image cache means each benchmark loads its own pictures.
  img_free_all();
  // The static flag writes both pictures only once per process.
  static bool written = false;
  if (!written) {
    auto bytes = full_screen_pcx();
    std::ofstream(bench_dir() / "full.pcx", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    content::Picture tile;
    tile.width = tile.height = 64;
    // The tile's colours run from 1 to 32000, so none is 0.
    for (int i = 0; i < 64 * 64; ++i) tile.pixels.push_back(uint16_t(i * 37 % 32000 + 1));
    std::string error;
    auto t = *content::write_pcx(tile, error);
    std::ofstream(bench_dir() / "tile.pcx", std::ios::binary).write(reinterpret_cast<const char*>(t.data()), std::streamsize(t.size()));
    written = true;
  }
}

void BM_ImgDrawSkip(benchmark::State& state) {
  // The picture is loaded before the loop, so the timed passes draw from the cache and do no
  // decoding.
  set_up(int(state.range(0)), false);
  img_load("full.pcx");
  for (auto _ : state) img_draw(0, 0, IMG_SKIP_TRANSPARENT, "full.pcx", DRAW_BACK);
  img_free_all();
}
BENCHMARK(BM_ImgDrawSkip)->Arg(0x110)->Arg(0x111)->Unit(benchmark::kMillisecond);

void BM_ImgTile(benchmark::State& state) {
  set_up(0x110, false);
  img_load("tile.pcx");
  for (auto _ : state) img_tile(0, 0, 639, 480, "tile.pcx", DRAW_BACK);
  img_free_all();
}
BENCHMARK(BM_ImgTile)->Unit(benchmark::kMillisecond);

void BM_Present(benchmark::State& state) {
  // Argument 0 gives a linear frame with granularity 64, and argument 4 gives banked windows of 4
  // KB.
  bool banked = state.range(0) != 0;
  set_up(0x110, banked, uint16_t(banked ? state.range(0) : 64));
  // The back buffer is cleared once, so every pass presents the same frame.
  screen_clear(DRAW_BACK);
  for (auto _ : state) screen_present();
}
BENCHMARK(BM_Present)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PcxDecode(benchmark::State& state) {
  // Decoding runs on the bytes in memory, with no file read and no cache.
  auto bytes = full_screen_pcx();
  for (auto _ : state) benchmark::DoNotOptimize(picture_decode_pcx(bytes));
}
BENCHMARK(BM_PcxDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

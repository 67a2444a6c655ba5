// The Windows program's rods, reels and poles: the records read over a folder of 100
// tackle files (set-up and every tackle change do it), the rod and reel dialog drawn,
// shown and taken down over them (all but waiting for the click), and a 10-block pole
// drawn at full reach as a session pass redraws it, against a frame copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/frame_copy.h"
#include "bench/win/windows_display.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "session/rod.h"
#include "session/tackle_records.h"
#include "win/shell.h"
#include "winadd/equipment.h"
#include "winadd/rod_dialog.h"
#include "winadd/rod_files.h"

namespace fs = std::filesystem;

namespace {

// The game folder with 50 rod and 50 reel files more, the chosen ones last in order.
class TackleFolder {
 public:
  TackleFolder() : dir_(bench_scratch_root() / ("quill_bench_tackle_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::copy(QUILL_GAME_DIR, dir_, fs::copy_options::recursive);
    for (int i = 0; i < 50; ++i) {
      const std::string n = std::to_string(100 + i);
      std::ofstream(dir_ / "tackle/rods" / ("r" + n + ".tkl"), std::ios::binary)
          << "[TACKLE]\r\nREF=ROD" << n << "\r\nNAME=Rod " << n << "\r\nLENGTH=210\r\nBLOCKS=10\r\n";
      std::ofstream(dir_ / "tackle/reels" / ("r" + n + ".tkl"), std::ios::binary)
          << "[TACKLE]\r\nREF=REEL" << n << "\r\nNAME=Reel " << n << "\r\nSPDADJ=8\r\n";
    }
    host::set_game_dir(dir_);
    equipment_reset();
    std::copy_n("ROD149", 6, saved_rod_ref);
    std::copy_n("REEL149", 7, saved_reel_ref);
  }
  ~TackleFolder() { fs::remove_all(dir_); }

 private:
  fs::path dir_;
};

void BM_tackle_record_load(benchmark::State& state) {
  TackleFolder folder;
  for (auto _ : state) {
    rod_load_record();
    reel_load_record();
  }
  benchmark::DoNotOptimize(current_rod.length);
}
BENCHMARK(BM_tackle_record_load)->Unit(benchmark::kMillisecond);

// rod_open_selection_dialog without its wait for Close.
void BM_rod_dialog_open_close(benchmark::State& state) {
  TackleFolder folder;
  bench_windows_display();
  for (auto _ : state) {
    rod_scan_files();
    reel_scan_files();
    rod_find_current();
    reel_find_current();
    ScreenBlock* saved = rod_draw_selection_dialog(DRAW_BACK);
    rod_draw_name(DRAW_BACK);
    reel_draw_name(DRAW_BACK);
    screen_present_rows(100, 302);
    screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
    screen_present_rows(100, 302);
    rod_free_lists();
    rod_load_record();
    reel_load_record();
  }
  win_shutdown();
  host::uninstall();
}
BENCHMARK(BM_rod_dialog_open_close)->Unit(benchmark::kMillisecond);

// A pole of 10 blocks at 500 drawn at a new pointer each step (counter vs_copy: frame
// copies it costs).
void BM_pole_redrawn(benchmark::State& state) {
  bench_windows_display();
  current_rod.type = TACKLE_POLE;
  current_rod.blocks = 10;
  current_rod.bend = 2.0f;
  current_rod.taper = 200;
  pole_reach = 500;
  int x = 100;
  timed_against_copy(state, [&] {
    x = x >= 540 ? 100 : x + 7;
    mouse_x = int16_t(x);
    mouse_y = 240;
    tackle_follow_mouse(0.0f, 2);
  });
  equipment_reset();
  win_shutdown();
  host::uninstall();
}
BENCHMARK(BM_pole_redrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

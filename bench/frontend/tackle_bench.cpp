// Speed of the tackle screen against the main menu's drawing timed in the same run: the
// whole screen drawn and shown (counter vs_menu), and a click's redraw, a bite
// indicator chosen in turn with the rig drawn again and shown (counter vs_menu). On a
// copy of the game folder, headless, on the thread's CPU clock.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "frontend/main_menu.h"
#include "frontend/tackle_screen.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

namespace fs = std::filesystem;

namespace {

double cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct TackleWorld {
  fs::path dir = fs::temp_directory_path() / ("quill_bench_tackle_" + std::to_string(::getpid()));
  TackleWorld() {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    host::set_game_dir(dir);
    graphics_test::headless_game_screen();
    game_settings.menu_pictures = 1;
    tackle_selection = TackleSelection{};
  }
  ~TackleWorld() {
    tacklebox_free_rig_areas();
    screen_free_back_buffer();
    host::uninstall();
    fs::remove_all(dir);
  }
};

// The menu's drawing, in microseconds, over a few.
double menu_us() {
  const double t0 = cpu_us();
  for (int i = 0; i < 5; ++i) menu_draw();
  return (cpu_us() - t0) / 5;
}

void BM_tackle_draw(benchmark::State& state) {
  TackleWorld world;
  const double menu = menu_us();
  const double t0 = cpu_us();
  for (auto _ : state) {
    tacklebox_draw_screen(1);
    tacklebox_draw_line_and_hook();
    tacklebox_draw_target_frames();
    screen_present();
  }
  state.counters["vs_menu"] = (cpu_us() - t0) / double(state.iterations()) / menu;
}
BENCHMARK(BM_tackle_draw)->Unit(benchmark::kMillisecond);

void BM_tackle_click_redraw(benchmark::State& state) {
  TackleWorld world;
  const double menu = menu_us();
  tacklebox_draw_screen(1);
  tacklebox_draw_line_and_hook();
  screen_present();
  int region = TR_INDICATOR_FIRST;
  const double t0 = cpu_us();
  for (auto _ : state) {
    region = region == TR_INDICATOR_FIRST ? TR_INDICATOR_FIRST + 1 : TR_INDICATOR_FIRST;
    const TackleRect r = tacklebox_region_rect(region);
    tacklebox_screen_loop(r.x1 + 5, r.y1 + 5, 1, 0, region, 1);
  }
  state.counters["vs_menu"] = (cpu_us() - t0) / double(state.iterations()) / menu;
}
BENCHMARK(BM_tackle_click_redraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

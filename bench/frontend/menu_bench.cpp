// The main menu's drawing and the help screen over a folder of 100 pages.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/main_menu.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/help_titles.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

namespace fs = std::filesystem;

namespace {

// A headless run on a copy of the game folder with the display up.
struct MenuWorld {
  fs::path dir = fs::temp_directory_path() / ("quill_bench_menu_" + std::to_string(::getpid()));
  MenuWorld() {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    host::set_game_dir(dir);
    graphics_test::headless_game_screen();
    game_settings.menu_pictures = 1;
  }
  ~MenuWorld() {
    screen_free_back_buffer();
    host::uninstall();
    fs::remove_all(dir);
  }
};

void BM_menu_draw(benchmark::State& state) {
  MenuWorld world;
  for (auto _ : state) menu_draw();
}
BENCHMARK(BM_menu_draw)->Unit(benchmark::kMillisecond);

host::Event mouse_event(host::Event::Kind kind, int x, int y, bool down = false) {
  host::Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.down = down;
  return e;
}

void BM_help_show_index_100_pages(benchmark::State& state) {
  MenuWorld world;
  for (int i = 0; i < 100; ++i) {
    std::ofstream(world.dir / "gsn" / ("b" + std::to_string(i) + ".gsn"))
        << "ADD 0 0\nINDEX Page number " << (i * 37) % 100 << "\nEND\n";
  }
  for (auto _ : state) {
    // A click on Close is waiting: the screen is drawn, listed and left.
    dos::mouse_driver_feed(mouse_event(host::Event::Kind::MouseMoveTo, 485, 355), 0);
    dos::mouse_driver_feed(mouse_event(host::Event::Kind::MouseButton, 0, 0, true), 0);
    dos::mouse_driver_feed(mouse_event(host::Event::Kind::MouseButton, 0, 0, false), 0);
    help_show_index();
  }
}
BENCHMARK(BM_help_show_index_100_pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The main menu's drawing, the members list's drawing, the finish question's own
// pass, and the help screen over a folder of 100 pages.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/main_menu.h"
#include "frontend/members_screen.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/help_titles.h"
#include "lib/member_table.h"
#include "lib/message_box.h"
#include "lib/mouse.h"
#include "session/finish_box.h"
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

// The list as the login draws it, the background picture decoded afresh each time.
void BM_member_draw_screen(benchmark::State& state) {
  MenuWorld world;
  member_table_prepare();
  for (auto _ : state) member_draw_screen();
}
BENCHMARK(BM_member_draw_screen)->Unit(benchmark::kMillisecond);

void no_session_steps(int) {}

// One pass of the finish question while nothing is clicked: the countdown, the poll and
// the buttons (the session's own steps left out).
void BM_finish_box_pass(benchmark::State& state) {
  MenuWorld world;
  // A far-off script step keeps the headless run from ending while the passes poll.
  graphics_test::play_script(world.dir / "script.txt", "wait 100000000\nmove 1 1\n");
  MessageBox box(170, 160, "graphics/brick.pcx", DRAW_SCREEN);
  for (auto _ : state) benchmark::DoNotOptimize(finish_box_pass(box, 0, no_session_steps));
}
BENCHMARK(BM_finish_box_pass)->Unit(benchmark::kMicrosecond);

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
    std::string name = std::to_string(i);
    name.insert(0, 1, 'b').append(".gsn");
    std::ofstream(world.dir / "gsn" / name)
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

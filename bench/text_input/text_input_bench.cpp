// Text drawing and the mouse poll: a full screen of sys10 text into the back buffer
// (budget 1 ms) and an idle mouse_poll with the timer catch-up (budget 2 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/timer.h"

namespace {

bool set_up_screen() {
  dos::dpmi_reset();
  screen_state = ScreenState{};
  dos::vbe_adapter_install({});
  if (vbe_set_mode(0x110, 0) != VBE_SET || !screen_alloc_back_buffer()) return false;
  host::set_game_dir(QUILL_GAME_DIR);
  env_read_file();
  return true;
}

void BM_FullScreenOfSys10Text(benchmark::State& state) {
  if (!set_up_screen() || font_load("sys10") != 1) {
    state.SkipWithError("no screen or no font sys10 in the game folder");
    return;
  }
  const char* line = "The quick brown fox jumps over the lazy dog, 0123456789 times; roach & bream";
  int lines = 480 / (font_height() + 1);
  for (auto _ : state) {
    for (int i = 0; i < lines; ++i) {
      int x = 0;
      while (x < 640) x = font_draw_text(x, i * (font_height() + 1), 0x7FFF, 1, DRAW_BACK, line);
    }
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_FullScreenOfSys10Text)->Unit(benchmark::kMicrosecond);

void BM_IdleMousePoll(benchmark::State& state) {
  host::Options o;
  o.headless = true;
  // A far-off script step keeps the headless run from ending while the benchmark polls.
  std::string script = "wait 100000000\nmove 1 1\n";
  std::string path = "/tmp/quill_bench_idle_script.txt";
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  o.script = path;
  host::install(host::make_headless_host(o));
  if (!set_up_screen()) {
    state.SkipWithError("no screen");
    return;
  }
  timer_install(3);
  mouse_init();
  for (auto _ : state) mouse_poll();
  timer_remove();
  host::uninstall();
}
BENCHMARK(BM_IdleMousePoll);

}  // namespace

BENCHMARK_MAIN();

// The match preparation panel: a whole redraw of the pre-session form (budget 5 ms),
// and the memory it holds after showing every peg of every venue (budget 64 MB: a
// change of peg lets the previous peg's picture go).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>

#include "host/files.h"
#include "host/host.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "world/match_panel.h"
#include "world/venue.h"

namespace {

struct PanelWorld {
  PanelWorld() {
    host::set_game_dir(QUILL_GAME_DIR);
    graphics_test::headless_game_screen();
    game_settings = GameSettings{};
  }
  ~PanelWorld() {
    img_free_all();
    screen_free_back_buffer();
    host::uninstall();
  }
};

double peak_megabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_panel_redraw_pre_session(benchmark::State& state) {
  PanelWorld world;
  for (auto _ : state) {
    venue_draw_match_screen(DRAW_BACK, PANEL_PRE_SESSION);
    screen_present();
  }
  state.counters["budget_ms"] = 5;
}
BENCHMARK(BM_panel_redraw_pre_session)->Unit(benchmark::kMillisecond);

void BM_panel_every_peg_peak_memory(benchmark::State& state) {
  PanelWorld world;
  int pegs_shown = 0;
  for (auto _ : state) {
    for (int v = 0; v < venue_count(); ++v) {
      game_settings.match_venue[MATCH_PRACTICE] = int16_t(v);
      int pegs = std::atoi(venue_get_key(v, "Pegs", "0").c_str());
      for (int p = 1; p <= pegs; ++p) {
        game_settings.match_peg[MATCH_PRACTICE] = int16_t(p);
        venue_draw_match_screen(DRAW_BACK, PANEL_MATCH_SETTINGS);
        ++pegs_shown;
      }
    }
  }
  const double peak = peak_megabytes();
  state.counters["pegs_shown"] = pegs_shown;
  state.counters["peak_MB"] = peak;
  state.counters["budget_MB"] = 64;
  if (peak >= 64.0) state.SkipWithError("peak memory over 64 MB");
}
BENCHMARK(BM_panel_every_peg_peak_memory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

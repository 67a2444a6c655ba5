// The Windows program's small menu screens: the settings menu drawn in its frame, a page
// of the "Last results" browser, and one venue step of a single match (its field of
// competitors built anew and the venue's field drawn), which a held arrow repeats about
// every 95 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/win/windows_display.h"
#include "frontend/game_settings_dialog.h"
#include "frontend/match_conditions.h"
#include "frontend/results_sheet.h"
#include "frontend/venue_peg_choice.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "win/shell.h"
#include "winadd/settings_menu.h"
#include "world/species.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game folder with the Windows platform up on the headless host.
class WinScreens {
 public:
  WinScreens() : dir_(fs::temp_directory_path() / ("quill_bench_winscreens_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::copy(QUILL_GAME_DIR, dir_, fs::copy_options::recursive);
    host::set_game_dir(dir_);
    bench_windows_display();
    game_settings.menu_pictures = 1;
    game_settings.textured_buttons = 1;
  }
  ~WinScreens() {
    win_shutdown();
    host::uninstall();
    fs::remove_all(dir_);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void BM_settings_menu_draw(benchmark::State& state) {
  WinScreens screens;
  for (auto _ : state) {
    settings_draw_frame();
    font_select("tm15");
    winadd_draw_settings_menu(DRAW_BACK);
    screen_present();
  }
}
BENCHMARK(BM_settings_menu_draw)->Unit(benchmark::kMillisecond);

// Ten rows of a single match's results on Heron Mere, drawn whole and presented.
void BM_results_browser_page(benchmark::State& state) {
  WinScreens screens;
  std::vector<uint8_t> file(28 + 10 * 63, 0);
  file[5] = 1;   // a single match
  file[26] = 10;  // ten entries
  for (int i = 0; i < 10; ++i) {
    uint8_t* e = &file[28 + size_t(i) * 63];
    e[0] = uint8_t('A' + i);
    e[35] = uint8_t(100 + i);
    e[59] = uint8_t(i % 8 + 1);
  }
  host::write_file_atomic("data/results.his", file.data(), file.size());
  species_catalogue = species_sort_by_name(species_load_all());
  const std::optional<ResultsHistory> history = results_read_history();
  if (!history) {
    state.SkipWithError("the results file was not read");
    return;
  }
  ResultsMatch match;
  match.kind = 1;
  for (auto _ : state) {
    results_draw_header(match);
    results_draw_history_table(*history);
    screen_present();
  }
  species_free_list(species_catalogue);
  species_catalogue = nullptr;
}
BENCHMARK(BM_results_browser_page)->Unit(benchmark::kMillisecond);

// Heron Mere and Tollgate Canal in turn for a single match.
void BM_single_match_venue_step(benchmark::State& state) {
  WinScreens screens;
  species_catalogue = species_sort_by_name(species_load_all());
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.match_venue[MATCH_SINGLE] = 0;
  matchset_draw_conditions();
  int step = 1;
  for (auto _ : state) {
    winadd_step_venue(MATCH_SINGLE, step);
    step = -step;
  }
  species_free_list(species_catalogue);
  species_catalogue = nullptr;
}
BENCHMARK(BM_single_match_venue_step)->Unit(benchmark::kMillisecond);

}  // namespace

// The file selector on a folder of 10,000 files: listing it (every entry read and
// looked at, as the dialog must to tell files, folders and programs apart), sorting the
// names and drawing the dialog's lists, against a bare listing of the same folder timed
// in the same run (each entry read and its kind asked once). Counter vs_bare: how many
// bare listings the selector's step costs; the aim is at most 3.
// Headless on a copy of the built game folder; the 10,000 files in memory (/dev/shm)
// where the machine has it.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/files.h"
#include "lib/file_selector.h"
#include "lib/markup_page.h"
#include "tests/graphics/display_fixture.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch_root() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct SelectorWorld {
  fs::path root = scratch_root() / ("quill_bench_filesel_" + std::to_string(::getpid()));
  fs::path game = root / "game", many = root / "many";
  SelectorWorld() {
    fs::remove_all(root);
    fs::create_directories(many);
    fs::copy(QUILL_GAME_DIR, game, fs::copy_options::recursive);
    for (int i = 0; i < 10000; ++i) std::ofstream(many / ("Angler_" + std::to_string((i * 7919) % 10007) + ".jar"));
    host::set_game_dir(game);
    graphics_test::headless_game_screen();
  }
  ~SelectorWorld() {
    graphics_test::take_down_game_screen();
    fs::remove_all(root);
  }
};

double bare_listing_us(const std::string& folder) {
  const auto t0 = std::chrono::steady_clock::now();
  size_t files = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      struct stat st {};
      if (stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) ++files;
    }
    closedir(d);
  }
  benchmark::DoNotOptimize(files);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ListSortDraw10000(benchmark::State& state) {
  SelectorWorld world;
  FileSelector* s = filesel_new();
  s->masks = strlist_push(s->masks, "*.jar");
  s->current_folder = world.many.string();
  page_draw(130, 100, "gsn/filesel.gsn", DRAW_BACK);
  page_free_saved();
  double us = 0, bare = 0;
  for (auto _ : state) {
    bare += bare_listing_us(s->current_folder);
    const auto t0 = std::chrono::steady_clock::now();
    filesel_list(s);
    filesel_draw(s);
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  if (bare > 0) state.counters["vs_bare"] = us / bare;
  filesel_free(s);
}
BENCHMARK(BM_ListSortDraw10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The session's end saves: the five files of its set (the all-time, personal, venue
// and peg record files of a few species each and the member's statistics), written as
// a synced set, against the same files written as the game wrote them before, each on
// its own through an unsynced temporary and a rename. And the start-up's look for
// what a stopped save left, on the built game folder with nothing left (every start).
// On the folder of the build (the disk a player's game folder is on), or in the folder
// QUILL_BENCH_SAVE_DIR names (a tmpfs, say); the ratio of the first two is what the
// syncs cost there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"

namespace fs = std::filesystem;

namespace {

fs::path save_root() {
  const char* chosen = std::getenv("QUILL_BENCH_SAVE_DIR");
  return chosen && *chosen ? fs::path(chosen) : fs::path(QUILL_GAME_DIR).parent_path();
}

struct SaveFolder {
  fs::path dir = save_root() / ("bench_saves_" + std::to_string(::getpid()));
  SaveFolder() {
    fs::remove_all(dir);
    for (const char* f : {"data", "members", "records"}) fs::create_directories(dir / f);
    host::set_game_dir(dir);
  }
  ~SaveFolder() { fs::remove_all(dir); }
};

struct File {
  const char* name;
  std::vector<uint8_t> bytes;
};

// A record file of 12 species (2 + 12 x 139 bytes) and a statistics file (384 bytes).
std::vector<File> end_set() {
  const std::vector<uint8_t> records(2 + 12 * 139, 0x31), stats(384, 0x07);
  return {{"data/records.dat", records},
          {"members/rec1.dat", records},
          {"records/heron.rec", records},
          {"records/heron01.rec", records},
          {"members/inf1.dat", stats}};
}

void BM_end_set_synced(benchmark::State& state) {
  SaveFolder folder;
  const std::vector<File> files = end_set();
  for (auto _ : state) {
    host::save_set_begin();
    for (const File& f : files) host::write_file_atomic(f.name, f.bytes.data(), f.bytes.size());
    if (!host::save_set_commit()) state.SkipWithError("the set was not saved");
  }
}
BENCHMARK(BM_end_set_synced)->Unit(benchmark::kMillisecond);

// As the game saved them before: one file after another, no sync.
void BM_end_files_unsynced_as_before(benchmark::State& state) {
  SaveFolder folder;
  const std::vector<File> files = end_set();
  for (auto _ : state) {
    for (const File& f : files) {
      const fs::path p = folder.dir / f.name, tmp = p.string() + ".tmp~";
      FILE* out = std::fopen(tmp.c_str(), "wbx");
      if (!out) continue;
      std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
      std::fclose(out);
      std::rename(tmp.c_str(), p.c_str());
    }
  }
}
BENCHMARK(BM_end_files_unsynced_as_before)->Unit(benchmark::kMillisecond);

// Start-up with nothing left to finish or remove: a look for the set's list and every
// folder of the game read once.
void BM_startup_finds_nothing_left(benchmark::State& state) {
  host::set_game_dir(QUILL_GAME_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(host::finish_interrupted_saves());
}
BENCHMARK(BM_startup_finds_nothing_left)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

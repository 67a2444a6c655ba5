// The add-on exchange against the plain file work it stands on, timed in the same run:
//  - importing a venue's archive (Heron Mere: 8 pegs, some 40 files) against writing
//    those files with write_file_atomic (counter vs_writes; the aim is at most 2);
//  - checking a 65,535-entry archive against reading its bytes (vs_read, at most 2);
//  - exporting the three shipped venues against copying their files (vs_copy, at most 2).
// On a copy of the built game folder, in memory (/dev/shm) where the machine has it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "tools/addon_export.h"
#include "tools/addon_import.h"
#include "tools/jar_archive.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch_root() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct AddonWorld {
  fs::path root = scratch_root() / ("quill_bench_addon_" + std::to_string(::getpid()));
  fs::path game = root / "game";
  AddonWorld() {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(QUILL_GAME_DIR, game, fs::copy_options::recursive);
    host::set_game_dir(game);
  }
  ~AddonWorld() { fs::remove_all(root); }
};

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The files of an archive, by name, as the export stored them.
std::vector<std::pair<std::string, std::vector<uint8_t>>> stored_files(const char* archive) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  const auto bytes = host::read_file(archive);
  JarContents c;
  if (!bytes || !jar_parse(*bytes, c)) return files;
  for (const JarStored& s : c.entries)
    if (!s.name.starts_with("temp/"))
      files.emplace_back(s.name, std::vector<uint8_t>(bytes->begin() + s.entry.data_offset,
                                                      bytes->begin() + s.entry.data_offset + s.entry.size));
  return files;
}

void BM_ImportVenueArchive(benchmark::State& state) {
  AddonWorld world;
  jar_create("heron.jar");
  export_write_venue(0);
  jar_close();
  const auto files = stored_files("heron.jar");
  double ours = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string why;
    if (import_archive("heron.jar", why) != 1) state.SkipWithError(why.c_str());
    ours += seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    for (const auto& [name, bytes] : files) host::write_file_atomic(name, bytes.data(), bytes.size());
    plain += seconds_since(t0);
  }
  state.counters["files"] = double(files.size());
  state.counters["vs_writes"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_ImportVenueArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CheckLargeArchive(benchmark::State& state) {
  AddonWorld world;
  std::vector<uint8_t> bytes(13, 0);
  const int32_t thirteen = 13;
  std::memcpy(bytes.data(), &thirteen, 4);
  size_t link = 9;
  for (int k = 0; k < 65535; ++k) {
    const std::string name = "gsn/page" + std::to_string(k) + ".gsn";
    const int32_t at = int32_t(bytes.size()), size = 16, data = at + 24 + int32_t(name.size()) + 1, zero = 0;
    std::memcpy(bytes.data() + link, &at, 4);
    link = size_t(at);
    bytes.resize(bytes.size() + 24 + name.size() + 1 + size_t(size), 'p');
    std::memcpy(bytes.data() + at, &zero, 4);
    std::memcpy(bytes.data() + at + 4, &size, 4);
    std::memcpy(bytes.data() + at + 8, &data, 4);
    std::memset(bytes.data() + at + 12, 0, 12);
    std::memcpy(bytes.data() + at + 24, name.c_str(), name.size() + 1);
  }
  host::write_file_atomic("large.jar", bytes.data(), bytes.size());
  double ours = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<uint8_t> read;
    JarContents c;
    std::string why;
    if (!addon_read_archive("large.jar", read, c, why)) state.SkipWithError(why.c_str());
    ours += seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(host::read_file("large.jar"));
    plain += seconds_since(t0);
  }
  state.counters["vs_read"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_CheckLargeArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportShippedVenues(benchmark::State& state) {
  AddonWorld world;
  double ours = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    jar_create("venues.jar");
    for (int v = 0; v < 3; ++v) export_write_venue(v);
    jar_close();
    ours += seconds_since(t0);
    const auto files = stored_files("venues.jar");
    t0 = std::chrono::steady_clock::now();
    for (const auto& [name, bytes] : files) {
      auto copy = host::read_file(name);
      const std::string to = "copies/" + name;
      host::make_folders(to.substr(0, to.rfind('/')));
      if (copy) host::write_file_atomic(to, copy->data(), copy->size());
    }
    plain += seconds_since(t0);
    state.counters["files"] = double(files.size());
  }
  state.counters["vs_copy"] = plain > 0 ? ours / plain : 0;
}
BENCHMARK(BM_ExportShippedVenues)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

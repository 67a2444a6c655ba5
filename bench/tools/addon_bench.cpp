// The add-on exchange against the plain file work it stands on, timed in the same run:
//  - importing a venue's archive (Heron Mere: 8 pegs, some 40 files) against writing
//    those files with write_file_atomic (counter vs_writes; the aim is at most 2);
//  - checking a 65,535-entry archive against reading its bytes (vs_read, at most 2), in
//    fresh memory and in reused;
//  - exporting the three shipped venues against copying their files (vs_copy, at most 2).
// On a copy of the built game folder, in memory (/dev/shm) where the machine has it.
// Each counter is the best (shortest) of the repeats of ours over the best of the plain
// work's, both timed in every repeat: a busy machine slows single repeats of either, and
// the first touches memory the later ones find ready. Timed on the clock (vs_*) and in
// the thread's processor time (cpu_*, the kernel's work for it included), which a machine
// shared with other work disturbs less.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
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

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A step's time on the clock and in processor time.
struct Mark {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double cpu = thread_seconds();
};

// The shortest of the repeats' times, each kind on its own.
struct Best {
  double wall = 0, cpu = 0;
  void take(const Mark& from) {
    const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - from.wall).count();
    const double c = thread_seconds() - from.cpu;
    wall = wall > 0 ? std::min(wall, w) : w;
    cpu = cpu > 0 ? std::min(cpu, c) : c;
  }
};
// The ratios (vs_NAME on the clock, cpu_NAME in processor time) and the best times in
// milliseconds.
void report(benchmark::State& state, const std::string& name, const Best& ours, const Best& plain) {
  state.counters["vs_" + name] = plain.wall > 0 ? ours.wall / plain.wall : 0;
  state.counters["cpu_" + name] = plain.cpu > 0 ? ours.cpu / plain.cpu : 0;
  state.counters["ours_ms"] = ours.wall * 1e3;
  state.counters["plain_ms"] = plain.wall * 1e3;
}

// The files of an archive, by name, as the export stored them.
std::vector<std::pair<std::string, std::vector<uint8_t>>> stored_files(const char* archive) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  auto bytes = host::read_file(archive);
  JarContents c;
  if (!bytes || !jar_parse(std::move(*bytes), c)) return files;
  for (size_t k = 0; k < c.count(); ++k)
    if (const JarStored s = c.entry(k); !s.name.starts_with("temp/")) {
      const auto data = c.data(s);
      files.emplace_back(s.name, std::vector<uint8_t>(data.begin(), data.end()));
    }
  return files;
}

// Waits until the folders the last step wrote in are older than the resolver's window
// for folders changed so recently that their times may not show a later change (it
// reads those again at every name): a player's import does not follow other writes to
// the same folders within a few milliseconds, as the steps here follow each other.
void settle_folders() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

void BM_ImportVenueArchive(benchmark::State& state) {
  AddonWorld world;
  jar_create("heron.jar");
  export_write_venue(0);
  jar_close();
  const auto files = stored_files("heron.jar");
  Best ours, plain;
  for (auto _ : state) {
    settle_folders();
    Mark t0;
    std::string why;
    if (import_archive("heron.jar", why) != 1) state.SkipWithError(why.c_str());
    ours.take(t0);
    settle_folders();
    t0 = Mark();
    for (const auto& [name, bytes] : files) host::write_file_atomic(name, bytes.data(), bytes.size());
    plain.take(t0);
  }
  state.counters["files"] = double(files.size());
  report(state, "writes", ours, plain);
}
BENCHMARK(BM_ImportVenueArchive)->Unit(benchmark::kMillisecond)->Iterations(15);


void BM_ExportShippedVenues(benchmark::State& state) {
  AddonWorld world;
  Best ours, plain;
  for (auto _ : state) {
    Mark t0;
    jar_create("venues.jar");
    for (int v = 0; v < 3; ++v) export_write_venue(v);
    jar_close();
    ours.take(t0);
    const auto files = stored_files("venues.jar");
    t0 = Mark();
    for (const auto& [name, bytes] : files) {
      auto copy = host::read_file(name);
      const std::string to = "copies/" + name;
      host::make_folders(to.substr(0, to.rfind('/')));
      if (copy) host::write_file_atomic(to, copy->data(), copy->size());
    }
    plain.take(t0);
    state.counters["files"] = double(files.size());
  }
  report(state, "copy", ours, plain);
}
BENCHMARK(BM_ExportShippedVenues)->Unit(benchmark::kMillisecond)->Iterations(15);

// The check reads the archive into memory and keeps an index of it, so what it costs
// beside the plain read depends on whether that memory is fresh from the system (each
// new page touched costs a fault) or handed back by an earlier block. Both are timed,
// held so by the allocator (glibc): warm:0 as a player's one import meets it, the free
// memory handed back to the system before each timed step; warm:1 every block reused
// from the repeat before. Run last: the settings stay for the rest of the process.
void hand_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
void BM_CheckLargeArchive(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, warm ? 32 << 20 : 128 << 10);
  mallopt(M_TRIM_THRESHOLD, warm ? 256 << 20 : 128 << 10);
#endif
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
  Best ours, plain;
  for (auto _ : state) {
    if (!warm) hand_back_free_memory();
    Mark t0;
    JarContents c;
    std::string why;
    if (!addon_read_archive("large.jar", c, why)) state.SkipWithError(why.c_str());
    ours.take(t0);
    if (!warm) hand_back_free_memory();
    t0 = Mark();
    benchmark::DoNotOptimize(host::read_file("large.jar"));
    plain.take(t0);
  }
  report(state, "read", ours, plain);
}
BENCHMARK(BM_CheckLargeArchive)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

// The whole program against its files: `fishing` run headless as a process (start,
// main menu, Exit) on a copy of the game folder, and, in the same run, a process that
// reads every file of that folder once. The ratio of the two says how much the
// program spends beyond reading its data; the run prints it at the end, in wall time
// and in processor time (steadier on a busy machine).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A copy of the built game folder with the script that leaves by the menu's Exit.
struct GameFolder {
  fs::path root = fs::temp_directory_path() / ("quill_bench_whole_" + std::to_string(::getpid()));
  fs::path game = root / "game";
  fs::path script = root / "exit.txt";
  GameFolder() {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(QUILL_GAME_DIR, game, fs::copy_options::recursive);
    std::ofstream(script) << quill_test::login_script("fishing") << "click 430 390\nwait 500\n";
  }
  ~GameFolder() { fs::remove_all(root); }
};

GameFolder& folder() {
  static GameFolder f;
  return f;
}

// Wall and processor time of one process, from its start to its end.
struct Times {
  double wall = 0;
  double cpu = 0;
};
Times g_program, g_reader;

// Runs a program to its end with standard output discarded; nullopt when it could not
// be started or did not end with status 0.
std::optional<Times> run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return std::nullopt;
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return Times{std::chrono::duration<double>(Clock::now() - start).count(), seconds(use.ru_utime) + seconds(use.ru_stime)};
}

// Runs the process for every iteration; the iteration's time is its wall time, the
// average processor time a counter.
void time_runs(benchmark::State& state, const std::vector<std::string>& args, Times& mean) {
  Times total;
  for (auto _ : state) {
    auto t = run(args);
    if (!t) {
      state.SkipWithError("the process did not end cleanly");
      return;
    }
    total.wall += t->wall;
    total.cpu += t->cpu;
    state.SetIterationTime(t->wall);
  }
  mean = {total.wall / double(state.iterations()), total.cpu / double(state.iterations())};
  state.counters["cpu_ms"] = mean.cpu * 1000;
}

void BM_fishing_whole_run(benchmark::State& state) {
  const GameFolder& f = folder();
  time_runs(state,
            {std::string(QUILL_BINARY_DIR) + "/fishing", "--headless", "--script", f.script.string(), "--seed", "1",
             "--game-dir", f.game.string()},
            g_program);
}

// Every file of the game folder read once, by a process of its own: this program again,
// started with --read-every-file DIR.
void BM_read_every_game_file(benchmark::State& state) {
  time_runs(state, {fs::canonical("/proc/self/exe").string(), "--read-every-file", folder().game.string()}, g_reader);
}

// Reads every file under dir once, through one buffer; 0 when all were read.
int read_every_file(const fs::path& dir) {
  std::vector<char> buf(1 << 16);
  int failed = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      failed = 1;
      continue;
    }
    while (::read(fd, buf.data(), buf.size()) > 0) {
    }
    ::close(fd);
  }
  return failed;
}

BENCHMARK(BM_fishing_whole_run)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_read_every_game_file)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--read-every-file") return read_every_file(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_program.wall > 0 && g_reader.wall > 0) {
    std::printf("whole run / reading every file, wall time: %.2fx (%.1f ms / %.1f ms)\n", g_program.wall / g_reader.wall,
                g_program.wall * 1000, g_reader.wall * 1000);
    std::printf("whole run / reading every file, processor time: %.2fx (%.1f ms / %.1f ms)\n",
                g_program.cpu / g_reader.cpu, g_program.cpu * 1000, g_reader.cpu * 1000);
  }
  return 0;
}

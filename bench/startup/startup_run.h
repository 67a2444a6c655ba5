// Start-up time of a program, headless (each program's benchmark links its platform): from the program's start to the first
// picture drawn on the screen, and to the main menu waiting for the player.
//
// Every iteration is a fresh program: the benchmark forks, the child starts the game
// as its entry does (options, game folder, host, platform shell, app_main) on a host
// that notes the time of the first write to the visible screen in a graphics mode and
// of the first wait for input after the login (the menu's), and ends there. The login
// is the tests' login script: its virtual waits pass at once, its clicks are handed
// out as soon as the game looks for them. The child reports both
// times through a pipe; the parent records one of them as the iteration's time.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/app_main.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/rnd.h"
#include "programs/entry.h"
#include "tests/support/game_run.h"

namespace fs = std::filesystem;

namespace startup_bench {

using Clock = std::chrono::steady_clock;

struct Times {
  double first_screen_s = -1;  // first write to the visible graphics screen
  double menu_s = -1;          // first wait for input after the login: the menu is up
};

// The headless host, watched: it notes the two moments and ends the run at the menu,
// the first wait for input once the login's clicks have all been let go.
class WatchedHost final : public host::Host {
 public:
  WatchedHost(host::Options o, Clock::time_point start, Times& times, int login_clicks)
      : Host(o), inner_(host::make_headless_host(o)), start_(start), times_(times), clicks_left_(login_clicks) {}

  bool headless() const override { return true; }
  uint64_t now_us() override { return inner_->now_us(); }
  void sleep_us(uint64_t us) override { inner_->sleep_us(us); }
  bool poll_event(host::Event& ev) override {
    if (!inner_->poll_event(ev)) return false;
    if (ev.kind == host::Event::Kind::MouseButton && !ev.down) --clicks_left_;
    return true;
  }
  void wait_input_us(uint64_t us) override {
    if (clicks_left_ > 0) {
      inner_->wait_input_us(us);
      return;
    }
    times_.menu_s = seconds_since_start();
    throw MenuReached{};
  }
  void set_display(const host::Display& d) override {
    display_ = d;
    inner_->set_display(d);
  }
  void display_changed() override {
    if (times_.first_screen_s < 0 && display_.mode == host::Display::Mode::Graphics)
      times_.first_screen_s = seconds_since_start();
    inner_->display_changed();
  }

  struct MenuReached {};

 private:
  double seconds_since_start() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  std::unique_ptr<host::Host> inner_;
  Clock::time_point start_;
  Times& times_;
  int clicks_left_;
};

// The child: one start of the program up to its menu.
inline Times start_program(lib::Edition edition, PlatformShell shell, const fs::path& game, const fs::path& script) {
  Times times;
  Clock::time_point start = Clock::now();
  host::Options o;
  o.headless = true;
  o.seed = 1;
  o.game_dir = game;
  o.script = script.string();
  host::set_game_dir(o.game_dir);
  rnd_fix_seed(*o.seed);
  lib::set_edition(edition);
  bool windows = edition == lib::Edition::Windows;
  host::install(std::make_unique<WatchedHost>(o, start, times, windows ? 1 : 2));
  try {
    if (shell.start && !shell.start()) return times;
    app_main();
  } catch (const WatchedHost::MenuReached&) {
    app_emergency_shutdown();
  }
  if (shell.stop) shell.stop();
  return times;
}

// A copy of the built game folder that every start reads alike: the starts end at the
// menu without saving the settings, so each is a first run (the built folder holds no
// settings); the login writes the same guest-only member table every time. With
// extra_baits, inf/baits.ini gets that many more baits after its own (copies of its
// first, under names of their own), as an add-on import would grow it.
struct GameFolder {
  fs::path dir = fs::temp_directory_path() / ("quill_bench_startup_" + std::to_string(::getpid()));
  explicit GameFolder(int extra_baits = 0) {
    fs::remove_all(dir);
    fs::copy(QUILL_GAME_DIR, dir, fs::copy_options::recursive);
    if (extra_baits > 0) add_baits(extra_baits);
  }
  ~GameFolder() { fs::remove_all(dir); }

 private:
  void add_baits(int extra) {
    const fs::path file = dir / "inf" / "baits.ini";
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first bait's lines, and how many the file holds.
    const size_t first = text.find("[Bait(0)]");
    const size_t second = text.find("[Bait(", first + 1);
    std::string body = text.substr(first, second - first);
    body = body.substr(body.find('\n') + 1);
    int count = 0;
    for (size_t at = text.find("[Bait("); at != std::string::npos; at = text.find("[Bait(", at + 1)) ++count;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Its lines before and after the Ref value, which each copy names anew.
    const size_t ref = body.find("Ref=") + 4;
    const std::string before = body.substr(0, ref), after = body.substr(body.find_first_of("\r\n", ref));
    for (int i = 0; i < extra; ++i) {
      const int n = count + i;
      out << "[Bait(" << n << ")]\r\n" << before << 'X' << n << after;
    }
  }
};

inline void run_starts(benchmark::State& state, lib::Edition edition, PlatformShell shell, bool to_menu,
                       int extra_baits = 0) {
  GameFolder game(extra_baits);
  const fs::path script = game.dir / "login.txt";
  std::ofstream(script) << quill_test::login_script(edition == lib::Edition::Windows ? "vadedur" : "fishing");
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::fflush(stdout);
      // The game's text screen goes to standard output: keep the report clean.
      std::freopen("/dev/null", "w", stdout);
      Times t = start_program(edition, shell, game.dir, script);
      ssize_t n = ::write(fds[1], &t, sizeof t);
      ::_exit(n == sizeof t ? 0 : 1);
    }
    ::close(fds[1]);
    Times t;
    ssize_t n = ::read(fds[0], &t, sizeof t);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    double s = to_menu ? t.menu_s : t.first_screen_s;
    if (n != sizeof t || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || s < 0) {
      state.SkipWithError("the program did not reach its menu");
      break;
    }
    state.SetIterationTime(s);
  }
}

}  // namespace startup_bench

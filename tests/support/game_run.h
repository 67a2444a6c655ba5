// End-to-end test support: runs "fishing" or "vadedur" headless, as a separate
// process, on a fresh temporary copy of the built game folder (build/game/).
//
//   quill_test::GameCopy game;                       // copies build/game to a temp folder
//   game.set_ini("Fishing", "hwtest", "1");          // edit inf/fishing.ini in the copy
//   game.remove("cursors/mscur1.ovc");               // or delete / write files in it
//   quill_test::RunResult r = game.run({.script = "key Enter\nwait 100\n", .seed = 1});
//   EXPECT_EQ(r.status, 0) << r.err;
//   EXPECT_TRUE(game.exists("data/rod.set"));
//   EXPECT_TRUE(quill_test::matches_golden(game.shot("menu.png"), "frontend", "menu"));
//
// The program runs with its working folder set to game.work_dir() (outside the game
// folder), so a script's "shot NAME.png" lands in game.shot("NAME.png"). Standard
// output and error are captured in the result. The temporary folders are removed when
// the GameCopy goes away, unless QUILL_KEEP_TEMP=1 is set (then their path is printed).
//
// Link quill_test_support from tests/<area>/CMakeLists.txt:
//   quill_gtest(my_e2e_tests SOURCES my_e2e_test.cpp LIBS quill_test_support)
// The library depends on fishing, vadedur and the game folder, so those build first.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill_test {

// Every run logs a member in before the main menu. A script that wants the menu starts
// with the login: it waits for start-up, answers the welcome box ("fishing" only) and
// leaves the members list by Continue with the member chosen in the settings (the
// guest on a first run), and puts the pointer back in the middle of the screen, where
// start-up put it. The menu is up when it ends.
//   game.run({.script = quill_test::login_script("fishing") + "shot menu.png\n"});
// A hardware-test key ("key Enter" with hwtest = 1) comes before it.
std::string login_script(std::string_view program = "fishing");

// Folders fixed by the build.
std::filesystem::path source_dir();  // the project's sources
std::filesystem::path binary_dir();  // this build's folder, where the programs are
std::filesystem::path game_dir();    // the assembled game folder (build/game)

// Variables added to a program's environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct RunOptions {
  std::string program = "fishing";  // "fishing" or "vadedur"
  std::string script;               // the headless script's text ("" runs with no input)
  std::optional<uint32_t> seed = 1; // --seed, or none
  bool headless = true;
  std::vector<std::string> extra_args;  // further command-line arguments
  int timeout_s = 300;                  // killed after this many real seconds
  Environment env;                      // added to the program's environment
};

struct RunResult {
  int status = -1;          // exit status; -1 when killed by a signal, timed out or its end unseen
  int signal = 0;           // the signal that ended it, if any
  bool timed_out = false;
  std::string out;          // standard output
  std::string err;          // standard error
  // A one-line summary for failure messages: status, signal, the tail of stderr.
  std::string describe() const;
};

// A program started directly (no shell) and left running: args[0] is its path. Its
// working folder is `work_dir`, standard input is empty, both outputs are caught in
// unnamed files, `env` is added to its environment. A process still running when this
// goes away is killed and waited for.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& work_dir,
               const Environment& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  int pid() const { return pid_; }
  // Waits at most `timeout` for the end; true once it has ended (or its end cannot be read).
  bool wait_for(std::chrono::milliseconds timeout);
  bool ended() { return wait_for(std::chrono::milliseconds(0)); }
  // Sends a signal while it runs.
  void signal(int sig);
  // Kills it when still running and waits for its end; then how it ended and what it wrote.
  RunResult finish();

 private:
  int pid_ = -1;
  bool ended_ = false, unseen_ = false;
  int wstatus_ = 0;
  FILE* out_ = nullptr;
  FILE* err_ = nullptr;
  std::string start_error_;
};

// Runs a program as ChildProcess does and blocks until it ends; it is killed after
// `timeout_s` real seconds.
RunResult run_command(const std::vector<std::string>& args, const std::filesystem::path& work_dir,
                      const Environment& env = {}, int timeout_s = 300);

// The lines of a text (LF or CR LF ends), without their line ends.
std::vector<std::string> lines_of(const std::string& text);
// The first of `want` not found in `lines` in this order (other lines may come
// between), or "" when all are there.
std::string first_missing_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& want);

class GameCopy {
 public:
  // Copies the built game folder to a new temporary folder, with the marker of the
  // Windows program's introduction seen (data/imin.dat): remove it to see it again.
  GameCopy();
  // Copies that game folder instead (one a run has left, say).
  explicit GameCopy(const std::filesystem::path& game_folder);
  ~GameCopy();
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  const std::filesystem::path& dir() const { return game_; }       // the game folder copy
  const std::filesystem::path& work_dir() const { return work_; }  // working folder of runs
  std::filesystem::path path(std::string_view rel) const { return game_ / std::string(rel); }
  std::filesystem::path shot(std::string_view name) const { return work_ / std::string(name); }

  // Files in the copy (paths relative to the game folder, as stored on disk).
  bool exists(std::string_view rel) const;
  std::optional<std::vector<uint8_t>> read(std::string_view rel) const;
  std::string read_text(std::string_view rel) const;  // "" when missing
  void write(std::string_view rel, std::string_view bytes);  // creates folders as needed
  void remove(std::string_view rel);                         // a file or a whole folder

  // Sets key = value in [section] of an INI file of the copy (CR LF line ends kept):
  // replaces the first such key line, else adds the key after the section line,
  // else appends the section. Names match without regard to case.
  void set_ini(std::string_view section, std::string_view key, std::string_view value,
               std::string_view file = "inf/fishing.ini");
  // Removes every line of that key from the section.
  void remove_ini(std::string_view section, std::string_view key, std::string_view file = "inf/fishing.ini");

  // Runs a program on this copy (--game-dir is this copy). Blocks until it ends.
  RunResult run(const RunOptions& opts) const;
  // Starts it the same way and leaves it running (a window's run, say).
  std::unique_ptr<ChildProcess> start(const RunOptions& opts) const;

 private:
  std::vector<std::string> command_line(const RunOptions& opts) const;
  std::filesystem::path root_, game_, work_;
};

}  // namespace quill_test

// Execute in a real window: while the picked program runs the game waits without
// spinning, and closing the window then ends the game as anywhere else (the settings
// saved as Exit saves them) and leaves the program running.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Clock ticks of CPU the process has used.
long cpu_ticks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

TEST(WindowExecute, WaitsIdleAndAClosedWindowLeavesTheProgramRunning) {
  quill_test::WindowRun run(1);
  const fs::path program = run.copy().path("sleeper.sh");
  std::ofstream(program) << "#!/bin/sh\necho $$ > sleeper.pid\nexec sleep 30\n";
  fs::permissions(program, fs::perms::owner_all);
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  for (auto [x, y] : {std::pair{430, 150}, {370, 185}, {190, 167}, {470, 147}}) {
    run.click(x, y);
    std::this_thread::sleep_for(700ms);
  }
  const fs::path pid_file = run.copy().path("sleeper.pid");
  for (int i = 0; i < 100 && !fs::exists(pid_file); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(fs::exists(pid_file));
  std::this_thread::sleep_for(300ms);
  int sleeper = 0;
  std::ifstream(pid_file) >> sleeper;
  ASSERT_GT(sleeper, 0);

  const long before = cpu_ticks(run.game().pid());
  std::this_thread::sleep_for(3s);
  const long used = cpu_ticks(run.game().pid()) - before;
  EXPECT_LT(double(used) / double(sysconf(_SC_CLK_TCK)), 0.05 * 3) << used << " ticks in 3 s";

  ASSERT_TRUE(run.display().close_window(run.window()));
  const auto t0 = std::chrono::steady_clock::now();
  const quill_test::RunResult end = run.wait_end(10s);
  EXPECT_EQ(end.status, 0) << end.describe();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
  EXPECT_TRUE(run.copy().exists("data/general.set"));
  EXPECT_EQ(kill(sleeper, 0), 0) << "the program ended with the game";
  kill(sleeper, SIGKILL);
}

}  // namespace

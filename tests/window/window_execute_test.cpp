// Execute in a real window: while the picked program runs the game shows its text
// screen and waits without spinning, the menu comes back when the program ends, and
// closing the window meanwhile ends the game as anywhere else (the settings saved as
// Exit saves them) and leaves the program running.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/console_font.h"
#include "host/host.h"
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

// The text screen the game shows while NAME runs: its two lines at the top.
quill_test::Image running_screen(const std::string& name) {
  std::vector<host::TextCell> cells(host::kTextCols * host::kTextRows);
  const std::string lines[] = {"Running " + name, "The game carries on when it ends."};
  for (int row = 0; row < 2; ++row)
    for (size_t col = 0; col < lines[row].size(); ++col) cells[row * host::kTextCols + col] = {uint8_t(lines[row][col]), 0x07};
  host::Display d;
  d.mode = host::Display::Mode::Text;
  d.text = cells.data();
  host::RgbImage img = host::render_display(d);
  return {img.width, img.height, std::move(img.rgb)};
}

// Logs in, writes a program that records its process id and sleeps SECONDS into the
// game folder, picks it through Advanced options, Execute and the selector's first row,
// and waits for it to start; its process id.
int start_sleeper(quill_test::WindowRun& run, int seconds) {
  const fs::path program = run.copy().path("sleeper.sh");
  std::ofstream(program) << "#!/bin/sh\necho $$ > sleeper.pid\nexec sleep " << seconds << "\n";
  fs::permissions(program, fs::perms::owner_all);
  EXPECT_TRUE(run.open());
  EXPECT_TRUE(run.log_in());
  for (auto [x, y] : {std::pair{430, 150}, {370, 185}, {190, 167}, {470, 147}}) {
    run.click(x, y);
    std::this_thread::sleep_for(700ms);
  }
  const fs::path pid_file = run.copy().path("sleeper.pid");
  for (int i = 0; i < 100 && !fs::exists(pid_file); ++i) std::this_thread::sleep_for(100ms);
  std::this_thread::sleep_for(300ms);
  int sleeper = 0;
  std::ifstream(pid_file) >> sleeper;
  return sleeper;
}

TEST(WindowExecute, ShowsTheProgramRunningWaitsIdleAndReturnsToTheMenu) {
  quill_test::WindowRun run(1);
  const int sleeper = start_sleeper(run, 4);
  ASSERT_GT(sleeper, 0) << "the program did not start";
  const long before = cpu_ticks(run.game().pid());
  const auto t0 = std::chrono::steady_clock::now();

  // The text screen, read through the window as its glyphs: shown scaled to fit as the
  // graphics screen is.
  const quill_test::Image want = running_screen("sleeper.sh");
  const auto g = run.display().geometry(run.window());
  ASSERT_TRUE(g);
  const host::PictureFit text_fit = host::fit_picture(want.width, want.height, g->width, g->height);
  double seen = 0;
  while (seen < 0.99 && std::chrono::steady_clock::now() < t0 + 2s) {
    if (auto shown = run.display().picture(run.window(), text_fit, want.width, want.height))
      // The two lines' band alone: the black rest would hide a missing line.
      seen = quill_test::share_equal(quill_test::crop(*shown, 0, 0, want.width, 2 * host::kConsoleGlyphH),
                                         quill_test::crop(want, 0, 0, want.width, 2 * host::kConsoleGlyphH));
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_GE(seen, 0.99) << "\"Running sleeper.sh\" is not on the screen";

  std::this_thread::sleep_until(t0 + 3s);
  const long used = cpu_ticks(run.game().pid()) - before;
  EXPECT_LT(double(used) / double(sysconf(_SC_CLK_TCK)), 0.05 * 3) << used << " ticks in 3 s";
  EXPECT_TRUE(run.wait_for(run.looks_like("frontend", "fishing_menu"), 20s)) << "the menu did not come back";
  run.display().close_window(run.window());
  EXPECT_EQ(run.wait_end(10s).status, 0);
}

TEST(WindowExecute, AClosedWindowEndsTheGameAndLeavesTheProgramRunning) {
  quill_test::WindowRun run(1);
  const int sleeper = start_sleeper(run, 30);
  ASSERT_GT(sleeper, 0) << "the program did not start";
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

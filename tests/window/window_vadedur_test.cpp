// vadedur in a real window: found by its title, showing the menu the headless run
// shows, its pointer under the host's (a click lands there), and F12 ending it at once
// without writing anything; in its session the window holds the mouse.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;

TEST(VadedurWindow, FoundByItsTitleFollowsTheHostPointerAndEndsOnF12) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  // One window of that title (xdotool takes a regular expression), the program's.
  quill_test::RunResult titled =
      run.xdotool({"search", "--onlyvisible", "--name", "^Quillmere \\(Windows\\) version 1\\.0$"});
  EXPECT_EQ(quill_test::lines_of(titled.out), std::vector<std::string>{std::to_string(run.window())}) << titled.out;
  // The members list and then the menu, each matching its headless golden on 99% of
  // the pixels or more at 5 bits a channel.
  ASSERT_TRUE(run.log_in());
  const std::string win = std::to_string(run.window());

  // Over the Help button the game's pointer is drawn exactly under the host's, and a
  // click there opens the help index.
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy());
  ASSERT_GT(arrow.width, 0);
  host::GamePoint help = run.window_point(430, 330);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(help.x), std::to_string(help.y)}).status, 0);
  EXPECT_TRUE(run.wait_for_pointer({430, 330}, {&arrow}));
  ASSERT_EQ(run.xdotool({"click", "1"}).status, 0);
  // Over its first link, as the headless golden has it.
  host::GamePoint link = run.window_point(300, 160);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(link.x), std::to_string(link.y)}).status, 0);
  EXPECT_TRUE(run.wait_for(run.looks_like("vadedur", "help_index"))) << "the help index did not open";

  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", win, "key", "--window", win, "F12"}).status, 0);
  EXPECT_TRUE(run.game().wait_for(2s)) << "F12 did not end it within 2 s";
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  for (const char* f : {"data/general.set", "data/rod.set", "data/match.set", "data/sndsets.dat", "data/equip.dat"})
    EXPECT_FALSE(run.copy().exists(f)) << f << " was written";
}

// At the control settings' mouse speed 0 (the session's divisor 10) the session holds
// the mouse: the host pointer cannot leave the window.
TEST(VadedurWindow, TheSessionHoldsTheMouseAtItsOwnSpeed) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  ASSERT_TRUE(run.to_session());
  const std::string win = std::to_string(run.window());
  ASSERT_EQ(run.xdotool({"mousemove", "0", "0"}).status, 0);
  std::this_thread::sleep_for(300ms);
  const auto inside = run.display().geometry(run.window());
  const auto held = run.display().pointer();
  ASSERT_TRUE(inside && held);
  EXPECT_GE(held->first, inside->x) << "the pointer left the window";
  EXPECT_GE(held->second, inside->y) << "the pointer left the window";

  ASSERT_EQ(run.xdotool({"key", "--window", win, "F12"}).status, 0);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
}

}  // namespace

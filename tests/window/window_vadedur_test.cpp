// vadedur in a real window: found by its title, showing the menu the headless run
// shows, its pointer under the host's (a click lands there), and F12 ending it at once
// without writing anything; in its session the window holds the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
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

// The settings menu in a window as headless (VadedurSettings): Game settings, Sound
// settings, "Fishing sounds" off, Close, Close, Exit and YES write the same bytes; and
// the match settings' venue arrow held a second of real time steps to the last venue.
TEST(VadedurWindow, SoundSettingsAndTheHeldVenueArrow) {
  quill_test::WindowRun run(1, {.program = "vadedur"});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  auto click = [&](int x, int y, std::chrono::milliseconds after) {
    ASSERT_EQ(run.click(x, y).status, 0);
    std::this_thread::sleep_for(after);
  };
  click(430, 207, 800ms);
  ASSERT_TRUE(run.wait_for(run.looks_like("vadedur", "settings_menu"))) << "the settings menu did not open";
  click(330, 175, 800ms);
  ASSERT_TRUE(run.wait_for(run.looks_like("vadedur", "sound_settings"))) << "the sound list did not open";
  click(220, 253, 500ms);
  click(310, 285, 800ms);
  click(330, 230, 800ms);
  // Match settings in free practice, its venue arrow held for a second, then Close.
  click(220, 207, 1500ms);
  const std::string win = std::to_string(run.window());
  const host::GamePoint arrow = run.window_point(530, 100);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(arrow.x), std::to_string(arrow.y)}).status, 0);
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(run.xdotool({"mousedown", "1"}).status, 0);
  std::this_thread::sleep_for(1s);
  ASSERT_EQ(run.xdotool({"mouseup", "1"}).status, 0);
  std::this_thread::sleep_for(1500ms);
  click(562, 72, 1500ms);
  click(430, 390, 800ms);
  click(275, 258, 500ms);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  EXPECT_EQ(run.copy().read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 0, 5, 0, 0}));
  const auto general = run.copy().read("data/general.set");
  ASSERT_TRUE(general && general->size() > 12u);
  const int kind = (*general)[3];
  ASSERT_LT(kind, 3) << "a kind with venue arrows";
  EXPECT_EQ((*general)[4 + 2 * kind] | (*general)[5 + 2 * kind] << 8, 2) << "River Wendle";
}

}  // namespace

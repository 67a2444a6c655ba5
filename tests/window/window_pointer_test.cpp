// The pointer in a real window: the game's pointer sits under the host's at every
// window scale, a click lands where the host pointer is, and a sweep of the host
// pointer moves the game's by the same distance in frame pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;
using quill_test::Image;

// The text demo in a 2x window with its pointer at frame pixel 100,100 and the window
// focused (there is no window manager to give it the focus).
::testing::AssertionResult demo_at_100_100(quill_test::WindowRun& run, const quill_test::Pointer& arrow) {
  if (auto opened = run.open(); !opened) return opened;
  const std::string win = std::to_string(run.window());
  host::GamePoint start = run.window_point(100, 100);
  if (run.xdotool({"mousemove", "--window", win, std::to_string(start.x), std::to_string(start.y)}).status != 0)
    return ::testing::AssertionFailure() << "xdotool mousemove";
  if (!run.wait_for_pointer({100, 100}, {&arrow}, 0, 60s)) return ::testing::AssertionFailure() << "the demo's pointer";
  if (run.xdotool({"windowfocus", "--sync", win}).status != 0) return ::testing::AssertionFailure() << "xdotool windowfocus";
  return ::testing::AssertionSuccess();
}

class WindowPointer : public ::testing::TestWithParam<int> {};

TEST_P(WindowPointer, SitsUnderTheHostPointerAndClicksWhereItIs) {
  const int scale = GetParam();
  quill_test::WindowRun run(scale);
  ASSERT_TRUE(run.open());
  const std::string win = std::to_string(run.window());
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy()),
                            finger = quill_test::read_pointer(run.copy(), "finger");
  ASSERT_GT(arrow.width, 0);
  ASSERT_TRUE(run.log_in());
  auto drawn_at = [&](host::GamePoint p) { return run.wait_for_pointer(p, {&arrow, &finger}).has_value(); };
  auto where = [&]() -> std::string {
    auto img = run.picture();
    auto found = img ? quill_test::find_pointer(*img, arrow) : std::nullopt;
    return found ? std::to_string(found->x) + "," + std::to_string(found->y) : "nowhere";
  };

  // Over the Help button's frame pixel, the game's pointer is drawn exactly there.
  host::GamePoint help = run.window_point(430, 330);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(help.x), std::to_string(help.y)}).status, 0);
  ASSERT_EQ(run.host_pointer(), (host::GamePoint{430, 330}));
  ASSERT_TRUE(drawn_at({430, 330})) << "the game's pointer is at " << where();

  // A click there opens the help index.
  ASSERT_EQ(run.xdotool({"click", "1"}).status, 0);
  ASSERT_TRUE(run.wait_for(run.looks_like("frontend", "help_index"))) << "the help index did not open";

  // 100 desktop pixels right and down move it 100 / scale frame pixels, under the host's.
  ASSERT_EQ(run.xdotool({"mousemove_relative", "--", "100", "100"}).status, 0);
  auto now = run.host_pointer();
  ASSERT_TRUE(now);
  EXPECT_NEAR(now->x - 430, 100 / scale, 1);
  EXPECT_NEAR(now->y - 330, 100 / scale, 1);
  EXPECT_TRUE(drawn_at(*now)) << "the host pointer is over " << now->x << "," << now->y
                                                << ", the game's pointer at " << where();

  // Off the window to the top left: the game's pointer stops at the picture's corner.
  ASSERT_EQ(run.xdotool({"mousemove", "0", "0"}).status, 0);
  EXPECT_TRUE(drawn_at({0, 0})) << "the game's pointer is at " << where();

  ASSERT_TRUE(run.display().close_window(run.window()));
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowPointer, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(1, 'x').append(std::to_string(i.param)); });

// Where the game sets a speed of its own (the text demo's right click, as the fishing
// session does), the window captures the mouse: motion scales by the game's ratios from
// one frame pixel per frame pixel; back at the default speed, the host's pointer is put
// where the game's is and follows it again.
TEST(WindowPointer, CapturedWhileTheGameSetsItsOwnSpeed) {
  quill_test::WindowRun run(2, {.program = "text_demo"});
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy());
  ASSERT_TRUE(demo_at_100_100(run, arrow));
  ASSERT_EQ(run.xdotool({"click", "3"}).status, 0);  // the slow speed: half the default
  ASSERT_EQ(run.xdotool({"sleep", "0.5", "mousemove_relative", "--", "100", "60"}).status, 0);
  // 100 and 60 desktop pixels are 50 and 30 frame pixels, at half speed 25 and 15.
  auto slow = run.wait_for_pointer({125, 115}, {&arrow}, 1);
  ASSERT_TRUE(slow) << "the game's pointer did not move at its own speed";

  ASSERT_EQ(run.xdotool({"click", "3"}).status, 0);  // back to the default: free again
  auto deadline = std::chrono::steady_clock::now() + 20s;
  std::optional<host::GamePoint> host;
  while ((host = run.host_pointer()) != slow && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(host, slow) << "the host pointer was not put where the game's is";
  ASSERT_EQ(run.xdotool({"mousemove_relative", "--", "20", "0"}).status, 0);
  EXPECT_TRUE(run.wait_for_pointer({slow->x + 10, slow->y}, {&arrow}, 0)) << "it does not follow the host's again";

  ASSERT_EQ(run.xdotool({"key", "Escape"}).status, 0);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
  EXPECT_EQ(quill_test::first_missing_in_order(quill_test::lines_of(end.out), {"speed slow", "speed default"}), "");
}

// Under the capture an absolute move of the host pointer (a tablet, a remote desktop,
// xdotool's mousemove) counts as motion by the same distance, scaled as relative motion
// is (here a 2x window: half, then the demo's half speed); the host's own putting back
// of its pointer never counts. Losing the focus lets the mouse go (the pointer leaves
// the window, the game's stays); with the focus back, motion counts again.
TEST(WindowPointer, UnderTheCaptureAbsoluteMovesCountAndTheFocusLostLetsGo) {
  quill_test::WindowRun run(2, {.program = "text_demo"});
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy());
  ASSERT_TRUE(demo_at_100_100(run, arrow));
  const std::string win = std::to_string(run.window());
  ASSERT_EQ(run.xdotool({"click", "3"}).status, 0);  // the slow speed
  std::this_thread::sleep_for(500ms);
  const auto inside = run.display().geometry(run.window());
  ASSERT_TRUE(inside);
  // The host pointer in the window's units.
  auto host_in_window = [&]() -> std::optional<host::GamePoint> {
    auto p = run.display().pointer();
    if (!p) return std::nullopt;
    return host::GamePoint{p->first - inside->x, p->second - inside->y};
  };

  host::GamePoint game{100, 100};
  for (host::GamePoint to : {host::GamePoint{300, 600}, host::GamePoint{1000, 250}, host::GamePoint{700, 900}}) {
    auto from = host_in_window();
    ASSERT_TRUE(from);
    ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(to.x), std::to_string(to.y)}).status, 0);
    // Window pixels to frame pixels (2x), then half speed.
    const host::GamePoint want{std::clamp(game.x + (to.x - from->x) / 4, 0, 639),
                               std::clamp(game.y + (to.y - from->y) / 4, 0, 479)};
    auto moved = run.wait_for_pointer(want, {&arrow}, 1);
    ASSERT_TRUE(moved) << "moved to " << to.x << "," << to.y << " from " << from->x << "," << from->y
                       << ": the game's pointer is not at " << want.x << "," << want.y;
    game = *moved;
    std::this_thread::sleep_for(300ms);  // the host's own putting back does not move it
    EXPECT_TRUE(run.wait_for_pointer(game, {&arrow}, 0, 2s)) << "it moved on its own";
  }
  ASSERT_EQ(run.xdotool({"mousemove_relative", "--", "40", "-40"}).status, 0);
  auto relative = run.wait_for_pointer({game.x + 10, game.y - 10}, {&arrow}, 1);
  ASSERT_TRUE(relative) << "relative motion";
  game = *relative;

  // The focus to the root window: the mouse is let go and may leave the window.
  const quill_test::RunResult root = quill_test::run_command({"/usr/bin/xwininfo", "-root"}, run.copy().work_dir(),
                                                             run.display().environment(), 20);
  const size_t id = root.out.find("Window id: ");
  ASSERT_NE(id, std::string::npos) << root.out;
  const std::string root_id = root.out.substr(id + 11, root.out.find(' ', id + 11) - id - 11);
  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", root_id, "sleep", "0.5", "mousemove", "0", "0"}).status, 0);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(run.display().pointer(), (std::pair<int, int>{0, 0})) << "the pointer is still held";
  EXPECT_TRUE(run.wait_for_pointer(game, {&arrow}, 0, 2s)) << "the game's pointer moved without the focus";

  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", win, "sleep", "0.5", "mousemove_relative", "--", "-40", "40"}).status, 0);
  EXPECT_TRUE(run.wait_for_pointer({game.x - 10, game.y + 10}, {&arrow}, 1)) << "held again with the focus back";

  ASSERT_EQ(run.xdotool({"key", "Escape"}).status, 0);
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
}

// In fishing's session (a 2x window, the mouse held at the session's own speed) an
// absolute move of the host pointer moves the rod, twice in a row, and so does relative
// motion: the rod's pixels change in the window's picture.
TEST(WindowPointer, TheSessionsRodFollowsAbsoluteAndRelativeMoves) {
  quill_test::WindowRun run(2);
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.log_in());
  ASSERT_TRUE(run.to_session());
  const std::string win = std::to_string(run.window());
  // The rod's part of the scene: the bottom half, every column.
  const quill_test::FrameRect rod{0, 240, 640, 480};
  auto last = run.picture(rod);
  ASSERT_TRUE(last);
  auto differs_from = [&](const quill_test::Image& before) {
    return [&before](const quill_test::Image& now) { return quill_test::differing_pixels(before, now) > 50; };
  };
  const std::vector<std::vector<std::string>> moves = {
      {"mousemove", "--window", win, "300", "600"},
      {"mousemove", "--window", win, "1000", "500"},
      {"mousemove_relative", "--", "-300", "0"},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move[0] + " " + move[move.size() - 2] + " " + move.back());
    ASSERT_EQ(run.xdotool(move).status, 0);
    auto now = run.wait_for(differs_from(*last), 10s, rod);
    ASSERT_TRUE(now) << "the rod did not move";
    std::this_thread::sleep_for(300ms);
    last = run.picture(rod);
    ASSERT_TRUE(last);
  }
  ASSERT_EQ(run.xdotool({"key", "Escape"}).status, 0);
  std::this_thread::sleep_for(1000ms);
  ASSERT_EQ(run.click(270, 280).status, 0);  // YES
  std::this_thread::sleep_for(2000ms);
  ASSERT_EQ(run.click(430, 390).status, 0);  // Exit
  quill_test::RunResult end = run.wait_end();
  EXPECT_EQ(end.status, 0) << end.describe();
}

}  // namespace

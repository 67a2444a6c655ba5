// The pointer in a real window: the game's pointer sits under the host's at every
// window scale, a click lands where the host pointer is, and a sweep of the host
// pointer moves the game's by the same distance in frame pixels.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;
using quill_test::Image;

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
  ASSERT_TRUE(run.open());
  const std::string win = std::to_string(run.window());
  const quill_test::Pointer arrow = quill_test::read_pointer(run.copy());
  host::GamePoint start = run.window_point(100, 100);
  ASSERT_EQ(run.xdotool({"mousemove", "--window", win, std::to_string(start.x), std::to_string(start.y)}).status, 0);
  ASSERT_TRUE(run.wait_for_pointer({100, 100}, {&arrow}, 0, 60s)) << "the demo's pointer";
  // The window takes the focus (there is no window manager to give it).
  ASSERT_EQ(run.xdotool({"windowfocus", "--sync", win}).status, 0);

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

}  // namespace

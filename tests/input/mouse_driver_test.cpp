#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "tests/support/pointer_host.h"

namespace {

host::Event motion(int dx, int dy) {
  host::Event e;
  e.kind = host::Event::Kind::MouseMotion;
  e.dx = dx;
  e.dy = dy;
  return e;
}
host::Event button(bool down, host::Button b = host::Button::Left) {
  host::Event e;
  e.kind = host::Event::Kind::MouseButton;
  e.button = b;
  e.down = down;
  return e;
}

struct Pos {
  int x, y, buttons;
};
Pos read() {
  Pos p{};
  dos::mouse_driver_read(&p.x, &p.y, &p.buttons);
  return p;
}

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::mouse_driver_clear();
    ASSERT_EQ(dos::mouse_driver_reset(), -1);
    // 640 by 480 as a graphics mode would give it
    dos::mouse_driver_set_hrange(0, 639);
    dos::mouse_driver_set_vrange(0, 479);
    dos::mouse_driver_set_position(100, 100);
    dos::mouse_driver_set_threshold(1'000'000);  // slow moves unless a case asks
  }
  uint64_t t_ = 1'000'000;
  // Events a second apart: far below any threshold.
  void feed_slow(const host::Event& e) { dos::mouse_driver_feed(e, t_ += 1'000'000); }
};

TEST_F(MouseDriver, ResetDefaults) {
  dos::mouse_driver_clear();
  EXPECT_EQ(dos::mouse_driver_reset(), -1);
  const auto& s = dos::mouse_driver_state();
  // No host display: the driver's text-mode virtual screen.
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 100);
  EXPECT_EQ(s.max_x, 639);
  EXPECT_EQ(s.max_y, 199);
  EXPECT_EQ(s.ratio_x, 8);
  EXPECT_EQ(s.ratio_y, 16);
  EXPECT_EQ(s.threshold, 64);
  EXPECT_EQ(s.buttons, 0);
  dos::mouse_driver_set_present(false);
  EXPECT_EQ(dos::mouse_driver_reset(), 0);
}

TEST_F(MouseDriver, HostPixelsMoveOnePixelAtTheDefaultRatiosAndScaleWithTheGames) {
  // Defaults 8/16: a pixel of host motion is one pixel on both axes, and fast motion
  // at the default threshold does not double.
  dos::mouse_driver_set_threshold(0);
  feed_slow(motion(3, 3));
  Pos p = read();
  EXPECT_EQ(p.x, 103);
  EXPECT_EQ(p.y, 103);
  for (int i = 0; i < 10; ++i) dos::mouse_driver_feed(motion(20, -20), t_ += 1000);  // 20,000 a second
  p = read();
  EXPECT_EQ(p.x, 303);
  EXPECT_EQ(p.y, 0);
  dos::mouse_driver_set_position(100, 100);
  // The session's 128/128: sixteen mickeys per pixel, a host pixel is one mickey across
  // and two down (as a DOS mouse against the default ratios); remainders carry over.
  dos::mouse_driver_set_ratios(128, 128);
  for (int i = 0; i < 15; ++i) feed_slow(motion(1, 1));
  p = read();
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 101);  // 30 of 32 vertical mickeys: one pixel, 14 carried
  feed_slow(motion(1, 1));
  p = read();
  EXPECT_EQ(p.x, 101);
  EXPECT_EQ(p.y, 102);
  for (int i = 0; i < 16; ++i) feed_slow(motion(-1, -1));
  p = read();
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 100);
}

TEST_F(MouseDriver, ClampsAfterEveryEventAndOnSetPosition) {
  feed_slow(motion(-500, 0));
  feed_slow(motion(10, 0));
  EXPECT_EQ(read().x, 10);  // clamped to 0 first, then moved
  dos::mouse_driver_set_position(5000, -5);
  Pos p = read();
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 0);
}

TEST_F(MouseDriver, SwappedRangeAndRatioZero) {
  dos::mouse_driver_set_hrange(300, 200);
  EXPECT_EQ(dos::mouse_driver_state().min_x, 200);
  EXPECT_EQ(dos::mouse_driver_state().max_x, 300);
  EXPECT_EQ(read().x, 200);
  dos::mouse_driver_set_ratios(0, -3);
  EXPECT_EQ(dos::mouse_driver_state().ratio_x, 1);
  EXPECT_EQ(dos::mouse_driver_state().ratio_y, 1);
  feed_slow(motion(2, 1));
  Pos p = read();
  EXPECT_EQ(p.x, 216);
  EXPECT_EQ(p.y, 116);
}

TEST_F(MouseDriver, MotionFasterThanAThresholdTheGameSetCountsDouble) {
  dos::mouse_driver_set_threshold(100);
  feed_slow(motion(10, 0));  // 10 mickeys in a second: slow
  EXPECT_EQ(read().x, 110);
  dos::mouse_driver_feed(motion(10, 0), t_ += 10'000);  // 1000 mickeys a second
  EXPECT_EQ(read().x, 130);
  dos::mouse_driver_feed(motion(0, 1), t_ += 10'000);  // two vertical mickeys: 200 a second
  EXPECT_EQ(read().y, 102);
  dos::mouse_driver_set_threshold(0);
  EXPECT_EQ(dos::mouse_driver_state().threshold, 64);
}

TEST_F(MouseDriver, PressAndReleaseInOneBatchNeedTwoReads) {
  feed_slow(motion(5, 0));
  feed_slow(button(true));
  feed_slow(button(false));
  feed_slow(motion(5, 0));
  Pos p = read();
  EXPECT_EQ(p.buttons, 1);
  EXPECT_EQ(p.x, 105);
  p = read();
  EXPECT_EQ(p.buttons, 0);
  EXPECT_EQ(p.x, 105);  // the release ends this read too
  EXPECT_EQ(read().x, 110);
  // Right button is bit 1; losing focus releases everything.
  feed_slow(button(true, host::Button::Right));
  EXPECT_EQ(read().buttons, 2);
  host::Event lost;
  lost.kind = host::Event::Kind::FocusLost;
  feed_slow(lost);
  EXPECT_EQ(read().buttons, 0);
}

TEST_F(MouseDriver, AbsoluteMoveSetsPositionAndClearsRemainders) {
  feed_slow(motion(0, 1));  // half a pixel carried
  host::Event to;
  to.kind = host::Event::Kind::MouseMoveTo;
  to.x = 400;
  to.y = 900;
  feed_slow(to);
  feed_slow(motion(0, 1));
  Pos p = read();
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 479);
}

TEST_F(MouseDriver, TheHostPointerFollowsTheGameUnlessTheGameSetsItsOwnRatios) {
  std::vector<std::string> calls;
  host::install(std::make_unique<quill_test::PointerHost>(calls));
  // A reset gives the absolute pointer at the centre; a position the game sets moves
  // the host's pointer there too, clamped to the range.
  dos::mouse_driver_reset();
  dos::mouse_driver_set_position(700, 30);
  // Ratios of the game's own capture the mouse; positions set meanwhile are the game's
  // alone, and the next motion carries on from there.
  dos::mouse_driver_set_threshold(10000);
  dos::mouse_driver_set_ratios(128, 128);
  dos::mouse_driver_set_ratios(64, 128);
  dos::mouse_driver_set_position(200, 100);
  feed_slow(motion(16, 8));
  Pos p = read();
  EXPECT_EQ(p.x, 202);
  EXPECT_EQ(p.y, 101);
  // Back to the defaults: released, and the host's pointer put where the game's is.
  dos::mouse_driver_set_ratios(8, 16);
  dos::mouse_driver_set_ratios(8, 16);
  host::uninstall();
  const std::vector<std::string> want = {"release", "warp 320,100", "warp 639,30", "capture", "release",
                                         "warp 202,101"};
  EXPECT_EQ(calls, want);
}

}  // namespace

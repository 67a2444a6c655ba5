// The SDL host in this process, on a virtual X display of its own: once nothing has
// happened for a while its waits stretch (an idle screen wakes at most 25 times a
// second), yet never past a moment a stand-in said something falls due (a countdown's
// end, the next frame of an animation): a timed redraw keeps its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/host.h"
#include "tests/support/virtual_display.h"

namespace {

// One display and one window for the suite: SDL's video, once started on a display,
// stays with it for the process.
class IdleWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = std::make_unique<quill_test::VirtualDisplay>(800, 600);
    if (!display_->up()) return;
    ::setenv("DISPLAY", display_->name().c_str(), 1);
    host_ = host::make_sdl_host(host::Options{});
    if (!host_) return;
    host::Display d;
    d.mode = host::Display::Mode::Graphics;
    d.frame = {640, 480, 640 * 2, host::PixelLayout::RGB555, reinterpret_cast<const uint8_t*>(frame_.data())};
    host_->set_display(d);
  }
  // The host first (it calls the window system no more), then the display.
  static void TearDownTestSuite() {
    host_.reset();
    display_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(display_->up()) << display_->error();
    ASSERT_TRUE(host_) << "the window did not open";
  }

  // Passes of a loop that only waits for input, as the game's screens do, until `until`
  // on the host's clock; how many.
  static int wait_until(uint64_t until) {
    int passes = 0;
    host::Event ev;
    while (host_->now_us() < until) {
      while (host_->poll_event(ev)) {
      }
      host_->wait_input_us(1000);
      ++passes;
    }
    return passes;
  }

  static inline std::unique_ptr<quill_test::VirtualDisplay> display_;
  static inline std::vector<uint16_t> frame_ = std::vector<uint16_t>(640 * 480, 0x1234);
  static inline std::unique_ptr<host::Host> host_;
};

TEST_F(IdleWindow, WakesAtMost25TimesASecond) {
  wait_until(host_->now_us() + 500'000);  // drawn, then nothing: idle from here
  const int passes = wait_until(host_->now_us() + 2'000'000);
  EXPECT_LE(passes, 2 * 25 + 1);
  EXPECT_GE(passes, 2) << "an idle wait still ends now and then";
}

// Moments at odd phases of the 40 ms idle wait: without them a wait would end up to
// 40 ms late (20 on the median); with them, within a millisecond or two on a quiet
// machine. The median is taken, so that one late wake on a loaded machine does not decide.
TEST_F(IdleWindow, WakesInTimeForAMomentAskedFor) {
  wait_until(host_->now_us() + 500'000);
  std::vector<uint64_t> late;
  int most_passes = 0;
  for (uint64_t ahead : {61'000, 97'000, 113'000, 149'000, 75'000, 131'000, 89'000, 157'000, 103'000}) {
    const uint64_t due = host_->now_us() + ahead;
    host_->wake_at(due);
    most_passes = std::max(most_passes, wait_until(due));
    late.push_back(host_->now_us() - due);
  }
  std::sort(late.begin(), late.end());
  EXPECT_LE(late[late.size() / 2], 6'000u) << "the median lateness, in microseconds";
  EXPECT_LE(most_passes, 6) << "still idle: a few long waits, not a millisecond each";
}

}  // namespace

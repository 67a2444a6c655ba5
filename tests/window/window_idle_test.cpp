// The SDL host in this process, on a virtual X display of its own: once nothing has
// happened for a while its waits stretch (an idle screen wakes 4 times a second, one
// whose loop reads the game's clock 25 times), yet never past a moment a stand-in said
// something falls due (a countdown's end, the next frame of an animation): a timed
// redraw keeps its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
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
  // on the host's clock; how many. `waits` gets each pass's length in milliseconds and
  // the events seen, for a failure's message.
  static int wait_until(uint64_t until) {
    int passes = 0;
    host::Event ev;
    waits.clear();
    events = 0;
    while (host_->now_us() < until) {
      while (host_->poll_event(ev)) {
        waits += "event " + std::to_string(int(ev.kind)) + ", ";
        ++events;
      }
      const uint64_t before = host_->now_us();
      host_->wait_input_us(1000);
      waits += std::to_string((host_->now_us() - before) / 1000) + " ";
      ++passes;
    }
    return passes;
  }
  static inline std::string waits;
  static inline int events = 0;

  // Waits until half a second has passed without input (a new window gets its focus and
  // first pictures while the display brings it up, slowly on a loaded machine): the
  // screen is idle from then on.
  static void settle() {
    for (int i = 0; i < 20; ++i) {
      wait_until(host_->now_us() + 500'000);
      if (events == 0) return;
    }
  }

  static inline std::unique_ptr<quill_test::VirtualDisplay> display_;
  static inline std::vector<uint16_t> frame_ = std::vector<uint16_t>(640 * 480, 0x1234);
  static inline std::unique_ptr<host::Host> host_;
};

TEST_F(IdleWindow, WakesFourTimesASecondAndAsBeforeWhereTheClockIsRead) {
  settle();
  int passes = wait_until(host_->now_us() + 2'000'000);
  EXPECT_LE(passes, 2 * 4 + 2) << "waits (ms): " << waits;
  EXPECT_GE(passes, 2) << "an idle wait still ends now and then";

  // A loop that reads the game's clock on every pass (which asks the installed host for
  // a wake kLookAgainUs on: host::look_again_soon) is looked at 25 times a second.
  passes = 0;
  waits.clear();
  host::Event ev;
  for (const uint64_t until = host_->now_us() + 2'000'000; host_->now_us() < until; ++passes) {
    while (host_->poll_event(ev)) waits += "event, ";
    host_->wake_at(host_->now_us() + host::kLookAgainUs);
    const uint64_t before = host_->now_us();
    host_->wait_input_us(1000);
    waits += std::to_string((host_->now_us() - before) / 1000) + " ";
  }
  EXPECT_LE(passes, 2 * 25 + 2) << "waits (ms): " << waits;
  EXPECT_GE(passes, 2 * 15) << "waits (ms): " << waits;
}

// Moments 5 ms into a stretched wait: without them each wake would come 35 ms late;
// with them, within a millisecond or two on a quiet machine. The median is taken, so
// that a few late wakes on a loaded machine do not decide.
TEST_F(IdleWindow, WakesInTimeForAMomentAskedFor) {
  settle();
  std::vector<uint64_t> late;
  int most_passes = 0;
  std::string longest;
  for (int i = 0; i < 9; ++i) {
    const uint64_t due = host_->now_us() + 45'000 + 40'000 * uint64_t(i % 3);
    host_->wake_at(due);
    const int passes = wait_until(due);
    if (passes > most_passes) {
      most_passes = passes;
      longest = waits;
    }
    late.push_back(host_->now_us() - due);
  }
  std::sort(late.begin(), late.end());
  EXPECT_LE(late[late.size() / 2], 15'000u) << "the median lateness, in microseconds";
  EXPECT_LE(most_passes, 6) << "still idle: a few long waits, not a millisecond each; waits (ms): " << longest;
}

}  // namespace

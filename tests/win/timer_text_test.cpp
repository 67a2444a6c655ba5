// The millisecond countdown and clock, and the small text services of the Windows screens.
#include <gtest/gtest.h>

#include <string>

#include "lib/font.h"
#include "lib/timer.h"
#include "lib/windows_text.h"
#include "tests/fonts/ovf_fixture.h"
#include "tests/support/clock_host.h"
#include "tests/win/win_fixture.h"
#include "win/clock.h"

namespace {

class Countdown : public win_test::WinPlatform {
 protected:
  void TearDown() override {
    win::time_set_offset(0);
    WinPlatform::TearDown();
  }
  // Milliseconds from the start until expired(n) first reports 1; the answers before it
  // are all 0 and the one after it -1.
  uint32_t run(int32_t n) {
    timer_countdown_start();
    const uint32_t start = win::time_get_time();
    int answer;
    while ((answer = timer_countdown_expired(n)) == 0) {
    }
    EXPECT_EQ(answer, 1);
    const uint32_t took = win::time_get_time() - start;
    EXPECT_EQ(timer_countdown_expired(n), -1);
    return took;
  }
};

TEST_F(Countdown, CountsFourMillisecondUnits) {
  EXPECT_EQ(timer_countdown_expired(1), -1) << "not started";
  uint32_t took = run(250);
  EXPECT_GE(took, 1000u);
  EXPECT_LE(took, 1001u);
  EXPECT_LE(run(0), 1u) << "0 expires at the first ask";
  EXPECT_LE(run(-5), 1u);
  timer_countdown_start();
  host::get().sleep_us(10'000);
  EXPECT_EQ(timer_countdown_elapsed(), 2);
}

TEST_F(Countdown, TheClocksWrapDoesNotDisturbIt) {
  win::time_set_offset(0xFFFFFF00u - win::time_get_time());
  uint32_t took = run(250);
  EXPECT_LT(win::time_get_time(), 0x1000u) << "the clock wrapped meanwhile";
  EXPECT_GE(took, 1000u);
  EXPECT_LE(took, 1001u);
}

// In a window the countdown says when it falls due, so that the window's idle waits end
// in time, and a read of the count when its next unit begins.
TEST(CountdownInAWindow, SaysWhenItFallsDue) {
  auto owned = std::make_unique<quill_test::ClockHost>(false);
  quill_test::ClockHost& clock = *owned;
  host::install(std::move(owned));
  clock.now = 5'000'300;  // 300 us into a millisecond of the clock
  timer_countdown_start();
  ASSERT_EQ(timer_countdown_expired(25), 0);
  ASSERT_EQ(clock.wakes.size(), 1u);
  EXPECT_EQ(clock.wakes[0], 5'100'000u) << "25 units of 4 ms from the start's millisecond";
  while (timer_countdown_expired(25) == 0) {
  }
  EXPECT_EQ(clock.now, 5'100'000u) << "its sleeps reach the moment and no further";
  for (uint64_t at : clock.wakes) EXPECT_EQ(at, 5'100'000u);

  clock.now = 5'102'500;
  clock.wakes.clear();
  timer_countdown_start();
  clock.now += 5'000;  // 1 unit and 1.5 ms
  EXPECT_EQ(timer_countdown_elapsed(), 1);
  ASSERT_EQ(clock.wakes.size(), 1u);
  EXPECT_EQ(clock.wakes[0], 5'110'000u) << "the second unit's end";
  host::uninstall();
}

// In a window a read of the clock asks to be looked at again 40 ms on (a loop that
// compares it with a moment of its own, as a tooltip's rest does).
TEST(ClockInAWindow, AReadAsksForAWakeWithin40Ms) {
  auto owned = std::make_unique<quill_test::ClockHost>(false);
  quill_test::ClockHost& clock = *owned;
  host::install(std::move(owned));
  clock.now = 7'000'500;
  clock_read_ticks();
  ASSERT_EQ(clock.wakes.size(), 1u);
  EXPECT_EQ(clock.wakes[0], 7'040'500u);
  host::uninstall();
}

TEST(Clock, SecondsBetweenTwoReadings) {
  EXPECT_EQ(clock_seconds_between(1000, 2999), 1);
  EXPECT_EQ(clock_seconds_between(5000, 2000), -3);
  EXPECT_EQ(clock_seconds_between(int32_t(0xFFFFFC18u), 1000), 2) << "across the wrap";
}

TEST(FeetInches, WholeFeetThenInches) {
  EXPECT_STREQ(win_feet_inches_text(30), "2' 6''");
  EXPECT_STREQ(win_feet_inches_text(12), "1' 0''");
  EXPECT_STREQ(win_feet_inches_text(5), "0' 5''");
  EXPECT_STREQ(win_feet_inches_text(-5), "0' -5''");
}

class ClippedLine : public win_test::WinPlatform {
 protected:
  void SetUp() override {
    WinPlatform::SetUp();
    std::string ovf = font_test::ascii_font();
    FontRecord rec;
    ASSERT_TRUE(font_parse(reinterpret_cast<const uint8_t*>(ovf.data()), ovf.size(), rec));
    font_adopt_for_test(std::move(rec));
  }
  void TearDown() override {
    font_free_all();
    WinPlatform::TearDown();
  }
  // The rightmost inked column on the line's rows, or -1.
  int rightmost_ink() {
    int right = -1;
    for (int y = 100; y < 106; ++y)
      for (int x = 0; x < 640; ++x)
        if (screen_get_pixel(x, y, DRAW_BACK)) right = std::max(right, x);
    return right;
  }
  static int width_of(const char* word) {
    std::string w;
    int width = 0;
    font_next_word(word, w, &width);
    return width;
  }
};

TEST_F(ClippedLine, StopsAtTheFirstWordThatWouldReachTheRightEdge) {
  std::string w;
  int width = 0;
  const char* rest = font_next_word("ab  cd", w, &width);
  EXPECT_EQ(w, "ab  ");
  EXPECT_STREQ(rest, "cd");
  EXPECT_EQ(width, font_char_width('a') + font_char_width('b') + 2 * font_char_width(' ') + 4);

  const int first = width_of("ab "), second = width_of("cd");
  // The first word alone is wider than the box: nothing.
  win_text_line_clipped(10, 100, 10 + first, 120, 0x7FFF, DRAW_BACK, "ab cd");
  EXPECT_EQ(rightmost_ink(), -1);
  // The second word would end exactly at x1: only the first is drawn.
  win_text_line_clipped(10, 100, 10 + first + second, 120, 0x7FFF, DRAW_BACK, "ab cd");
  const int after_first = rightmost_ink();
  EXPECT_GE(after_first, 10);
  EXPECT_LT(after_first, 10 + first);
  // One pixel more and both are.
  win_text_line_clipped(10, 100, 10 + first + second + 1, 120, 0x7FFF, DRAW_BACK, "ab cd");
  EXPECT_GT(rightmost_ink(), after_first);
}

}  // namespace

// The game timer on the emulated timer chip: rates, chaining, the sound slot, the
// BIOS clock, countdowns and the clock texts.
#include <gtest/gtest.h>

#include <cmath>

#include "host/host.h"
#include "lib/dos/timer_chip.h"
#include "lib/platform.h"
#include "lib/timer.h"
#include "tests/support/clock_host.h"

namespace {

using quill_test::ClockHost;

int g_previous_calls = 0;
void counting_previous() { ++g_previous_calls; }
int g_sound_calls = 0;
void counting_sound() { ++g_sound_calls; }

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<ClockHost>(true);
    clock_ = h.get();
    host::install(std::move(h));
    dos::timer_chip_reset();
    dos::timer_catch_up();  // the catch-up clock starts here
    info_mode = 0;
    sound_timer_divisor = kDefaultSoundTimer;
    timer_set_sound_update(nullptr);
    g_previous_calls = g_sound_calls = 0;
  }
  void TearDown() override {
    timer_remove();
    timer_set_sound_update(nullptr);
    info_mode = 0;
    host::uninstall();
  }
  // Advances the host clock so that exactly n more interrupts fall due at divisor d.
  void run_interrupts(uint64_t n, uint32_t d) {
    uint64_t before = dos::pit_interrupt_count();
    while (dos::pit_interrupt_count() < before + n) {
      uint64_t left = before + n - dos::pit_interrupt_count();
      uint64_t us = left * d * 1'000'000 / dos::kPitClockHz;
      clock_->now += us ? us : 1;
      dos::timer_catch_up();
    }
    ASSERT_EQ(dos::pit_interrupt_count(), before + n);
  }
  ClockHost* clock_ = nullptr;
};

TEST_F(TimerTest, InstallProgramsTheDivisorAndRemoveRestoresTheBiosRate) {
  struct Case {
    int rate;
    uint16_t divisor;
  };
  for (Case c : {Case{3, 4511}, Case{50, 23863}, Case{0, 4511}, Case{-7, 4511}, Case{19, 62799}, Case{1, 13533}}) {
    timer_install(c.rate);
    EXPECT_EQ(timer_divisor(), c.divisor) << c.rate;
    EXPECT_EQ(dos::pit_reload(), c.divisor) << c.rate;
    EXPECT_EQ(dos::get_vector(dos::kUserTimerTick), &timer_tick_handler);
    timer_remove();
    EXPECT_EQ(dos::pit_reload(), 0) << "65536, the BIOS's 18.2 Hz";
    EXPECT_NE(dos::get_vector(dos::kUserTimerTick), &timer_tick_handler);
  }
}

TEST_F(TimerTest, HandlerCountsChainsEveryFifteenthAndUpdatesSoundEveryFourth) {
  dos::set_vector(dos::kUserTimerTick, counting_previous);
  timer_install(3);
  timer_set_sound_update(counting_sound);
  uint32_t bios_before = dos::bios_ticks();
  timer_countdown_start();
  run_interrupts(150, 4511);
  EXPECT_EQ(timer_countdown_elapsed(), 150);
  EXPECT_EQ(g_previous_calls, 10);
  EXPECT_EQ(g_sound_calls, 37);  // ticks 4, 8, ..., 148
  EXPECT_EQ(dos::bios_ticks(), bios_before + 150);

  sound_timer_divisor = 0;  // would divide by zero: the default of 4 applies
  g_sound_calls = 0;
  run_interrupts(2, 4511);  // sound ticks 151, 152
  EXPECT_EQ(g_sound_calls, 1);

  timer_remove();
  EXPECT_EQ(dos::get_vector(dos::kUserTimerTick), &counting_previous);
}

TEST_F(TimerTest, EmulatedRateFollowsTheHostClock) {
  timer_install(3);
  uint64_t before = dos::pit_interrupt_count();
  clock_->now += 1'000'000;
  dos::timer_catch_up();
  EXPECT_EQ(dos::pit_interrupt_count() - before, 264u);  // 1193181 / 4511 = 264.5 a second

  // A stopped process: a gap of a minute counts as one second.
  before = dos::pit_interrupt_count();
  clock_->now += 60'000'000;
  dos::timer_catch_up();
  EXPECT_LE(dos::pit_interrupt_count() - before, 265u);
  EXPECT_GE(dos::pit_interrupt_count() - before, 264u);

  // Rates above 10 kHz are capped.
  timer_install(20000);
  before = dos::pit_interrupt_count();
  clock_->now += 1'000'000;
  dos::timer_catch_up();
  EXPECT_LE(dos::pit_interrupt_count() - before, 10000u);
  EXPECT_GE(dos::pit_interrupt_count() - before, 9900u);
}

TEST_F(TimerTest, GameTimeRunsFasterThanRealTime) {
  struct Case {
    int rate;
    int game_seconds;  // for 10 real seconds
  };
  for (Case c : {Case{3, 145}, Case{50, 27}}) {
    timer_install(c.rate);
    int32_t start = clock_read_ticks();
    for (int i = 0; i < 100; ++i) {
      clock_->now += 100'000;
      dos::timer_catch_up();
    }
    EXPECT_NEAR(clock_seconds_between(start, clock_read_ticks()), c.game_seconds, 1) << c.rate;
    timer_remove();
  }
}

TEST_F(TimerTest, InterruptsWaitWhileDisabled) {
  timer_install(3);
  uint64_t before = dos::pit_interrupt_count();
  dos::interrupts_disable();
  clock_->now += 100'000;
  dos::timer_catch_up();
  EXPECT_EQ(dos::pit_interrupt_count(), before);
  dos::interrupts_enable();
  dos::timer_catch_up();
  EXPECT_EQ(dos::pit_interrupt_count() - before, 26u);
}

TEST_F(TimerTest, BiosCountWrapsAtMidnight) {
  timer_install(3);
  dos::bios_set_ticks(dos::kBiosTicksPerDay - 2);
  run_interrupts(3, 4511);
  EXPECT_EQ(dos::bios_ticks(), 1u);
  dos::TimeOfDay t = dos::bios_time_of_day();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
}

TEST_F(TimerTest, HeadlessClockStartsAtNoon) {
  dos::timer_chip_reset();
  dos::TimeOfDay t = dos::bios_time_of_day();
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
}

TEST_F(TimerTest, IdlePassesWakeForEachInterruptAndNoLater) {
  // Waiting on a one-tick countdown: each idle pass sleeps until the next interrupt
  // (3.78 ms apart at GameTimer 3), so every pass but a rounding one sees a new
  // interrupt and none sees two.
  timer_install(3);
  for (int tick = 0; tick < 50; ++tick) {
    timer_countdown_start();
    uint64_t before = dos::pit_interrupt_count();
    int passes = 0;
    while (timer_countdown_expired(1) == 0) {
      platform_idle();
      ++passes;
    }
    EXPECT_EQ(dos::pit_interrupt_count() - before, 1u) << "tick " << tick;
    EXPECT_LE(passes, 2) << "tick " << tick;
  }
  // Fast timers keep the floor of a millisecond a pass; the BIOS rate the cap of 4 ms.
  timer_install(20000);
  uint64_t t = clock_->now;
  platform_idle();
  EXPECT_EQ(clock_->now - t, 1000u);
  timer_remove();
  t = clock_->now;
  platform_idle();
  EXPECT_EQ(clock_->now - t, 4000u);
}

TEST_F(TimerTest, Countdowns) {
  timer_install(3);
  EXPECT_EQ(timer_countdown_expired(5), -1) << "no countdown runs";
  timer_countdown_start();
  EXPECT_EQ(timer_countdown_expired(0), 1);
  EXPECT_EQ(timer_countdown_expired(0), -1);

  // Ticks from before the start do not count, even when not yet caught up.
  clock_->now += 500'000;
  timer_countdown_start();
  EXPECT_EQ(timer_countdown_elapsed(), 0);
  EXPECT_EQ(timer_countdown_expired(3), 0);
  run_interrupts(2, 4511);
  EXPECT_EQ(timer_countdown_expired(3), 0);
  run_interrupts(1, 4511);
  EXPECT_EQ(timer_countdown_expired(3), 1);
  EXPECT_EQ(timer_countdown_expired(3), -1);

  info_mode = 1;  // JINFO: every wait ends at once
  EXPECT_EQ(timer_countdown_elapsed(), 10000);
  EXPECT_EQ(timer_countdown_expired(1000000), 1);
  EXPECT_EQ(timer_countdown_expired(1000000), 1);
}

// A loop on the countdown says when it falls due, so that a window's idle waits end in
// time: at every look, the moment of the tick that ends it, at any rate and phase.
TEST_F(TimerTest, CountdownsSayWhenTheyFallDue) {
  for (int rate : {3, 50, 19}) {
    timer_install(rate);
    for (int32_t n : {1, 26, 1000}) {
      SCOPED_TRACE(testing::Message() << "rate " << rate << ", " << n << " ticks");
      clock_->now += 1234;  // a phase between two interrupts
      timer_countdown_start();
      clock_->wakes.clear();
      ASSERT_EQ(timer_countdown_expired(n), 0);
      ASSERT_EQ(clock_->wakes.size(), 1u);
      const uint64_t due = clock_->wakes.back();
      // The catch-up counts a gap of a second at most: the clock goes there in steps.
      while (clock_->now + 500'000 < due) {
        clock_->now += 500'000;
        ASSERT_EQ(timer_countdown_expired(n), 0);
        EXPECT_EQ(clock_->wakes.back(), due) << "asked again for the same moment";
      }
      clock_->now = due - 1;
      EXPECT_EQ(timer_countdown_expired(n), 0);
      clock_->now = due;
      EXPECT_EQ(timer_countdown_expired(n), 1);
    }
  }
  // A loop that reads the count waits for its next tick.
  timer_countdown_start();
  clock_->wakes.clear();
  const int32_t ticks = timer_countdown_elapsed();
  ASSERT_EQ(clock_->wakes.size(), 1u);
  clock_->now = clock_->wakes.back() - 1;
  EXPECT_EQ(timer_countdown_elapsed(), ticks);
  clock_->now += 1;
  EXPECT_EQ(timer_countdown_elapsed(), ticks + 1);
}

// In a window a read of the clock asks to be looked at again 40 ms on: a loop that
// compares it with a moment of its own is not left waiting on an idle screen. Headless,
// nothing (the virtual clock is not read for it).
TEST(ClockInAWindow, AReadAsksForAWakeWithin40Ms) {
  for (bool headless : {false, true}) {
    auto owned = std::make_unique<ClockHost>(headless);
    ClockHost& clock = *owned;
    host::install(std::move(owned));
    dos::timer_chip_reset();
    const uint64_t read_at = clock.now;
    clock_read_ticks();
    if (headless) {
      EXPECT_TRUE(clock.wakes.empty());
    } else {
      ASSERT_EQ(clock.wakes.size(), 1u);
      EXPECT_EQ(clock.wakes[0], read_at + 40'000);
    }
    host::uninstall();
  }
}

TEST(Clock, SecondsBetweenReadings) {
  EXPECT_EQ(clock_seconds_between(1572000, 1000), 81) << "across midnight";
  EXPECT_EQ(clock_seconds_between(0, 183), 10);
  EXPECT_EQ(clock_seconds_between(1000, 1000), 0);
  EXPECT_EQ(clock_seconds_between(0, 1573039), 86430) << "18.2 counts a second, not 18.2065";
}

TEST(Clock, FormatHms) {
  EXPECT_STREQ(clock_format_hms(3725), "1 : 02 . 05");
  EXPECT_STREQ(clock_format_hms(0), "0 : 00 . 00");
  EXPECT_STREQ(clock_format_hms(86399), "23 : 59 . 59");
  EXPECT_STREQ(clock_format_hms(40000), "11 : 06 . 40");
}

}  // namespace

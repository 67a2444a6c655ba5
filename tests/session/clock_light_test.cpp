// The session clock and the lighting by the hour and the weather.
#include <gtest/gtest.h>

#include "session/session_clock.h"
#include "tests/session/session_fixture.h"

namespace {

using ClockLight = SessionFixture;

// The time is start_hour × 3600 + elapsed, reduced by 86400 only when it is strictly above a day.
// So 23 h + 3601 s = 86401 gives 1 s, while 23 h + 3600 s stays at 86400 and reads as hour 24.
TEST_F(ClockLight, TimeOfDayWrapsAfterMidnight) {
  struct Case {
    int32_t elapsed;
    int start_hour;
    int32_t time;
    int hour;
  } cases[] = {
      {0, 12, 43200, 12},
      {3599, 23, 23 * 3600 + 3599, 23},
      {3600, 23, 86400, 24},  // exactly a day is not "above" it
      {3601, 23, 1, 0},
      {7200, 23, 3600, 1},
  };
  for (const Case& c : cases) {
    const int32_t t = session_time_of_day_at(c.elapsed, c.start_hour);
    EXPECT_EQ(t, c.time) << c.elapsed << " s after " << c.start_hour;
    EXPECT_EQ(t / 3600, c.hour);
  }
  // Hours 23 through 1, including 24, all give 0.2. An hour beyond the table, such as 30, gives
  // full daylight.
  for (int hour : {23, 24, 0, 1}) EXPECT_FLOAT_EQ(session_daylight_factor(hour), 0.2f) << hour;
  EXPECT_FLOAT_EQ(session_daylight_factor(19), 0.65f);
  EXPECT_FLOAT_EQ(session_daylight_factor(30), 1.0f);
}

// A full 100 cloud takes 0.2 from the hour's factor and a full 100 sun adds 0.2. The result is
// floored at 0.1 but not capped, so noon sun gives 1.2.
TEST_F(ClockLight, LightFactorFromHourCloudAndSun) {
  struct Case {
    bool light, weather;
    int hour, cloud, sun;
    float factor;
  } cases[] = {
      {false, true, 21, 100, 0, 1.0f},  // no light effects: always full light
      {true, false, 21, 100, 100, 0.4f},  // no weather effects: the hour alone
      {true, true, 21, 99, 99, 0.4f},    // only a full 100 counts
      {true, true, 21, 100, 0, 0.4f - 0.2f},
      {true, true, 21, 0, 100, 0.4f + 0.2f},
      {true, true, 0, 100, 0, 0.1f},     // 0.2 - 0.2 is raised to the floor
      {true, true, 12, 0, 100, 1.2f},
  };
  for (const Case& c : cases) {
    member_table[0].light_effects = c.light;
    member_table[0].weather_effects = c.weather;
    game_settings.todays_weather.cloud = uint8_t(c.cloud);
    game_settings.todays_weather.sun = uint8_t(c.sun);
    EXPECT_FLOAT_EQ(session_light_factor(c.hour), c.factor)
        << "light " << c.light << " weather " << c.weather << " hour " << c.hour << " cloud " << c.cloud;
  }
}

TEST_F(ClockLight, LightingIsRebuiltOnlyWhenTheHoursFactorChanges) {
  member_table[0].light_effects = 1;
  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_start_hour[0] = 18;
  light_factor = session_light_factor(18);
  auto at_elapsed = [&](int32_t seconds) {
    // At 18.2 clock ticks a second, this backdates the session start. The extra tick makes the
    // elapsed time reach at least the given seconds despite truncation.
    session_start_ticks = clock_read_ticks() - int32_t(float(seconds) * 18.2f) - 1;
  };
  at_elapsed(0);
  scene_apply_lighting();
  EXPECT_FLOAT_EQ(light_factor, 0.8f);
  at_elapsed(3590);  // still hour 18
  scene_apply_lighting();
  EXPECT_FLOAT_EQ(light_factor, 0.8f);
  at_elapsed(3610);  // hour 19
  scene_apply_lighting();
  EXPECT_FLOAT_EQ(light_factor, 0.65f);
  // The rebuilt scene is the peg's picture lit afresh: with none, black.
  EXPECT_EQ(screen_back_buffer()[100 * 640 + 100], 0);
}

// Time is up once the elapsed time reaches minutes × 60. A duration of 0 is up at once, and
// practice is never up.
TEST_F(ClockLight, TimeUpAtTheDurationsLastSecond) {
  struct Case {
    int kind, minutes;
    int32_t elapsed;
    bool up;
  } cases[] = {
      {MATCH_SINGLE, 1, 59, false},        {MATCH_SINGLE, 1, 60, true},
      {MATCH_SPECIMEN, 180, 10799, false}, {MATCH_SPECIMEN, 180, 10800, true},
      {MATCH_TOURNAMENT, 45, 2699, false}, {MATCH_TOURNAMENT, 45, 2700, true},
      {MATCH_SINGLE, 0, 0, true},          {MATCH_PRACTICE, 1, 100000, false},
  };
  for (const Case& c : cases) {
    game_settings.match_kind = uint8_t(c.kind);
    game_settings.match_duration[c.kind] = int16_t(c.minutes);
    EXPECT_EQ(session_time_up_at(c.elapsed), c.up) << "kind " << c.kind << ", " << c.minutes << " min, " << c.elapsed << " s";
  }
}

TEST_F(ClockLight, TimeUpOnlyInAMatch) {
  // The start is backdated 61 s past a one-minute duration. So only the match kind decides the
  // outcome.
  session_start_ticks = clock_read_ticks() - int32_t(61.0f * 18.2f);
  game_settings.match_duration[0] = game_settings.match_duration[1] = 1;
  game_settings.match_kind = MATCH_PRACTICE;
  session_check_time_up();
  EXPECT_EQ(session_state.session_over, 0);
  game_settings.match_kind = MATCH_SINGLE;
  session_check_time_up();
  EXPECT_EQ(session_state.session_over, 1);
}

}  // namespace

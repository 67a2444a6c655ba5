// The day's weather and its drift: the draws in their order, and every step of the
// drift with its draws scripted, reporting what it changed.
#include <vector>

#include "lib/rnd.h"
#include "tests/world/bite_fixture.h"
#include "world/weather.h"

namespace {

using bite::draw_is;

// Clears any scripted draws a test left behind before the folder is torn down, so they never reach
// the next test.
class WeatherFile : public GameDirTest {
 protected:
  void TearDown() override {
    rnd_script_clear();
    GameDirTest::TearDown();
  }
};

}  // namespace

// Month 9 allows types 2..4. draw_is queues the value for a draw over lo..hi, and the kSentinel
// pushed after the queue is the single draw that must remain. So exactly the listed draws, in this
// order, were taken.
TEST_F(WeatherFile, TheDayIsDrawnTypeTemperatureRainCloudSunThenEachWind) {
  write("inf/weather.ini",
        "[Month(9)]\r\nWeather Min=2\r\nWeather Max=4\r\n"
        "[Weather(3)]\r\nRef=CLOUDY\r\nMin temp=10\r\nMax temp=15\r\nRain Min=0\r\nRain Max=10\r\n"
        "Cloud Min=60\r\nCloud Max=90\r\nSun Min=5\r\nSun Max=20\r\nWind Min=2\r\nWind Max=9\r\n");
  // Each draw from a range of its own, so a draw taken out of order lands elsewhere;
  // a wind component is negated when its second draw is above 50.
  draw_is(2, 4, 3);
  draw_is(10, 15, 13);
  draw_is(0, 10, 7);
  draw_is(60, 90, 75);
  draw_is(5, 20, 11);
  // Wind x: magnitude 6, then 51 on 1..100 is above 50, so wind_x becomes -6.
  draw_is(2, 9, 6);
  draw_is(1, 100, 51);
  // Wind y: magnitude 4, then 50 is not above 50, so wind_y stays 4.
  draw_is(2, 9, 4);
  draw_is(1, 100, 50);
  rnd_script_push(bite::kSentinel);
  WeatherState w = weather_draw_day(9);
  EXPECT_EQ(rnd_script_pending(), 1);
  EXPECT_EQ(w.type, 3);
  EXPECT_EQ(w.temperature, 13);
  EXPECT_EQ(w.rain, 7);
  EXPECT_EQ(w.cloud, 75);
  EXPECT_EQ(w.sun, 11);
  EXPECT_EQ(w.wind_x, -6);
  EXPECT_EQ(w.wind_y, 4);
  // A type's Ref key gives its name.
  EXPECT_EQ(weather_type_ref(3), "CLOUDY");

  // A type without a section: every range is 0-0. A month without one: type 0.
  rnd_script_clear();
  // Only the type draw is scripted; type 2 has no section, so every figure comes out 0.
  draw_is(2, 4, 2);
  WeatherState z = weather_draw_day(9);
  EXPECT_EQ(z.type, 2);
  EXPECT_EQ(z.temperature, 0);
  EXPECT_EQ(z.cloud, 0);
  EXPECT_EQ(z.wind_x, 0);
  EXPECT_EQ(z.wind_y, 0);
  rnd_script_clear();
  // Month 13 has no section and yields type 0.
  EXPECT_EQ(weather_draw_day(13).type, 0);
}

// Each case scripts the draws one drift frame takes and states its return: 0 no change, 1
// temperature, 2 type, 3 wind, 4 rain, 5 sun, 6 cloud. The step draw on 0..20000 picks cloud at 1,
// sun at 2, rain at 3, wind at 4, and at 19201 and above a second draw on 0..10000. That second
// draw gives temperature for 0..4, type for 10, and nothing otherwise. Any other step value does
// nothing.
TEST_F(WeatherFile, EachDriftStepChangesOneThingAndSaysWhich) {
  // Type 4 admits exactly the starting weather at the edges of its ranges; type 6 any.
  write("inf/weather.ini",
        "[Weather(4)]\r\nMin Temp=5\r\nMax Temp=15\r\nCloud min=40\r\nCloud max=60\r\n"
        "Rain min=50\r\nRain max=50\r\nSun min=50\r\nSun max=60\r\n"
        "[Weather(6)]\r\nMin Temp=-8\r\nMax Temp=28\r\nCloud min=0\r\nCloud max=100\r\n"
        "Rain min=0\r\nRain max=100\r\nSun min=0\r\nSun max=100\r\n"
        "[Weather(10)]\r\nMin Temp=-8\r\nMax Temp=28\r\nCloud min=0\r\nCloud max=100\r\n"
        "Rain min=0\r\nRain max=100\r\nSun min=0\r\nSun max=100\r\n");
  struct Draw {
    int lo, hi, v;
  };
  struct State {
    int type, temperature, cloud, rain, sun, wind_x, wind_y;
  };
  // For wind, each axis, north-south first, takes a 1..100 draw where above 50 means change, then
  // one where 50 or less moves down by 1 and above 50 moves up. Example: wind_y -2 with 51 then 50
  // becomes -3. When neither axis changes, only two draws are taken and 3 is still returned.
  struct Case {
    const char* what;
    State before;
    std::vector<Draw> draws;
    int result;
    State after;
  };
  // Type 5 with temperature 15, cloud 40, rain 50 and sun 60, each at an edge of type 4's ranges.
  // So a type-4 case fails only when it moves one figure past its edge.
  const State start = {5, 15, 40, 50, 60, 3, -2};
  // Copies start and applies one change, so each case states only what differs.
  auto with = [&](auto change) {
    State s = start;
    change(s);
    return s;
  };
  const Draw go = {1, 100, 60};  // drift this frame: 60 or less
  // Scripts the step draw over 0..20000.
  auto c_is = [](int c) { return Draw{0, 20000, c}; };
  // Scripts the branch draw over 0..10000 that follows a step value of 19201 or more.
  auto g_is = [](int g) { return Draw{0, 10000, g}; };
  // Cloud, sun and rain draw an amount on 0..3 and a direction on 0..100: 50 or less goes down,
  // above 50 goes up. An amount of 0, or a change that would leave 0..100, reports 0 and keeps the
  // figure. Temperature moves by 1 within -8..28 and reports 1 even when held at a bound. For
  // type, 50 or less tries the type below and above 50 the one above. The move happens only if
  // that type's section exists and temperature, cloud, rain and sun all lie in its ranges.
  const std::vector<Case> cases = {
      {"no drift this frame", start, {{1, 100, 61}}, 0, start},
      {"c 0", start, {go, c_is(0)}, 0, start},
      {"cloud down 3", start, {go, c_is(1), {0, 3, 3}, {0, 100, 50}}, 6, with([](State& s) { s.cloud = 37; })},
      {"cloud up 2", start, {go, c_is(1), {0, 3, 2}, {0, 100, 51}}, 6, with([](State& s) { s.cloud = 42; })},
      {"cloud by 0", start, {go, c_is(1), {0, 3, 0}, {0, 100, 51}}, 0, start},
      {"cloud below 0 is dropped", with([](State& s) { s.cloud = 2; }), {go, c_is(1), {0, 3, 3}, {0, 100, 0}}, 0,
       with([](State& s) { s.cloud = 2; })},
      {"cloud to 0", with([](State& s) { s.cloud = 2; }), {go, c_is(1), {0, 3, 2}, {0, 100, 0}}, 6,
       with([](State& s) { s.cloud = 0; })},
      {"cloud above 100 is dropped", with([](State& s) { s.cloud = 99; }), {go, c_is(1), {0, 3, 2}, {0, 100, 100}},
       0, with([](State& s) { s.cloud = 99; })},
      {"sun up 1", start, {go, c_is(2), {0, 3, 1}, {0, 100, 51}}, 5, with([](State& s) { s.sun = 61; })},
      {"rain down 3", start, {go, c_is(3), {0, 3, 3}, {0, 100, 50}}, 4, with([](State& s) { s.rain = 47; })},
      {"wind: north-south down, east-west up", start, {go, c_is(4), {1, 100, 51}, {1, 100, 50}, {1, 100, 51}, {1, 100, 51}},
       3, with([](State& s) { s.wind_y = -3, s.wind_x = 4; })},
      {"wind: north-south up, east-west down", start, {go, c_is(4), {1, 100, 51}, {1, 100, 51}, {1, 100, 51}, {1, 100, 50}},
       3, with([](State& s) { s.wind_y = -1, s.wind_x = 2; })},
      {"wind: neither changes, still reported", start, {go, c_is(4), {1, 100, 50}, {1, 100, 50}}, 3, start},
      {"c 5", start, {go, c_is(5)}, 0, start},
      {"c 19200", start, {go, c_is(19200)}, 0, start},
      {"c 19201, g 4: colder", start, {go, c_is(19201), g_is(4), {0, 100, 50}}, 1,
       with([](State& s) { s.temperature = 14; })},
      {"c 20000, g 0: warmer", start, {go, c_is(20000), g_is(0), {0, 100, 51}}, 1,
       with([](State& s) { s.temperature = 16; })},
      {"g 5", start, {go, c_is(19201), g_is(5)}, 0, start},
      {"warmer at 28 stays 28", with([](State& s) { s.temperature = 28; }), {go, c_is(19201), g_is(0), {0, 100, 51}}, 1,
       with([](State& s) { s.temperature = 28; })},
      {"colder at -8 stays -8", with([](State& s) { s.temperature = -8; }), {go, c_is(19201), g_is(0), {0, 100, 0}}, 1,
       with([](State& s) { s.temperature = -8; })},
      {"g 10: to the lower type, every figure at an edge of its ranges", start,
       {go, c_is(19201), g_is(10), {1, 100, 50}}, 2, with([](State& s) { s.type = 4; })},
      {"g 10: to the upper type", start, {go, c_is(19201), g_is(10), {1, 100, 51}}, 2, with([](State& s) { s.type = 6; })},
      {"g 10: too warm for the lower type", with([](State& s) { s.temperature = 16; }),
       {go, c_is(19201), g_is(10), {1, 100, 50}}, 0, with([](State& s) { s.temperature = 16; })},
      {"g 10: too clear for it", with([](State& s) { s.cloud = 39; }), {go, c_is(19201), g_is(10), {1, 100, 50}}, 0,
       with([](State& s) { s.cloud = 39; })},
      {"g 10: too wet for it", with([](State& s) { s.rain = 51; }), {go, c_is(19201), g_is(10), {1, 100, 50}}, 0,
       with([](State& s) { s.rain = 51; })},
      {"g 10: too sunny for it", with([](State& s) { s.sun = 61; }), {go, c_is(19201), g_is(10), {1, 100, 50}}, 0,
       with([](State& s) { s.sun = 61; })},
      {"g 10: no type 12", with([](State& s) { s.type = 11; }), {go, c_is(19201), g_is(10), {1, 100, 51}}, 0,
       with([](State& s) { s.type = 11; })},
      {"g 10: no type -1", with([](State& s) { s.type = 0; }), {go, c_is(19201), g_is(10), {1, 100, 50}}, 0,
       with([](State& s) { s.type = 0; })},
      {"g 9", start, {go, c_is(19201), g_is(9)}, 0, start},
      {"g 11", start, {go, c_is(19201), g_is(11)}, 0, start},
  };
  // Copies the case's ints into a WeatherState, with cloud, rain and sun narrowed to uint8_t.
  for (const Case& c : cases) {
    WeatherState w;
    w.type = int16_t(c.before.type);
    w.temperature = int16_t(c.before.temperature);
    w.cloud = uint8_t(c.before.cloud);
    w.rain = uint8_t(c.before.rain);
    w.sun = uint8_t(c.before.sun);
    w.wind_x = int16_t(c.before.wind_x);
    w.wind_y = int16_t(c.before.wind_y);
    rnd_script_clear();
    for (const Draw& d : c.draws) draw_is(d.lo, d.hi, d.v);
    rnd_script_push(bite::kSentinel);
    EXPECT_EQ(weather_drift_state(w), c.result) << c.what;
    // One draw left, the sentinel: the step took exactly the scripted draws.
    EXPECT_EQ(rnd_script_pending(), 1) << c.what << ": draws taken";
    const State got = {w.type, w.temperature, w.cloud, w.rain, w.sun, w.wind_x, w.wind_y};
    const State& want = c.after;
    EXPECT_TRUE(got.type == want.type && got.temperature == want.temperature && got.cloud == want.cloud &&
                got.rain == want.rain && got.sun == want.sun && got.wind_x == want.wind_x && got.wind_y == want.wind_y)
        << c.what << ": type " << got.type << " temperature " << got.temperature << " cloud " << got.cloud << " rain "
        << got.rain << " sun " << got.sun << " wind " << got.wind_x << "," << got.wind_y;
  }
}

// Type 11 has no section and only type 10 is written, so the type must stay 11 or become 10.
// Starting at the temperature and cloud maxima, three million seeded frames must keep every figure
// in bounds.
TEST_F(WeatherFile, DriftStaysInBoundsOverALongRun) {
  write("inf/weather.ini",
        "[Weather(10)]\r\nMin temp=-8\r\nMax temp=28\r\nCloud min=0\r\nCloud max=100\r\nRain min=0\r\nRain max=100\r\n"
        "Sun min=0\r\nSun max=100\r\n");
  WeatherState w;
  w.type = 11;
  w.temperature = 28;
  w.cloud = 100;
  w.rain = 0;
  w.sun = 50;
  rnd_seed(99);
  int seen[7] = {};
  for (int i = 0; i < 3000000; ++i) {
    int r = weather_drift_state(w);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 6);
    ++seen[r];
    ASSERT_LE(w.cloud, 100);
    ASSERT_LE(w.rain, 100);
    ASSERT_LE(w.sun, 100);
    ASSERT_GE(int(w.temperature), -8);
    ASSERT_LE(int(w.temperature), 28);
    ASSERT_TRUE(w.type == 11 || w.type == 10);
  }
  // Temperature, wind and cloud steps each occur at least once in the run.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[6], 0);
}

// Direction follows the larger component, x on a tie: negative y is Northerly, positive y
// Southerly, positive x Easterly, negative x Westerly, and (0,0) Easterly. Speed is (|x| + |y|) /
// 2, so (3,-4) gives 7 / 2 = 3.5 mph and (-9,2) gives 5.5.
TEST(WeatherText, WindDirectionAndSpeed) {
  struct Case {
    int x, y;
    const char* dir;
    const char* speed;
  };
  const Case cases[] = {{3, -4, "Northerly", "3.5 mph"}, {5, 5, "Easterly", "5 mph"}, {-5, 5, "Westerly", "5 mph"},
                        {0, 7, "Southerly", "3.5 mph"},  {0, 0, "Easterly", "0 mph"}, {-9, 2, "Westerly", "5.5 mph"}};
  for (const Case& c : cases) {
    WeatherState w;
    w.wind_x = int16_t(c.x);
    w.wind_y = int16_t(c.y);
    EXPECT_STREQ(weather_wind_direction_text(w), c.dir) << c.x << "," << c.y;
    EXPECT_EQ(weather_wind_speed_text(w), c.speed);
  }
}


// The control panel's weather line: the wind's direction word by its larger component
// and the speed in half miles an hour.
#include <gtest/gtest.h>

#include <string>

#include "session/hud_panel.h"
#include "tests/session/session_fixture.h"

namespace {

class HudPanel : public SessionFixture {};

TEST_F(HudPanel, WeatherLineNamesTheWindBySideAndSpeed) {
  struct Case {
    int temperature, wx, wy;
    const char* tail;
  } cases[] = {
      {12, 3, -6, ", 12 Celsius, Wind Northerly 4.5 mph"},
      {0, 0, 0, ", 0 Celsius, Wind Easterly 0 mph"},
      {-3, -4, 4, ", -3 Celsius, Wind Westerly 4 mph"},  // a tie goes to east or west
      {20, 1, 2, ", 20 Celsius, Wind Southerly 1.5 mph"},
  };
  for (const Case& c : cases) {
    game_settings.todays_weather.temperature = int16_t(c.temperature);
    game_settings.todays_weather.wind_x = int16_t(c.wx);
    game_settings.todays_weather.wind_y = int16_t(c.wy);
    // No weather file here: the name is empty.
    EXPECT_EQ(std::string(hud_draw_weather()), c.tail);
  }
}

}  // namespace

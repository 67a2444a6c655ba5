// The control panel's weather line: the wind's direction word by its larger component
// and the speed in half miles an hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/environ.h"
#include "lib/font.h"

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

std::vector<std::string> g_drawn;

// The Finish field: the match's start hour plus its minutes, past midnight from the
// next day's start, but a finish at midnight itself stays 24 o'clock.
TEST_F(HudPanel, TheFinishTimeWrapsOnlyPastMidnight) {
  struct Case {
    int hour, minutes;
    const char* shown;
  } cases[] = {{22, 180, "1 : 00 . 00"}, {22, 120, "24 : 00 . 00"}, {12, 60, "13 : 00 . 00"}};
  // The game's fonts, so that the texts are drawn.
  std::filesystem::copy(std::filesystem::path(QUILL_GAME_DIR) / "fonts", folder_.path() / "fonts");
  std::filesystem::copy_file(std::filesystem::path(QUILL_GAME_DIR) / "ENVIRON.INF", folder_.path() / "ENVIRON.INF");
  ASSERT_GE(env_read_file(), 0);
  ASSERT_EQ(font_load("tm10"), 1);
  font_text_watch = [](const FontTextDrawn& d) {
    g_drawn.push_back(d.text);
    return true;
  };
  for (const Case& c : cases) {
    g_drawn.clear();
    game_settings.match_kind = MATCH_SINGLE;
    game_settings.match_start_hour[MATCH_SINGLE] = int16_t(c.hour);
    game_settings.match_duration[MATCH_SINGLE] = int16_t(c.minutes);
    hud_draw_catch_summary(DRAW_BACK);
    EXPECT_NE(std::find(g_drawn.begin(), g_drawn.end(), c.shown), g_drawn.end()) << c.hour << " + " << c.minutes;
  }
  font_text_watch = nullptr;
  font_free_all();
}

}  // namespace

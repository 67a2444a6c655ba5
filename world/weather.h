// The day's weather: inf/weather.ini, the day's draw, the drift during a session and
// the wind texts of the forecast.
#pragma once

#include <cstdint>
#include <string>

#include "lib/game_settings.h"

// WeatherState (the day's weather, kept in the game settings) is defined with the
// settings blocks.

// The file as the game names it.
constexpr const char* WEATHER_FILE = "inf//weather.ini";

// Draws a day's weather for month m (1-12): type, temperature, rain, cloud, sun,
// then each wind component, in that order of draws.
WeatherState weather_draw_day(int month);
// One frame of drift: 0 nothing, 1 temperature, 2 type, 3 wind, 4 rain, 5 sun, 6 cloud.
int weather_drift_state(WeatherState& w);

// The day's weather for the current match kind's month (an out-of-range month
// takes the kind's initial one), into game_settings.todays_weather.
void weather_pick_day();
// One frame of drift of game_settings.todays_weather.
int weather_drift();

// The type's keys of inf/weather.ini (defaults as the file's readers use them).
std::string weather_type_ref(int type);
std::string weather_type_name(int type);
int weather_type_effect(int type);
std::string weather_month_longname(int month);

// The forecast screen: drawn into the back buffer, then shown until its "Continue"
// button is pressed.
void weather_draw_forecast();
void weather_show_forecast();

// Forecast texts: "Westerly", "Easterly", "Northerly" or "Southerly"; the speed as
// "3.5 mph".
const char* weather_wind_direction_text(const WeatherState& w);
std::string weather_wind_speed_text(const WeatherState& w);
// The wind arrow picture that shows where the wind blows to: "graphics\\arrowup.ovg" or
// arrowdn when the wind is more northerly or southerly than westerly or easterly, else
// arrowlf or arrowrt.
const char* weather_wind_arrow_picture(const WeatherState& w);

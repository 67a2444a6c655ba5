#include "tests/worldprobe/forecast_probe.h"

#include <cstdio>
#include <filesystem>

#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "tests/screen_probe/screen_probe.h"
#include "tests/worldprobe/worldprobe.h"
#include "world/weather.h"

int forecast_probe(const std::vector<std::string>& args) {
  return screen_probe::run(args, std::filesystem::current_path().string(), [](const std::vector<std::string>& words) {
    if (words.size() != 1 || words[0] != "forecast") return worldprobe_usage();
    rnd_seed_clock();
    weather_pick_day();
    const WeatherState& w = game_settings.todays_weather;
    std::printf("weather %d \"%s\" temperature %d cloud %d rain %d sun %d wind %d %d\n", w.type,
                weather_type_name(w.type).c_str(), w.temperature, w.cloud, w.rain, w.sun, w.wind_x, w.wind_y);
    std::fflush(stdout);
    // The forecast covers only its panel: the screen it is called from stays around it.
    // Here that screen is plain black.
    gfx_fill_rect(0, 0, screen_width() - 1, screen_height() - 1, 0, DRAW_BACK);
    mouse_show();
    weather_show_forecast();
    std::printf("continue\n");
    return 0;
  });
}

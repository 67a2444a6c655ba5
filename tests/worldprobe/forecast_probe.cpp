#include "tests/worldprobe/forecast_probe.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/vbe.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "world/weather.h"

namespace {

constexpr int kMode640x480x15 = 0x110;

int show() {
  env_read_file();
  rnd_seed_clock();
  weather_pick_day();
  const WeatherState& w = game_settings.todays_weather;
  std::printf("weather %d \"%s\" temperature %d cloud %d rain %d sun %d wind %d %d\n", w.type,
              weather_type_name(w.type).c_str(), w.temperature, w.cloud, w.rain, w.sun, w.wind_x, w.wind_y);
  std::fflush(stdout);
  if (font_load("tm20") != 1 || vbe_set_mode(kMode640x480x15, 0) != VBE_SET || !screen_alloc_back_buffer()) {
    std::fprintf(stderr, "worldprobe: no font or no video mode\n");
    return 1;
  }
  if (mouse_init() != 1 || cursor_set("mscur1") != 1) {
    std::fprintf(stderr, "worldprobe: no mouse or no pointer\n");
    return 1;
  }
  // The forecast covers only its panel: the screen it is called from stays around it.
  // Here that screen is plain black.
  gfx_fill_rect(0, 0, screen_width() - 1, screen_height() - 1, 0, DRAW_BACK);
  mouse_show();
  weather_show_forecast();
  std::printf("continue\n");
  return 0;
}

}  // namespace

int forecast_probe(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::strcmp(argv[i], "forecast") != 0) args.push_back(argv[i]);
  std::string error;
  auto opts = host::parse_options(int(args.size()), args.data(), error);
  if (!opts) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!opts->game_dir.empty()) host::set_game_dir(opts->game_dir);
  if (opts->seed) rnd_fix_seed(*opts->seed);
  lib::set_edition(lib::Edition::Dos);
  auto h = opts->headless ? host::make_headless_host(*opts) : host::make_sdl_host(*opts);
  if (!h) return 2;
  host::install(std::move(h));
  int status = 0;
  try {
    status = show();
  } catch (const host::ScriptEnded&) {
    std::fprintf(stderr, "the script ran out before the forecast ended\n");
    status = 3;
  } catch (const host::WindowClosed&) {
  }
  screen_free_back_buffer();
  host::uninstall();
  return status;
}

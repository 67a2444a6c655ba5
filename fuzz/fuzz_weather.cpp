// Bytes as inf/weather.ini: a day's weather drawn for every month (and the months out of
// range), drifted a few frames, its type's names and the forecast texts read.
#include <cstdint>

#include "fuzz/fuzz_ini_input.h"
#include "lib/rnd.h"
#include "world/weather.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzIniInput input("inf/weather.ini", data, size);
  if (!input) return 0;
  rnd_seed(uint32_t(size));
  for (int month = 0; month <= 13; ++month) {
    WeatherState w = weather_draw_day(month);
    for (int frame = 0; frame < 8; ++frame) weather_drift_state(w);
    weather_type_ref(w.type);
    weather_type_name(w.type);
    weather_type_effect(w.type);
    weather_month_longname(month);
    weather_wind_direction_text(w);
    weather_wind_speed_text(w);
  }
  return 0;
}

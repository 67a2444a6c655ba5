/*
 * Draws and drifts the day's weather from numbered sections of the weather file: a Month section
 * gives the range of weather types, and each Weather section gives ranges for temperature, rain,
 * cloud, sun and wind. weather_draw_day draws these in a fixed order, and weather_drift_state
 * makes rare small changes to a state each frame. The wrappers apply both to
 * game_settings.todays_weather, and the text helpers turn the wind into forecast words.
 */
#include "world/weather.h"

#include <cstdlib>
#include <cstdio>

#include "lib/ini.h"
#include "lib/rnd.h"

namespace {

int read_int(const char* base, int n, const char* key, const char* def) {
  long v = std::strtol(ini_read_numbered(base, key, n, def, WEATHER_FILE), nullptr, 10);
  // Held to the 16-bit range so the int16_t casts of callers keep the value; a missing key reads
  // def, and text that is not a number reads 0.
  if (v > 32767) v = 32767;
  if (v < -32768) v = -32768;
  return int(v);
}

int draw(int lo, int hi) {
  int v = rnd_int(lo, hi);
  return v;
}

// Held to 0-255 for the byte fields: 300 gives 255, -5 gives 0.
uint8_t percent(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

int16_t draw_wind(int lo, int hi) {
  int v = draw(lo, hi);
  int s = rnd_int(1, 100);
  // The magnitude comes from the range, and a second draw above 50 makes it negative.
  if (s > 50) v = -v;
  return int16_t(v);
}

// Moves a 0-100 figure by rnd(0, 3) down or up; the step is dropped when it leaves 0-100.
bool step_percent(uint8_t& v) {
  int d = rnd_int(0, 3);
  int down = rnd_int(0, 100);
  int nv = down <= 50 ? v - d : v + d;
  // A step of 0 changes nothing and counts as no drift; e.g. 99 up by 3 gives 102, which is
  // dropped.
  if (nv < 0 || nv > 100 || nv == v) return false;
  v = uint8_t(nv);
  return true;
}

// The state is packed (it is stored in the settings file), so fields are passed
// by value rather than bound to references.
int16_t step_wind(int16_t v) {
  int go = rnd_int(1, 100);
  // Half the draws leave the wind alone; otherwise it moves by one, with no bound.
  if (go <= 50) return v;
  int down = rnd_int(1, 100);
  return int16_t(down <= 50 ? v - 1 : v + 1);
}

bool within(int v, int type, const char* min_key, const char* max_key) {
  // An inclusive range from the type's section; missing keys read "0", giving 0-0.
  return v >= read_int("Weather", type, min_key, "0") && v <= read_int("Weather", type, max_key, "0");
}

}  // namespace

WeatherState weather_draw_day(int month) {
  WeatherState w;
  w.type = int16_t(draw(read_int("Month", month, "Weather Min", "0"), read_int("Month", month, "Weather Max", "0")));
  const int t = w.type;
  // The drawn type picks the Weather section every later range is read from.
  w.temperature = int16_t(draw(read_int("Weather", t, "Min temp", "0"), read_int("Weather", t, "Max temp", "0")));
  w.rain = percent(draw(read_int("Weather", t, "Rain Min", "0"), read_int("Weather", t, "Rain Max", "0")));
  w.cloud = percent(draw(read_int("Weather", t, "Cloud Min", "0"), read_int("Weather", t, "Cloud Max", "0")));
  w.sun = percent(draw(read_int("Weather", t, "Sun Min", "0"), read_int("Weather", t, "Sun Max", "0")));
  const int wmin = read_int("Weather", t, "Wind Min", "0");
  const int wmax = read_int("Weather", t, "Wind Max", "0");
  // Both components share one range, but each draws its own sign.
  w.wind_x = draw_wind(wmin, wmax);
  w.wind_y = draw_wind(wmin, wmax);
  return w;
}

int weather_drift_state(WeatherState& w) {
  // Three gates: a draw above 60 ends the frame, a draw of 1-4 picks cloud, sun, rain or wind, and
  // only a draw of 19201 or more goes on to the rarer temperature and type draws.
  if (rnd_int(1, 100) > 60) return 0;
  int c = rnd_int(0, 20000);
  switch (c) {
    case 1: return step_percent(w.cloud) ? 6 : 0;
    case 2: return step_percent(w.sun) ? 5 : 0;
    case 3: return step_percent(w.rain) ? 4 : 0;
    case 4:
      w.wind_y = step_wind(w.wind_y);
      w.wind_x = step_wind(w.wind_x);
      return 3;
    default: break;
  }
  if (c < 19201) return 0;
  int g = rnd_int(0, 10000);
  if (g < 5) {
    int down = rnd_int(0, 100);
    int t = down <= 50 ? w.temperature - 1 : w.temperature + 1;
    // Held to -8..28; a step at the edge still reports a temperature change.
    w.temperature = int16_t(t < -8 ? -8 : t > 28 ? 28 : t);
    return 1;
  }
  if (g == 10) {
    int lower = rnd_int(1, 100);
    int t = lower <= 50 ? w.type - 1 : w.type + 1;
    // Types are 0-11; stepping past either end changes nothing.
    if (t < 0 || t > 11) return 0;
    // The neighbouring type is taken only when the current temperature, cloud, rain and sun all
    // fit its ranges; wind is not checked.
    if (within(w.temperature, t, "Min Temp", "Max Temp") && within(w.cloud, t, "Cloud min", "Cloud max") &&
        within(w.rain, t, "Rain min", "Rain max") && within(w.sun, t, "Sun min", "Sun max")) {
      w.type = int16_t(t);
      return 2;
    }
  }
  return 0;
}

void weather_pick_day() {
  static const int kInitialMonth[kMatchKinds] = {9, 4, 8, 11};
  const int kind = settings_checked_match_kind();
  int month = game_settings.match_month[kind];
  // Each match kind has its own fallback month when the stored one is outside 1-12.
  if (month < 1 || month > 12) month = kInitialMonth[kind];
  game_settings.todays_weather = weather_draw_day(month);
}

int weather_drift() { return weather_drift_state(game_settings.todays_weather); }

std::string weather_type_ref(int type) { return ini_read_numbered("Weather", "Ref", type, "", WEATHER_FILE); }
std::string weather_type_name(int type) { return ini_read_numbered("Weather", "Name", type, "", WEATHER_FILE); }
int weather_type_effect(int type) { return read_int("Weather", type, "effect", "0"); }
std::string weather_month_longname(int month) {
  return ini_read_numbered("Month", "longname", month, "<None>", WEATHER_FILE);
}

const char* weather_wind_direction_text(const WeatherState& w) {
  int ax = std::abs(int(w.wind_x)), ay = std::abs(int(w.wind_y));
  // The larger component names the direction, with ties going to east or west; a negative y is
  // northerly.
  if (ax < ay) return w.wind_y < 0 ? "Northerly" : "Southerly";
  return w.wind_x < 0 ? "Westerly" : "Easterly";
}

std::string weather_wind_speed_text(const WeatherState& w) {
  int sum = std::abs(int(w.wind_x)) + std::abs(int(w.wind_y));
  char buf[32];
  // Half the sum of both magnitudes: x 3, y -4 gives 7, shown as "3.5 mph".
  std::snprintf(buf, sizeof buf, "%d%s mph", sum / 2, sum % 2 ? ".5" : "");
  return buf;
}

const char* weather_wind_arrow_picture(const WeatherState& w) {
  const int wx = w.wind_x, wy = w.wind_y;
  // The same dominance and tie rule as the direction text, so arrow and words agree.
  if (std::abs(wx) < std::abs(wy)) return wy < 0 ? "graphics\\arrowup.ovg" : "graphics\\arrowdn.ovg";
  return wx < 0 ? "graphics\\arrowlf.ovg" : "graphics\\arrowrt.ovg";
}

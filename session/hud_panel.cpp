/*
 * Draws the session's status panel. hud_draw_panel lays out a bevelled, brick-tiled strip with
 * three rows of labelled sunken boxes. hud_draw_catch_summary then fills in the values (bale arm,
 * line out, finish time, catch, weather and month) from session_state and game_settings.
 * hud_draw_weather builds the weather line in a static string that each call overwrites.
 */
#include "session/hud_panel.h"

#include <cstdlib>
#include <string>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/timer.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "world/weight_text.h"
#include "world/weather.h"

namespace {

constexpr uint16_t kBlack = 0, kBlue = 0x0010, kValue = 0x0018, kGreen = 0x0200, kRed = 0x4000;
constexpr uint16_t kFace = 0x5294, kFaceLight = 0x739C, kFaceDark = 0x4210;
constexpr uint16_t kSunkLight = 0x4210, kSunkDark = 0x6318;
constexpr uint8_t kSpacing = 1;
constexpr int kDaySeconds = 86400;

struct Field {
  const char* label;
  int label_x;
  int box_x1, box_x2;    // the value box's face
  int bevel_x1, bevel_x2;  // the sunken bevel round it
  int bevel_extra_y;       // the middle and right bevels reach a row lower
};

// Columns of the three rows: label, value box, bevel.
constexpr Field kColumns[3][3] = {
    {{"Bale arm", 67, 122, 158, 120, 160, 0}, {"Message", 180, 232, 529, 230, 530, 1}, {"Time", 548, 585, 635, 583, 636, 1}},
    {{"Line out", 67, 122, 158, 120, 160, 0}, {"Catch", 180, 232, 529, 230, 530, 1}, {"Finish", 548, 585, 635, 583, 636, 1}},
    {{"Slack line", 67, 122, 158, 120, 160, 0}, {"Weather", 180, 232, 529, 230, 530, 1}, {"Month", 548, 585, 635, 583, 636, 1}},
};

void text(int x, int y, uint16_t second, DrawTarget target, const char* s) {
  font_draw_shadowed(x, y, kBlack, second, kSpacing, target, s);
}

int kind() { return settings_checked_match_kind(); }

}  // namespace

const char* hud_draw_weather() {
  // The string is static so the returned pointer stays valid after return, until the next call.
  static std::string line;
  const WeatherState& w = game_settings.todays_weather;
  line = ini_read_numbered("Weather", "Name", w.type, "", WEATHER_FILE);
  line += ", ";
  line += std::to_string(w.temperature);
  line += " Celsius, Wind ";
  const int wx = w.wind_x, wy = w.wind_y;
  // The larger wind component names the direction, and a tie goes to east or west; positive y
  // reads Southerly and positive x Easterly.
  if (std::abs(wy) > std::abs(wx)) line += wy >= 0 ? "Southerly " : "Northerly ";
  else line += wx >= 0 ? "Easterly " : "Westerly ";
  // The speed is the sum of the component magnitudes, counted in half mph. For example, wind (3,
  // -4) gives 7, shown as 3.5 mph.
  const int speed = std::abs(wx) + std::abs(wy);
  line += std::to_string(speed / 2);
  if (speed % 2) line += ".5";
  line += " mph";
  return line.c_str();
}

void hud_draw_bale_arm(DrawTarget target) {
  font_select("tm10");
  if (session_state.bale_arm_on) text(133, 5, kGreen, target, "ON");
  else text(131, 5, kRed, target, "OFF");
}

void hud_draw_catch_summary(DrawTarget target) {
  const SessionState& s = session_state;
  hud_draw_bale_arm(target);
  text(600, 41, kValue, target, ini_read_numbered("Month", "shortname", game_settings.match_month[kind()], "", WEATHER_FILE));
  text(238, 41, kValue, target, hud_draw_weather());
  if (s.tackle_in_water) {
    // Line out is shown in whole units of 24, truncated. It is drawn in black and then in the
    // value colour one pixel right, giving a shadow.
    const int units = int(s.line_out) / 24;
    font_draw_int(130, 23, kBlack, target, units);
    font_draw_int(131, 23, kValue, target, units);
  }
  const int k = kind();
  // Practice has no finish time.
  if (k == MATCH_PRACTICE) {
    text(600, 23, kRed, target, "N/A");
  } else {
    // The finish is the start hour plus the duration in minutes, in seconds, wrapped past
    // midnight. For example, start 22 with duration 180 gives 90000, shown as 3600.
    int32_t seconds = (int32_t(game_settings.match_start_hour[k]) * 60 + game_settings.match_duration[k]) * 60;
    if (seconds > kDaySeconds) seconds -= kDaySeconds;
    text(588, 23, kValue, target, clock_format_hms(seconds));
  }
  if (s.session_fish_count == 0) {
    text(238, 23, kRed, target, "You have not yet caught any fish");
  } else {
    std::string line = "You have caught ";
    line += std::to_string(s.session_fish_count);
    line += " fish, with a total weight of ";
    line += session_format_weight(s.session_catch_weight);
    text(238, 23, kGreen, target, line.c_str());
  }
  img_draw(2, 2, 0, "graphics/glasses.pcx", target);
  // The reel icon is drawn over the glasses picture with its transparent pixels skipped.
  if (s.reel_icon_shown) img_draw(2, 2, IMG_SKIP_TRANSPARENT, "graphics/reelic.pcx", target);
}

void hud_draw_panel(DrawTarget target) {
  gfx_draw_bevel(0, 0, 638, 58, 0x739C, 0x318C, target);
  img_tile(2, 2, 637, 57, "graphics/brick.pcx", target);
  font_select("tm10");
  for (int row = 0; row < 3; ++row)
    for (const Field& f : kColumns[row]) {
      // Rows start at y 3 and are 18 pixels apart, and each label sits 3 pixels below its box's
      // top.
      const int top = 3 + 18 * row;
      text(f.label_x, 6 + 18 * row, kBlue, target, f.label);
      gfx_draw_bevel(f.bevel_x1, top - 1, f.bevel_x2, top + 15 + f.bevel_extra_y, kSunkLight, kSunkDark, target);
      gfx_draw_button_face(f.box_x1, top, f.box_x2, top + 14, kFace, kFaceLight, kFaceDark, target);
    }
  hud_draw_catch_summary(target);
  // The Windows panel carries the depth gauge and the reel's speed gauge.
  if (lib::windows_edition()) hud_draw_tackle_gauges(target);
  // When drawn to the back buffer, the panel's rows 0..60 still have to be presented.
  if (target == DRAW_BACK) screen_present_rows(0, 60);
}

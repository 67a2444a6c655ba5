// The weather forecast screen: today's weather over a cloudy sky, with a "Continue"
// button that ends it.
#include <string>

#include "lib/edition.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "world/weather.h"

namespace {

// Shades passed to the font calls; kBlack is also the shadow of every line.
constexpr uint16_t kLabelShade = 0x4000, kValueShade = 0x0010, kBlack = 0;
constexpr int kLabelX = 100, kValueX = 350;

// The Continue button: drawn over (280,305)-(350,325), pressed strictly inside it.
constexpr int kButtonX1 = 280, kButtonY1 = 305, kButtonX2 = 350, kButtonY2 = 325;

// Each line is drawn twice, the second a pixel to the right in black.
void line(int x, int y, uint16_t shade, const std::string& text) {
  font_draw_shadowed(x, y, shade, kBlack, 1, DRAW_BACK, text.c_str());
}

// Strict comparisons, so the border does not count: x 280 misses.
bool on_continue(int x, int y) { return x > kButtonX1 && x < kButtonX2 && y > kButtonY1 && y < kButtonY2; }

}  // namespace

void weather_draw_forecast() {
  // The busy cursor is set here on the Windows edition and in weather_show_forecast otherwise, so
  // a show call sets it once either way.
  if (lib::windows_edition()) cursor_set("busy");
  const WeatherState& w = game_settings.todays_weather;
  img_draw(80, 50, 0, "graphics/clouds.pcx", DRAW_BACK);
  gfx_draw_bevel(80, 50, 560, 340, 0x7FFF, 0, DRAW_BACK);

  font_select("Tm26");
  font_draw_text(200, 56, kBlack, 1, DRAW_BACK, "Weather Forecast");

  font_select("tm20");
  static const struct {
    int y;
    const char* label;
  } kLabels[] = {{90, "Current weather"}, {120, "Wind direction"},           {150, "Wind speed"},
                 {180, "Cloud coverage"}, {210, "Rain chance/persistence"}, {240, "Sun brightness"},
                 {270, "Air temperature"}};
  // Labels and values share the rows 90 to 270, 30 apart, so a row moves in both places.
  for (const auto& l : kLabels) line(kLabelX, l.y, kLabelShade, l.label);

  line(kValueX, 90, kValueShade, weather_type_name(w.type));
  line(kValueX, 120, kValueShade, weather_wind_direction_text(w));
  line(kValueX, 150, kValueShade, weather_wind_speed_text(w));
  // The byte figures go through to_string as numbers, not as characters.
  line(kValueX, 180, kValueShade, std::to_string(w.cloud) + " %");
  line(kValueX, 210, kValueShade, std::to_string(w.rain) + " %");
  line(kValueX, 240, kValueShade, std::to_string(w.sun) + " %");
  line(kValueX, 270, kValueShade, std::to_string(w.temperature) + " Celsius");

  gfx_draw_button_face(kButtonX1, kButtonY1, kButtonX2, kButtonY2, GFX_FACE, GFX_LIGHT, GFX_DARK,
                       DRAW_BACK);
  font_select("tm15");
  font_draw_text(287, 308, kBlack, 1, DRAW_BACK, "Continue");
}

void weather_show_forecast() {
  if (!lib::windows_edition()) cursor_set("busy");
  weather_draw_forecast();
  {
    // The block ends hidden's lifetime right after the screen is presented.
    PointerHidden hidden;
    screen_present();
  }
  cursor_set("mscur1");
  // Polls until the left button is down inside the button, idling each turn.
  while (true) {
    mouse_poll();
    if (mouse_left_down && on_continue(mouse_x, mouse_y)) break;
    platform_idle();
  }
  mouse_button_press(kButtonX1, kButtonY1, kButtonX2, kButtonY2, GFX_LIGHT, GFX_DARK);
}

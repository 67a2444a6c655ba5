/*
 * Drawing and naming helpers for the notice-board sheets. Text goes through lib/font with an
 * explicit spacing: 2 for headings and cell text, 1 for captions, and 1 for a cell only when that
 * is what fits. Names come from the venue and weather ini readers, each with a fallback string.
 * draw_rule_lines and draw_button select "tm15" themselves, while draw_centred, clipped and
 * draw_cell_text measure and draw in whatever font the caller selected.
 */
#include "frontend/sheet_text.h"

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "world/venue.h"
#include "world/weather.h"

namespace sheet {

namespace {

// draw_button's face and pressed's animation share kLight and kDark, so the press is drawn in the
// same colours as the button.
constexpr uint16_t kFace = gfx_rgb(22, 22, 22), kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);

}  // namespace

void draw_centred(int y, const std::string& text, uint16_t dark1, uint16_t dark2, uint16_t light1, uint16_t light2,
                  DrawTarget target) {
  // The width is measured at 2 pixels of spacing, as drawn. A 100-pixel text starts at 270 for the
  // dark pass and at 272 for the light one.
  const int w = font_text_width(2, text.c_str());
  font_draw_shadowed(320 - w / 2, y, dark1, dark2, 2, target, text.c_str());
  font_draw_shadowed(322 - w / 2, y, light1, light2, 2, target, text.c_str());
}

void draw_rule_lines(int venue, int tournament, int y, int step, DrawTarget target) {
  font_select("tm15");
  for (int i = 0; i < 4; ++i) {
    // The keys are "Rule1" to "Rule4". With y 100 and step 20 the lines fall at 100, 120, 140 and
    // 160; a missing key draws an empty line.
    const std::string key = "Rule" + std::to_string(i + 1);
    draw_centred(y + step * i, venue_get_tournament_key(venue, tournament, key.c_str(), ""), 0, gfx_rgb(8, 8, 8),
                 gfx_rgb(20, 20, 20), GFX_WHITE, target);
  }
}

const char* kind_text(int kind) {
  switch (kind) {
    case MATCH_SINGLE: return "single match";
    case MATCH_SPECIMEN: return "specimen match";
    case MATCH_TOURNAMENT: return "tournament match";
    default: return "";
  }
}

std::string month_long_name(int month) {
  return ini_read_numbered("Month", "LongName", month, "an unknown month", WEATHER_FILE);
}

std::string venue_name(int venue) { return venue_get_key(venue, "Name", "Unknown venue"); }

// The hour has no padding, so 9 gives "9:00".
std::string when_line(int month, int hour, int minutes) {
  return "in " + month_long_name(month) + ", starting at " + std::to_string(hour) + ":00 , lasting for " +
         std::to_string(minutes) + " minutes ";
}

std::string clipped(const std::string& text, uint8_t spacing, int width) {
  std::string t = text;
  while (!t.empty() && font_text_width(spacing, t.c_str()) + 1 > width) t.pop_back();
  return t;
}

void draw_cell_text(int x, int y, int cell_right, uint16_t colour1, uint16_t colour2, const std::string& text) {
  // The room left before the cell's edge: x 100 and cell_right 160 give 58.
  const int width = cell_right - 2 - x;
  uint8_t spacing = 2;
  // Spacing drops to 1 only when 2 is too wide and 1 fits; otherwise the text stays at 2 and is
  // cut.
  if (font_text_width(2, text.c_str()) + 1 > width && font_text_width(1, text.c_str()) + 1 <= width) spacing = 1;
  const std::string shown = clipped(text, spacing, width);
  font_draw_shadowed(x, y, colour1, colour2, spacing, DRAW_BACK, shown.c_str());
}

void draw_panel(int x1, int y1, int x2, int y2) {
  img_tile(x1, y1, x2, y2, "graphics/brick.pcx", DRAW_BACK);
  gfx_draw_bevel(x1, y1, x2, y2, 0, 0, DRAW_BACK);
  gfx_draw_bevel(x1 + 3, y1 + 3, x2 - 3, y2 - 3, 0, 0, DRAW_BACK);
}

void draw_button(const Box& b, const char* texture, int x, int y, const char* caption) {
  gfx_draw_button_face(b.x1, b.y1, b.x2, b.y2, kFace, kLight, kDark, DRAW_BACK);
  // Only a setting of exactly 1 tiles the face.
  if (game_settings.textured_buttons == 1) img_tile(b.x1 + 2, b.y1 + 2, b.x2 - 1, b.y2 - 1, texture, DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(x, y, 0, GFX_WHITE, 1, DRAW_BACK, caption);
}

bool pressed(const Box& b, int x, int y) {
  if (!b.holds(x, y)) return false;
  mouse_button_press(b.x1, b.y1, b.x2, b.y2, kLight, kDark);
  return true;
}

}  // namespace sheet

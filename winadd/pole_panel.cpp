/*
 * Draws the pole's elastic and line panel on the tackle screen and steps its two values when an
 * arrow is clicked. Both values live in current_rod, and pole_keep_ranges brings them into range
 * before each draw. kButtons is indexed by region minus PR_ELASTIC_UP, so its order must match the
 * enum: elastic up, elastic down, line up, line down.
 */
#include "winadd/pole_panel.h"

#include <string>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/pointer_hidden.h"
#include "session/tackle_records.h"

namespace {

constexpr uint16_t kBrown = gfx_rgb(9, 4, 1), kBrownLight = gfx_rgb(13, 5, 2), kBrownDark = gfx_rgb(4, 3, 0);
constexpr uint16_t kArrow = gfx_rgb(16, 16, 0), kCaption = gfx_rgb(31, 31, 16);
constexpr uint16_t kBoxLight = gfx_rgb(0, 8, 0), kBoxDark = gfx_rgb(0, 24, 0), kWhite = gfx_rgb(31, 31, 31);

struct Button {
  int x0, y0, x1, y1;
  bool up;
  int arrow_x, arrow_y;
};
constexpr Button kButtons[4] = {
    {40, 245, 56, 261, true, 46, 249},
    {40, 263, 56, 279, false, 45, 268},
    {40, 315, 56, 331, true, 46, 319},
    {40, 333, 56, 349, false, 45, 338},
};

void value_box(int x0, int y0, int x1, int y1, int value, DrawTarget target) {
  gfx_draw_button_face(x0, y0, x1, y1, 0, kBoxLight, kBoxDark, target);
  font_draw_text(x0 + 8, y0 + 7, kWhite, 1, target, std::to_string(value).c_str());
}

}  // namespace

void pole_draw_rig_panel(DrawTarget target) {
  RodRecord& rod = current_rod;
  // A rod and reel gets no panel, so nothing is drawn and neither value is brought into range.
  if (rod.type == TACKLE_ROD_AND_REEL) return;
  pole_keep_ranges(rod);
  font_select("tm10");
  font_draw_text(10, 230, kCaption, 1, target, "Elastic");
  font_draw_text(10, 300, kCaption, 1, target, "Line");
  for (const Button& b : kButtons) {
    gfx_draw_button_face(b.x0, b.y0, b.x1, b.y1, kBrown, kBrownLight, kBrownDark, target);
    if (b.up) gfx_draw_arrow_up(b.arrow_x, b.arrow_y, kArrow, target);
    else gfx_draw_arrow_down(b.arrow_x, b.arrow_y, kArrow, target);
  }
  value_box(10, 251, 35, 275, rod.elastic_strength, target);
  value_box(10, 321, 35, 345, rod.pole_line_length, target);
}

bool pole_panel_step(int region) {
  RodRecord& rod = current_rod;
  switch (region) {
    case PR_ELASTIC_UP:
      if (rod.elastic_strength >= 16) return false;
      ++rod.elastic_strength;
      return true;
    case PR_ELASTIC_DOWN:
      if (rod.elastic_strength <= 1) return false;
      --rod.elastic_strength;
      return true;
    case PR_LINE_UP:
      if (rod.pole_line_length >= rod.max_line) return false;
      ++rod.pole_line_length;
      return true;
    case PR_LINE_DOWN:
      if (rod.pole_line_length <= rod.min_line) return false;
      --rod.pole_line_length;
      return true;
    default: return false;
  }
}

bool pole_panel_click(int region) {
  // The value boxes (69, 70) and every other region are refused before kButtons is indexed, which
  // keeps the index within 0..3.
  if (region < PR_ELASTIC_UP || region > PR_LINE_DOWN) return false;
  const Button& b = kButtons[region - PR_ELASTIC_UP];
  mouse_button_press(b.x0, b.y0, b.x1, b.y1, kBrownLight, kBrownDark);
  // The panel is redrawn and shown even when the step was refused at a range end. Rows 230..349
  // cover both captions and all four buttons.
  pole_panel_step(region);
  pole_draw_rig_panel(DRAW_BACK);
  PointerHidden hidden;
  screen_present_rows(230, 349);
  return true;
}

/*
 * Draws a vertical scroll bar and handles its mouse input from inside the caller's loop.
 * scroll_new_vertical draws every part once. After that, scroll_move redraws only the thumb, and
 * each real step calls the bar's callback so the screen can redraw its list. Back-buffer bars then
 * copy rows first_row..last_row to the screen.
 */
#include "lib/scroll_bar.h"

#include <algorithm>

#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

namespace {

constexpr uint16_t kThumbBevelLight = 21140;
constexpr uint16_t kPressedLight = 8456;
constexpr int kRepeatMs = 25;

// A bar drawn on the screen itself is already visible. A back-buffer bar needs its rows copied,
// with the pointer hidden while that happens.
void present_rows(const ScrollBar* bar) {
  if (bar->target == DRAW_SCREEN) return;
  PointerHidden hidden;
  screen_present_rows(bar->first_row, bar->last_row);
}

// Thumb: a small button face 11 pixels wide and 5 high.
void draw_thumb(const ScrollBar* bar, bool erase) {
  // The top comes from the current position, so the thumb must be erased before the position
  // changes.
  int top = scroll_thumb_top(bar);
  PointerHidden hidden;
  if (erase) {
    gfx_fill_rect(bar->x1 + 3, top, bar->x1 + 13, top + 4, SCROLL_TRACK, bar->target);
  } else {
    gfx_draw_button_face(bar->x1 + 3, top, bar->x1 + 13, top + 4, GFX_FACE, GFX_LIGHT, GFX_DARK, bar->target);
  }
}

void draw_arrow_bevel(const ScrollBar* bar, int x1, int y1, int x2, int y2, bool pressed) {
  PointerHidden hidden;
  if (pressed) {
    gfx_draw_bevel(x1, y1, x2, y2, kPressedLight, GFX_WHITE, bar->target);
  } else {
    gfx_draw_bevel(x1, y1, x2, y2, GFX_LIGHT, GFX_DARK, bar->target);
  }
}

// Returns false when the bar is already at the end it steps towards. The callback runs only after
// a real move.
bool step_and_redraw(ScrollBar* bar, int delta) {
  if (!scroll_move(bar, delta)) return false;
  if (bar->callback) {
    PointerHidden hidden;
    bar->callback(bar);
  }
  return true;
}

// Holds an arrow down: steps while the button is held and the bar can move.
void repeat_arrow(ScrollBar* bar, int ax1, int ay1, int ax2, int ay2, int step) {
  draw_arrow_bevel(bar, ax1, ay1, ax2, ay2, true);
  present_rows(bar);
  // Polling inside the loop refreshes mouse_left_down. Only back-buffer bars wait kRepeatMs
  // between steps.
  while (mouse_left_down && (step < 0 ? bar->position > 0 : bar->position < bar->maximum)) {
    mouse_poll();
    step_and_redraw(bar, step);
    if (bar->target != DRAW_SCREEN) {
      present_rows(bar);
      platform_delay_ms(kRepeatMs);
    }
  }
  draw_arrow_bevel(bar, ax1, ay1, ax2, ay2, false);
  present_rows(bar);
}

}  // namespace

// Example: y1 100 and y2 300 give track_length 154. With maximum 10 and position 5 the top is 100
// + 21 + 5 times 15.4 = 198. At position 10 it is 275, so the 5-row thumb ends at 279, above the
// down arrow at 284.
int scroll_thumb_top(const ScrollBar* bar) {
  if (bar->maximum <= 0) return bar->y1 + 21;
  float per_position = float(bar->track_length) / float(bar->maximum);
  return int(float(bar->y1) + 21.0f + float(bar->position) * per_position);
}

std::unique_ptr<ScrollBar> scroll_new_vertical(int x, int y1, int y2, int maximum, DrawTarget target) {
  auto bar = std::make_unique<ScrollBar>();
  bar->kind = 2;
  bar->x1 = int16_t(x);
  bar->y1 = int16_t(y1);
  bar->x2 = int16_t(x + 16);
  bar->y2 = int16_t(y2);
  bar->track_length = int16_t((y2 - y1) - 46);
  // A negative maximum becomes 0, which scroll_thumb_top handles without dividing.
  bar->maximum = int16_t(std::max(maximum, 0));
  bar->target = target;
  gfx_fill_rect(x + 1, y1, x + 15, y2, SCROLL_TRACK, target);
  gfx_draw_button_face(x, y1, x + 16, y1 + 16, GFX_FACE, GFX_LIGHT, GFX_DARK, target);
  gfx_draw_button_face(x, y2 - 16, x + 16, y2, GFX_FACE, GFX_LIGHT, GFX_DARK, target);
  gfx_draw_bevel(x + 1, y1 + 19, x + 15, y2 - 19, kThumbBevelLight, GFX_LIGHT, target);
  gfx_draw_rect(x, y1 + 18, x + 17, y2 - 17, 0, target);
  gfx_draw_arrow_up(x + 5, y1 + 4, 0, target);
  gfx_draw_arrow_down(x + 4, y2 - 11, 0, target);
  draw_thumb(bar.get(), false);
  return bar;
}

int scroll_move(ScrollBar* bar, int delta) {
  int pos = std::clamp(bar->position + delta, 0, int(bar->maximum));
  if (pos == bar->position) return 0;
  draw_thumb(bar, true);
  bar->position = int16_t(pos);
  draw_thumb(bar, false);
  return 1;
}

void scroll_handle_mouse(ScrollBar* bar) {
  if (!mouse_left_down) return;
  const int x1 = bar->x1, y1 = bar->y1, y2 = bar->y2;
  // The comparisons are strict, so the column's edge pixels do not count as hits, and neither do
  // the arrows' edge rows below.
  const bool in_column = x1 < mouse_x && mouse_x < x1 + 16;
  if (!in_column) return;
  if (y1 < mouse_y && mouse_y < y1 + 16 && bar->position > 0) {
    repeat_arrow(bar, x1, y1, x1 + 16, y1 + 16, -bar->arrow_step);
    return;
  }
  if (y2 - 16 < mouse_y && mouse_y < y2 && bar->position < bar->maximum) {
    repeat_arrow(bar, x1, y2 - 16, x1 + 16, y2, bar->arrow_step);
    return;
  }
  if (y1 + 16 < mouse_y && mouse_y < y2 - 16) {
    // Pages towards the pointer until the thumb passes it or the button is let go.
    const bool down = mouse_y >= scroll_thumb_top(bar);
    while (mouse_left_down && (down ? mouse_y >= scroll_thumb_top(bar) : mouse_y < scroll_thumb_top(bar))) {
      if (!step_and_redraw(bar, down ? bar->page_step : -bar->page_step)) break;
      present_rows(bar);
      mouse_poll();
    }
  }
}

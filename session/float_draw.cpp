/*
 * Draws and erases the float over the scene, keeping the pixels it covers in
 * session_state.float_under_block. Each call first puts back and frees the block saved by the
 * previous drawing, then saves the area it is about to cover, so drawings must go through these
 * functions for the scene to come back intact. float_block_rows gives the rows that block spans.
 * float_draw_in_flight uses the same saved block for a random short stroke during the cast, and
 * float_forget_block drops the block without restoring it.
 */
#include "session/float_draw.h"

#include <algorithm>
#include <cstdlib>

#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/rnd.h"
#include "session/session_state.h"

namespace {

constexpr uint16_t kBodyColour = 0x0945;  // dark green
constexpr uint16_t kBandColour = 0x7FFF;  // the white ring at the top of the body
constexpr uint16_t kFlightColour = 0x0904;
constexpr float kCoordLimit = 4096.0f;

int coord(float v) {
  // A NaN compares unequal to itself and maps to 0; other values are clamped to plus or minus 4096
  // and then truncated.
  if (!(v == v)) return 0;
  return int(std::clamp(v, -kCoordLimit, kCoordLimit));
}

// The lean of the float's tip: toward the flow's side while held against it.
int lean_of(uint8_t float_lean) {
  if (float_lean == 0) return 0;
  // Values 2..5 give +1 and any other non-zero value gives -1; the top end of each tip line is
  // shifted by this amount.
  return float_lean >= 2 && float_lean <= 5 ? 1 : -1;
}

void put_back_block(DrawTarget target) {
  SessionState& s = session_state;
  // This is set before the early return, so every call flags dirty rows even when there is no
  // block to put back.
  s.rows_dirty = 1;
  if (!s.float_under_block) return;
  ScreenBlock* b = s.float_under_block;
  s.float_under_block = nullptr;
  session_mark_rows(float(b->y), float(b->y + b->height - 1));
  screen_restore_rect(0, 0, b, RESTORE_AT_SAVED | RESTORE_FREE, target);
}

}  // namespace

bool float_block_rows(float y, int* top, int* bottom) {
  const SessionState& s = session_state;
  const int h = s.indicator_frame;
  if (h <= 0) return false;
  // The band is how much of the dark body shows. For example, Black 10, Length 30 and shown height
  // 25 give 10 - 5 = 5, and the block's top is then 25 rows up, the larger of the two.
  const int band = s.tackle.float_black - (s.tackle.float_length - h);
  const int yi = coord(y);
  *top = yi - std::max(h, band);
  *bottom = yi;
  return true;
}

void float_draw(float x, float y, int mode, const uint16_t* background, DrawTarget target) {
  SessionState& s = session_state;
  put_back_block(target);
  if (mode != FLOAT_DRAW) return;
  int top = 0, bottom = 0;
  if (!float_block_rows(y, &top, &bottom)) return;
  const TackleSetup& t = s.tackle;
  const int h = s.indicator_frame;
  const int w = t.float_width, right = w / 2, left = (w - 1) / 2;
  const int lean = lean_of(s.float_lean);
  const int xi = coord(x), yi = coord(y);

  // The box is widened by the lean so the shifted tip lines stay inside it.
  s.float_under_block = screen_save_rect_from_array(xi - left - std::abs(lean), top, xi + right + std::abs(lean),
                                                    bottom, background);

  // A luminous tip keeps its colour at any light; any other tip is scaled by light_factor.
  const uint16_t tip = t.float_lumin ? uint16_t(t.float_topcol) : gfx_scale_colour(uint16_t(t.float_topcol), light_factor);
  for (int i = xi - left; i <= xi + right; ++i) gfx_draw_line(i + lean, yi - h, i, yi, tip, target);
  session_mark_rows(float(yi - h), float(yi));

  const int band = t.float_black - (t.float_length - h);
  // A negative band shows none of the body, so only the tip is drawn.
  if (band < 0) return;
  const uint16_t body = gfx_scale_colour(kBodyColour, light_factor);
  const uint16_t ring = gfx_scale_colour(kBandColour, light_factor);
  if (w > 1) {
    // Only the rows on the screen: a long dark body (Black) reaches far above it.
    if (band != 0) gfx_fill_rect(xi - left, std::max(yi - band, 0), xi + right - 1, std::min(yi, 479), body, target);
    screen_hline(xi - left, yi - band, xi + right - 1, ring, target);
  } else {
    if (band != 0) screen_vline(xi, yi - band, yi, body, target);
    screen_put_pixel(xi, yi - band, ring, target);
  }
  session_mark_rows(float(yi - band), float(yi));
}

void float_draw_in_flight(float x, float y, DrawTarget target) {
  SessionState& s = session_state;
  if (s.float_under_block) {
    screen_restore_rect(0, 0, s.float_under_block, RESTORE_AT_SAVED | RESTORE_FREE, target);
    s.float_under_block = nullptr;
  }
  // The vertical offset a is the difference of two 0..9 draws (-9..9), and the horizontal offset
  // has length 9 - |a| with a random sign. For example, a = 4 gives b = 5 or -5, so |a| + |b| is
  // always 9.
  const int sx = coord(x) + 1, sy = coord(y) - 8;
  const int a1 = rnd_int(0, 9);
  const int a = a1 - rnd_int(0, 9);
  const int reach = 9 - std::abs(a);
  const int b = rnd_int(0, 100) > 50 ? reach : -reach;
  // This 21 by 21 box is saved from the target itself, not from a background array.
  s.float_under_block = screen_save_rect(sx - 10, sy - 10, sx + 10, sy + 10, target);
  gfx_draw_line(sx, sy, sx + b, sy + a, gfx_scale_colour(kFlightColour, light_factor), target);
}

void float_forget_block() {
  screen_free_block(session_state.float_under_block);
  session_state.float_under_block = nullptr;
}

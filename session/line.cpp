/*
 * Keeps the fishing line between the reel point and the tackle. tackle_update_line runs each
 * frame: it lets line run out or pulls the tackle in, and sets slack_ratio. tackle_draw_line then
 * draws or erases the line from that ratio and the tackle position. The last drawing is kept in
 * g_line so an erase can copy the scene pixels back over exactly what was drawn.
 */
#include "session/line.h"

#include <algorithm>
#include <cmath>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/game_settings.h"
#include "session/float_rig.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_records.h"
#include "session/tackle_setup.h"
#include "session/tackle_update.h"

namespace {

constexpr uint16_t kMarkerColour = 0x6318;
constexpr uint16_t kFieldFace = 0x5294, kFieldLight = 0x739C, kFieldDark = 0x4210;
// Negative values passed to gfx_draw_line_over in place of a colour. The reel piece is drawn
// darkened, the tip piece lightened, and an erase copies the scene back.
constexpr int kLineDarkened = -3, kLineLightened = -2, kLineErase = -1;
// Bounds for screen coordinates so that a wild float cannot overflow the int conversion.
constexpr float kCoordLimit = 4096.0f;

struct Piece {
  int x0, y0, x1, y1;
};

// The line as last drawn: its two pieces and the six pixels of the entry marker.
struct LineDrawing {
  bool drawn = false;
  Piece reel{}, tip{};
  int marker_x[6] = {}, marker_y[6] = {};
};
LineDrawing g_line;

// NaN gives 0; other values are clamped to ±4096 and truncated toward zero, so -2.7 becomes -2.
int coord(float v) {
  if (!(v == v)) return 0;
  return int(std::clamp(v, -kCoordLimit, kCoordLimit));
}

void mark_piece(const Piece& p) { session_mark_rows(float(p.y0), float(p.y1)); }

// The line-out and slack fields of the control panel.
void draw_fields(float distance, DrawTarget target) {
  const SessionState& s = session_state;
  gfx_draw_button_face(122, 21, 158, 35, kFieldFace, kFieldLight, kFieldDark, target);
  gfx_draw_button_face(122, 39, 158, 53, kFieldFace, kFieldLight, kFieldDark, target);
  if (s.tackle_in_water) {
    font_select("tm10");
    // Line out and slack are shown divided by 24 and truncated. With line_out 240 and distance 192
    // the fields show 10 and 2.
    const int out = coord(s.line_out / 24.0f);
    const int slack = coord((s.line_out - distance) / 24.0f);
    font_draw_int(130, 23, 0, target, out);
    font_draw_int(131, 23, 24, target, out);
    font_draw_int(130, 41, 0, target, slack);
    font_draw_int(131, 41, 24, target, slack);
  }
  // Drawn off the screen, the field rows 21..53 must be presented to appear.
  if (target != DRAW_SCREEN) screen_present_rows(21, 53);
}

}  // namespace

// Screen (330, 469) becomes water (20, 20), and screen_from_water maps it back.
void water_from_screen(float x, float y, float* wx, float* wy) {
  *wx = (x - 320.0f) * 2.0f;
  *wy = (479.0f - y) * 2.0f;
}

void screen_from_water(float wx, float wy, float* x, float* y) {
  *x = wx * 0.5f + 320.0f;
  *y = 479.0f - wy * 0.5f;
}

float tackle_line_distance(float anchor_x, float anchor_y) {
  const SessionState& s = session_state;
  if (!s.tackle_in_water) return 0.0f;
  float tx, ty, ax, ay;
  water_from_screen(s.tackle_x, s.tackle_y, &tx, &ty);
  water_from_screen(anchor_x, anchor_y, &ax, &ay);
  return std::sqrt((tx - ax) * (tx - ax) + (ty - ay) * (ty - ay));
}

int tackle_update_line() {
  SessionState& s = session_state;
  if (!s.tackle_in_water) return 0;
  // A pole's line hangs from the pole tip, with no reel to run off.
  const bool pole = tackle_is_pole();
  float origin_x, origin_y;
  tackle_line_origin(&origin_x, &origin_y);
  const float distance = tackle_line_distance(origin_x, origin_y);
  // A positive d means the tackle lies farther from the reel point than the line paid out.
  float d = distance - s.line_out;
  bool ran_off = false;
  // Line runs off only with the bale open (bale_arm_on 0) and never for a pole, which keeps the
  // tackle at the line's length.
  if (d > 0.0f && s.bale_arm_on == 0 && !pole) {
    s.line_out = distance;  // line runs freely off the open reel
    d = 0.0f;
    ran_off = true;  // the line changed, whatever its slack
  }
  if (d <= 0.0f) {
    // A zero distance would divide by zero, so the ratio is left as it was.
    if (distance <= 0.0f) return ran_off ? 1 : 0;
    const float ratio = s.line_out / distance;
    // An unchanged ratio reports no change unless line ran off. With line_out 120 and distance 100
    // the ratio is 1.2.
    if (ratio == s.slack_ratio) return ran_off ? 1 : 0;
    s.slack_ratio = ratio;
    return 1;
  }
  // The line is shorter than the distance and the reel holds it: the tackle comes
  // toward the reel point on its bearing, to exactly line_out from it.
  float tx, ty, ax, ay, nx, ny;
  water_from_screen(s.tackle_x, s.tackle_y, &tx, &ty);
  water_from_screen(origin_x, origin_y, &ax, &ay);
  // The tackle is placed on its bearing from the reel point at exactly line_out, e.g. from 150
  // away to 120 away.
  tackle_point_along(&nx, &ny, tx - ax, ty - ay, s.line_out, ax, ay);
  screen_from_water(nx, ny, &s.tackle_x, &s.tackle_y);
  switch (session_style()) {
    case STYLE_FLOAT:
      session_mark_rows(s.tackle_y - float(s.tackle.float_length), s.tackle_y + 1.0f);
      s.tackle_depth *= 0.98f;
      break;
    case STYLE_LEDGER:
      if (tackle_freeline_ledger()) session_mark_rows(s.tackle_y - 5.0f, s.tackle_y + 5.0f);
      else s.tackle_depth *= 0.98f;
      break;
    case STYLE_SPINNING:
      s.tackle_depth *= 0.98f;
      break;
    default:  // fly
      session_mark_rows(s.tackle_y - 5.0f, s.tackle_y + 5.0f);
      break;
  }
  // After the pull the line is taut.
  s.slack_ratio = 1.0f;
  if (session_style() == STYLE_FLOAT) {
    // A float pulled under the rod's redraw restarts its rig; otherwise its indicator frame is
    // halved.
    if (s.rod_redraw) float_restart_after_pull();
    else s.indicator_frame = int16_t(s.indicator_frame / 2);
  }
  return 1;
}

void tackle_draw_line(int mode, DrawTarget target) {
  SessionState& s = session_state;
  // Dropping the record makes a later erase do nothing.
  if (mode == LINE_FORGET) {
    g_line.drawn = false;
    return;
  }
  const uint16_t* bg = scene_pixels();
  if (mode == LINE_ERASE) {
    if (!g_line.drawn) return;
    gfx_draw_line_over(g_line.reel.x0, g_line.reel.y0, g_line.reel.x1, g_line.reel.y1, kLineErase, target, bg);
    gfx_draw_line_over(g_line.tip.x0, g_line.tip.y0, g_line.tip.x1, g_line.tip.y1, kLineErase, target, bg);
    for (int i = 0; i < 6; ++i) {
      const int x = g_line.marker_x[i], y = g_line.marker_y[i];
      // Only marker pixels on the 640x480 screen are restored from the scene.
      if (x >= 0 && x < 640 && y >= 0 && y < 480) screen_put_pixel(x, y, bg[y * 640 + x], target);
    }
    mark_piece(g_line.reel);
    mark_piece(g_line.tip);
    // The erase can cut through the float or marker, so the rig is redrawn.
    if (s.tackle_in_water) tackle_redraw_rig(false, target);
    g_line.drawn = false;
    return;
  }
  if (mode != LINE_DRAW) return;
  float origin_x, origin_y;
  tackle_line_origin(&origin_x, &origin_y);
  const float distance = tackle_line_distance(origin_x, origin_y);
  if (s.tackle_in_water) {
    // The water entry: the tackle when taut, else toward the reel point by the slack.
    float ex = s.tackle_x, ey = s.tackle_y;
    if (s.slack_ratio > 1.0f && distance > 0.0f) {
      const float dx = s.line_anchor_x - s.tackle_x, dy = s.line_anchor_y - s.tackle_y;
      const float len = std::sqrt(dx * dx + dy * dy);
      if (len > 0.0f) {
        // Slack moves the entry point toward the reel point. For distance 200 and slack 1.2 it
        // moves 200 x 0.2 x 0.5 = 20 pixels.
        const float move = distance * (s.slack_ratio - 1.0f) * 0.5f;  // water units to pixels
        ex = s.tackle_x + dx / len * move;
        ey = s.tackle_y + dy / len * move;
      }
    }
    // An entry point on the other side of the rod tip from the tackle, one below the reel point,
    // or one that is not a number falls back to the rod tip's x on the reel point's row.
    const bool passes_tip = (s.tackle_x - s.rod_tip_x) * (ex - s.rod_tip_x) < 0.0f;
    if (passes_tip || ey > s.line_anchor_y || !(ex == ex) || !(ey == ey)) {
      ex = s.rod_tip_x;
      ey = s.line_anchor_y;
    }
    const int x = coord(ex), y = coord(ey);
    // Both pieces start a row above their origin and end at the entry point.
    g_line.reel = {coord(s.line_anchor_x), coord(s.line_anchor_y) - 1, x, y};
    g_line.tip = {coord(s.rod_tip_x), coord(s.rod_tip_y) - 1, x, y};
    gfx_draw_line_over(g_line.reel.x0, g_line.reel.y0, x, y, kLineDarkened, target, bg);
    // The marker is a 3x2 block whose top row is the entry point's row.
    const int mx[6] = {x - 1, x, x + 1, x - 1, x, x + 1}, my[6] = {y, y, y, y + 1, y + 1, y + 1};
    for (int i = 0; i < 6; ++i) {
      g_line.marker_x[i] = mx[i];
      g_line.marker_y[i] = my[i];
      screen_put_pixel(mx[i], my[i], kMarkerColour, target);
    }
    gfx_draw_line_over(g_line.tip.x0, g_line.tip.y0, x, y, kLineLightened, target, bg);
    mark_piece(g_line.reel);
    mark_piece(g_line.tip);
    // The marker's second row lies below the pieces, so it is marked as dirty too.
    session_mark_rows(float(y), float(y + 1));
    g_line.drawn = true;
  }
  // The panel fields are drawn even with the tackle out of the water, then as empty faces.
  if (s.status_lines_on) draw_fields(distance, target);
}

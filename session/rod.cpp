#include "session/rod.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "session/realism.h"
#include "session/scene_picture.h"
#include "session/session_state.h"

namespace {

constexpr float kButtX = 320.0f, kButtY = 480.0f;
constexpr uint16_t kInnerStrand = 0x2108;
// Coordinates are kept to this range so that a wild tip cannot make endless lines.
constexpr float kCoordLimit = 4096.0f;

struct Stroke {
  int x0, y0, x1, y1;
};

// The rod as last drawn with ROD_DRAW: its inputs and every stroke, so that an erase
// puts back exactly the pixels it covered.
struct RodDrawing {
  bool drawn = false;
  float tip_x = kButtX, tip_y = kButtY;
  int mouse_y = 240;
  float bend = 0.0f;
  int segments = 10;
  std::vector<Stroke> strokes;
};
RodDrawing g_rod;

// The follow state: the mouse and the bend (whole number) the rod was last moved to.
struct Follow {
  bool any = false;
  int x = 0, y = 0, bend = 0;
};
Follow g_follow;

float limited(float v) {
  if (!(v == v)) return 0.0f;  // not a number
  return std::clamp(v, -kCoordLimit, kCoordLimit);
}

struct Point {
  float x, y;
};

// The rod's centre line from the butt to the tip in `segments` pieces, bowed toward a
// control point above the butt by the bend (straight at bend 0).
std::vector<Point> centre_line(float tip_x, float tip_y, int mouse_y, float bend, int segments) {
  float control_y = 520.0f - (520.0f - float(mouse_y)) * 0.377f;
  if (control_y > tip_y) control_y = tip_y;  // never below the tip
  const float w = bend > 0.0f ? bend / (bend + 1.0f) : 0.0f;
  std::vector<Point> p(size_t(segments) + 1);
  p[0] = {kButtX, kButtY};
  for (int k = 1; k <= segments; ++k) {
    const float t = float(k) / float(segments), u = 1.0f - t;
    const float sx = kButtX + (tip_x - kButtX) * t, sy = kButtY + (tip_y - kButtY) * t;
    const float qx = u * u * kButtX + 2.0f * t * u * kButtX + t * t * tip_x;
    const float qy = u * u * kButtY + 2.0f * t * u * control_y + t * t * tip_y;
    p[size_t(k)] = {limited(sx + (qx - sx) * w), limited(sy + (qy - sy) * w)};
  }
  return p;
}

// The strands across the butt: outer strands in the rod colours, inner ones dark.
struct Strand {
  int offset;
  bool inner;
};
constexpr Strand kPlainRod[] = {{-2, false}, {-1, false}, {1, false}, {0, true}};
constexpr Strand kQualityRod[] = {{-3, false}, {-2, false}, {-1, false}, {2, false}, {3, false}, {0, true}, {1, true}};

void plot_strokes(const std::vector<Stroke>& strokes, const std::vector<uint16_t>& colours) {
  for (size_t i = 0; i < strokes.size(); ++i) {
    const Stroke& s = strokes[i];
    gfx_draw_line_restore(s.x0, s.y0, s.x1, s.y1, colours[i], DRAW_BACK, nullptr, 0);
  }
}

void erase_strokes(const std::vector<Stroke>& strokes) {
  const uint16_t* bg = scene_pixels();
  for (const Stroke& s : strokes) gfx_draw_line_restore(s.x0, s.y0, s.x1, s.y1, 0x8000, DRAW_BACK, bg, 0);
}

void track_strokes(const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) session_mark_rows(float(std::min(s.y0, s.y1)), 479.0f);
}

}  // namespace

void tackle_point_along(float* out_x, float* out_y, float dx, float dy, float distance, float start_x,
                        float start_y) {
  const float angle = dy == 0.0f ? 0.0f : std::atan(std::fabs(dx) / std::fabs(dy));
  float ox = std::sin(angle) * distance, oy = std::cos(angle) * distance;
  if (dx < 0.0f) ox = -ox;
  if (dy < 0.0f) oy = -oy;
  *out_x = start_x + ox;
  *out_y = start_y + oy;
}

float tackle_point_distance(float x1, float y1, float x2, float y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void tackle_rod_tip_from_mouse(float* out_x, float* out_y, int mouse_x, int mouse_y) {
  const float angle = float(mouse_x - 320) * 0.003125f * 1.5f - 1.57f;
  const float reach = float(mouse_y) / 480.0f * 200.0f + 40.0f;
  *out_x = std::cos(angle) * 180.0f + 320.0f;
  *out_y = std::sin(angle) * reach + 480.0f;
}

void tackle_set_line_anchor() {
  session_state.line_anchor_x = realism_rod_quality() ? 319.0f : 320.0f;
  session_state.line_anchor_y = 520.0f;
}

void tackle_draw_rod(float tip_x, float tip_y, int mouse_y, int mode, float bend, bool track) {
  if (mode == ROD_ERASE) {
    if (!g_rod.drawn) return;
    erase_strokes(g_rod.strokes);
    if (track) track_strokes(g_rod.strokes);
    return;
  }
  tip_x = limited(tip_x);
  tip_y = limited(tip_y);
  if (!(bend == bend)) bend = 0.0f;
  const int segments = bend > 3.0f ? 4 : 10;
  const std::vector<Point> line = centre_line(tip_x, tip_y, mouse_y, bend, segments);

  const bool quality = realism_rod_quality();
  const Strand* strands = quality ? kQualityRod : kPlainRod;
  const size_t strand_count = quality ? std::size(kQualityRod) : std::size(kPlainRod);
  const uint16_t outer[2] = {gfx_scale_colour(rod_colour1, light_factor), gfx_scale_colour(rod_colour2, light_factor)};
  const uint16_t inner = gfx_scale_colour(kInnerStrand, light_factor);

  std::vector<Stroke> strokes;
  std::vector<uint16_t> colours;
  strokes.reserve(strand_count * size_t(segments));
  colours.reserve(strokes.capacity());
  for (size_t s = 0; s < strand_count; ++s) {
    for (int k = 0; k < segments; ++k) {
      // Strands narrow toward the tip, where they meet.
      const float o0 = float(strands[s].offset) * (1.0f - float(k) / float(segments));
      const float o1 = float(strands[s].offset) * (1.0f - float(k + 1) / float(segments));
      const Point& a = line[size_t(k)];
      const Point& b = line[size_t(k) + 1];
      strokes.push_back({int(a.x + o0), int(a.y), int(b.x + o1), int(b.y)});
      colours.push_back(strands[s].inner ? inner : outer[k % 2]);
    }
  }
  plot_strokes(strokes, colours);
  if (track && mode != ROD_DRAW_UNTRACKED) track_strokes(strokes);

  session_state.rod_tip_x = line.back().x;
  session_state.rod_tip_y = line.back().y;
  tackle_set_line_anchor();
  if (mode == ROD_DRAW) {
    g_rod.drawn = true;
    g_rod.tip_x = tip_x;
    g_rod.tip_y = tip_y;
    g_rod.mouse_y = mouse_y;
    g_rod.bend = bend;
    g_rod.segments = segments;
    g_rod.strokes = std::move(strokes);
  }
}

int tackle_follow_mouse(float bend, int mode) {
  if (mode == 1) {
    if (!g_rod.drawn) return 0;
    tackle_draw_rod(g_rod.tip_x, g_rod.tip_y, g_rod.mouse_y, ROD_DRAW, g_rod.bend, false);
    return 1;
  }
  const int whole_bend = (bend == bend) ? int(std::clamp(bend, -1e6f, 1e6f)) : 0;
  if (mode == 0 && g_follow.any && g_follow.x == mouse_x && g_follow.y == mouse_y && g_follow.bend == whole_bend)
    return 0;
  float tx = 0.0f, ty = 0.0f;
  tackle_rod_tip_from_mouse(&tx, &ty, mouse_x, mouse_y);
  if (mode == 0) {
    tackle_draw_rod(0.0f, 0.0f, 0, ROD_ERASE, 0.0f, true);
    g_follow = {true, mouse_x, mouse_y, whole_bend};
    tackle_draw_rod(tx, ty, mouse_y, ROD_DRAW, bend, true);
  } else {
    tackle_draw_rod(tx, ty, mouse_y, ROD_DRAW_UNTRACKED, bend, false);
  }
  return 1;
}

void tackle_erase_rod() {
  tackle_draw_rod(0.0f, 0.0f, 0, ROD_ERASE, 0.0f, true);
  tackle_forget_rod();
}

void tackle_forget_rod() {
  g_rod.drawn = false;
  g_rod.strokes.clear();
  g_follow = Follow{};
}

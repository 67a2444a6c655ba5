#include "session/rod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "session/realism.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "session/tackle_records.h"

namespace {

constexpr float kButtX = 320.0f, kButtY = 480.0f;
constexpr uint16_t kInnerStrand = 0x2108;
// Coordinates are kept to this range so that a wild tip cannot make endless lines.
constexpr float kCoordLimit = 4096.0f;

// A pixel of the rod as drawn.
using RodPixel = ScreenPixel;

// The rod as last drawn with ROD_DRAW: its inputs and every pixel it covers, each
// once, so that an erase puts back exactly the scene under it.
struct RodDrawing {
  bool drawn = false;
  float tip_x = kButtX, tip_y = kButtY;
  int mouse_y = 240;
  float bend = 0.0f;
  int segments = 10;
  int top = 479;  // its highest row
  float lit_by = 1.0f;  // light_factor when it was worked out
  std::vector<RodPixel> pixels;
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

// Pixels of the screen already taken by the rod being worked out: strands overlap, and
// each pixel is drawn and erased once. Cleared again after every rod.
std::vector<uint8_t>& taken() {
  static std::vector<uint8_t> map(640 * 480, 0);
  return map;
}

// The points of a line from (x0, y0) to (x1, y1), both ends included, that lie on
// the screen and are not taken yet, in `colour`.
void add_line(std::vector<RodPixel>& out, int x0, int y0, int x1, int y1, uint16_t colour) {
  std::vector<uint8_t>& map = taken();
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // The points gathered a batch at a time (a line has at most 640 on the screen) and
  // added to out together, not one by one.
  RodPixel batch[640];
  size_t held = 0;
  int err = dx + dy;
  for (;;) {
    if (x0 >= 0 && x0 < 640 && y0 >= 0 && y0 < 480) {
      uint8_t& t = map[size_t(y0) * 640 + size_t(x0)];
      if (!t) {
        t = 1;
        batch[held++] = {int16_t(x0), int16_t(y0), colour};
        if (held == std::size(batch)) {
          out.insert(out.end(), batch, batch + held);
          held = 0;
        }
      }
    }
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  out.insert(out.end(), batch, batch + held);
}

// Frees the pixels of a rod worked out for the next one.
void release_taken(const std::vector<RodPixel>& pixels) {
  std::vector<uint8_t>& map = taken();
  for (const RodPixel& p : pixels) map[size_t(p.y) * 640 + size_t(p.x)] = 0;
}

struct Point {
  float x, y;
};

// A rod has at most this many pieces.
constexpr int kMaxSegments = 10;
using CentreLine = std::array<Point, kMaxSegments + 1>;

// The rod's centre line from the butt to the tip in `segments` pieces (at most
// kMaxSegments), bowed toward a control point above the butt by the bend (straight at
// bend 0).
CentreLine centre_line(float tip_x, float tip_y, int mouse_y, float bend, int segments, const RodShape& shape) {
  // OBY moves the butt and the bend's base together (520 is the fixed rod's).
  const float butt_y = limited(kButtY + (shape.oby - 520.0f));
  float control_y = shape.oby - (shape.oby - float(mouse_y)) * 0.377f - (shape.reach - 200.0f) * 0.377f;
  if (control_y > tip_y) control_y = tip_y;  // never below the tip
  const float w = bend > 0.0f ? bend / (bend + 1.0f) : 0.0f;
  CentreLine p{};
  p[0] = {kButtX, butt_y};
  for (int k = 1; k <= segments; ++k) {
    const float t = float(k) / float(segments), u = 1.0f - t;
    const float sx = kButtX + (tip_x - kButtX) * t, sy = butt_y + (tip_y - butt_y) * t;
    const float qx = u * u * kButtX + 2.0f * t * u * kButtX + t * t * tip_x;
    const float qy = u * u * butt_y + 2.0f * t * u * control_y + t * t * tip_y;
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

void plot(const std::vector<RodPixel>& pixels) { screen_put_pixels(pixels.data(), pixels.size(), DRAW_BACK); }

void erase(const std::vector<RodPixel>& pixels) {
  screen_put_pixels_from(pixels.data(), pixels.size(), scene_pixels(), DRAW_BACK);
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
  const RodShape shape = tackle_rod_shape();
  const float reach = float(mouse_y) / 480.0f * shape.reach + 40.0f;
  *out_x = std::cos(angle) * (shape.reach - 20.0f) + 320.0f;
  *out_y = std::sin(angle) * reach + 480.0f;
}

void tackle_set_line_anchor() {
  session_state.line_anchor_x = realism_rod_quality() ? 319.0f : 320.0f;
  session_state.line_anchor_y = tackle_rod_shape().oby;
}

RodShape tackle_rod_shape() {
  RodShape shape;
  if (!lib::windows_edition()) return shape;
  const RodRecord& r = current_rod;
  shape.reach = float(pole_reach);
  shape.oby = float(r.oby);
  shape.segments = std::clamp<int>(r.blocks, 1, kMaxSegments);
  // The bend as the defaults (BEND 2, TAPER 200) draw it: a stiffer divisor or a
  // smaller taper bends the rod less.
  const float divisor = r.bend > 0.0f ? r.bend : 2.0f;  // NaN and below zero count as 2
  const float taper = 1.0f + float(r.taper / 100);
  shape.bend_scale = std::clamp(2.0f / divisor * taper / 3.0f, 0.0f, 100.0f);
  const bool default_colours = r.col1 == int16_t(pixel_from_555(kRodDefaultColour1)) &&
                               r.col2 == int16_t(pixel_from_555(kRodDefaultColour2)) &&
                               r.col3 == int16_t(pixel_from_555(kRodDefaultColour3));
  if (!default_colours) {
    shape.own_colours = true;
    shape.colour1 = pixel_to_555(uint16_t(r.col1));
    shape.colour2 = pixel_to_555(uint16_t(r.col2));
    shape.colour3 = pixel_to_555(uint16_t(r.col3));
  }
  return shape;
}

void tackle_draw_rod(float tip_x, float tip_y, int mouse_y, int mode, float bend, bool track) {
  if (mode == ROD_ERASE) {
    if (!g_rod.drawn) return;
    erase(g_rod.pixels);
    if (track && !g_rod.pixels.empty()) session_mark_rows(float(g_rod.top), 479.0f);
    return;
  }
  tip_x = limited(tip_x);
  tip_y = limited(tip_y);
  if (!(bend == bend)) bend = 0.0f;
  const RodShape shape = tackle_rod_shape();
  bend *= shape.bend_scale;
  const int segments = bend > 3.0f ? std::min(4, shape.segments) : shape.segments;
  const CentreLine line = centre_line(tip_x, tip_y, mouse_y, bend, segments, shape);

  const bool quality = realism_rod_quality();
  const Strand* strands = quality ? kQualityRod : kPlainRod;
  const int strand_count = int(quality ? std::size(kQualityRod) : std::size(kPlainRod));
  const uint16_t outer[2] = {gfx_scale_colour(rod_colour1, light_factor), gfx_scale_colour(rod_colour2, light_factor)};
  const uint16_t inner = gfx_scale_colour(kInnerStrand, light_factor);
  // A chosen rod's own colours go across it: the outermost strands in the first, the
  // middle outer strand in the third, the others in the second.
  const int outer_count = strand_count - (quality ? 2 : 1);
  auto colour_of = [&](int strand, int segment) -> uint16_t {
    if (strands[strand].inner) return inner;
    if (!shape.own_colours) return outer[segment % 2];
    const uint16_t c = strand == 0 || strand == outer_count - 1 ? shape.colour1
                       : strand == outer_count / 2              ? shape.colour3
                                                                 : shape.colour2;
    return gfx_scale_colour(c, light_factor);
  };

  // Strands are drawn outer first, inner over them: worked out in the other order, the
  // first to take a pixel keeps it.
  // The rod is worked out afresh every frame it moves: the block is kept from one
  // rod to the next (swapped with the drawn rod's) rather than allocated each time.
  static std::vector<RodPixel> pixels;
  pixels.clear();
  pixels.reserve(size_t(strand_count) * 200);
  int top = 479;
  for (int k = 0; k < segments; ++k) top = std::min({top, int(line[size_t(k)].y), int(line[size_t(k) + 1].y)});
  // Without a back buffer (a run that draws nothing) the rod's pixels are not worked out:
  // the tip and the line's reel point below are all that is used of it.
  const bool drawn = screen_has_back_buffer();
  for (int s = drawn ? strand_count - 1 : -1; s >= 0; --s) {
    for (int k = 0; k < segments; ++k) {
      // Strands narrow toward the tip, where they meet.
      const float o0 = float(strands[s].offset) * (1.0f - float(k) / float(segments));
      const float o1 = float(strands[s].offset) * (1.0f - float(k + 1) / float(segments));
      const Point& a = line[size_t(k)];
      const Point& b = line[size_t(k) + 1];
      add_line(pixels, int(a.x + o0), int(a.y), int(b.x + o1), int(b.y), colour_of(s, k));
    }
  }
  release_taken(pixels);
  plot(pixels);
  if (track && mode != ROD_DRAW_UNTRACKED) session_mark_rows(float(top), 479.0f);

  session_state.rod_tip_x = line[size_t(segments)].x;
  session_state.rod_tip_y = line[size_t(segments)].y;
  tackle_set_line_anchor();
  if (mode == ROD_DRAW) {
    g_rod.drawn = true;
    g_rod.tip_x = tip_x;
    g_rod.tip_y = tip_y;
    g_rod.mouse_y = mouse_y;
    g_rod.bend = bend;
    g_rod.segments = segments;
    g_rod.top = top;
    g_rod.lit_by = light_factor;
    std::swap(g_rod.pixels, pixels);
  }
}

int tackle_follow_mouse(float bend, int mode) {
  if (mode == 1) {
    if (!g_rod.drawn) return 0;
    if (g_rod.lit_by == light_factor) plot(g_rod.pixels);  // the same rod again, as last worked out
    else tackle_draw_rod(g_rod.tip_x, g_rod.tip_y, g_rod.mouse_y, ROD_DRAW, g_rod.bend, false);  // lit afresh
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
  g_rod.pixels.clear();
  g_follow = Follow{};
}

void tackle_rod_changed() { g_follow = Follow{}; }

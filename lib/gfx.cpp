#include "lib/gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

int gfx_line_quality = 2;

namespace {

// One pixel per row, the same on every kind of surface.
void column(int x, int y0, int y1, uint16_t colour, DrawTarget target) {
  for (int y = y0; y <= y1; ++y) screen_put_pixel(x, y, colour, target);
}

// Bresenham from (x1, y1) towards (x2, y2): calls plot for count points.
template <typename Plot>
void bresenham(int x1, int y1, int x2, int y2, int count, Plot plot) {
  int dx = x2 - x1, dy = y2 - y1;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int ax = std::abs(dx), ay = std::abs(dy);
  bool x_major = ax >= ay;
  int major = x_major ? ax : ay, minor = x_major ? ay : ax;
  int d = 2 * minor - major;
  int x = x1, y = y1;
  for (int i = 0; i < count; ++i) {
    plot(i, x, y);
    if (d >= 0) {
      if (x_major) y += sy;
      else x += sx;
      d += 2 * (minor - major);
    } else {
      d += 2 * minor;
    }
    if (x_major) x += sx;
    else y += sy;
  }
}

// The same walk's points that fall on the screen (640 by 480, or a surface whose last
// column and row are given), with their step numbers, found without walking the parts
// off it (a line to a far-off point is thousands of steps, a few hundred of them on the
// screen): the major axis moves one every step, so the steps on the screen along it are
// a range, and the minor position at a step is worked out directly (k steps made by
// step i: (2 minor i + major) / (2 major)).
template <typename Plot>
void bresenham_on_screen(int x1, int y1, int x2, int y2, int count, Plot plot, int last_x = 639, int last_y = 479) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int ax = std::abs(dx), ay = std::abs(dy);
  const bool x_major = ax >= ay;
  const int major = x_major ? ax : ay, minor = x_major ? ay : ax;
  if (major == 0 || count > major + 1) {
    // A point, or a walk past the far end: walked whole.
    bresenham(x1, y1, x2, y2, count, [&](int i, int x, int y) {
      if (x >= 0 && x <= last_x && y >= 0 && y <= last_y) plot(i, x, y);
    });
    return;
  }
  const int m0 = x_major ? x1 : y1, m_step = x_major ? sx : sy, m_last = x_major ? last_x : last_y;
  const int n0 = x_major ? y1 : x1, n_step = x_major ? sy : sx, n_last = x_major ? last_y : last_x;
  // The steps whose major position is on the screen.
  int64_t first = m_step > 0 ? -int64_t(m0) : int64_t(m0) - m_last;
  int64_t last = m_step > 0 ? int64_t(m_last) - m0 : int64_t(m0);
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, count - 1);
  if (first > last) return;
  int64_t k = (2 * int64_t(minor) * first + major) / (2 * int64_t(major));
  int64_t d = 2 * int64_t(minor) * (first + 1) - major - 2 * int64_t(major) * k;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t n = n0 + n_step * k;
    if (n >= 0 && n <= n_last) {
      const int m = int(m0 + m_step * i);
      x_major ? plot(int(i), m, int(n)) : plot(int(i), int(n), m);
    } else if ((n_step > 0) == (n > n_last)) {
      break;  // past the screen along the minor axis: no more points on it
    }
    if (d >= 0) {
      ++k;
      d += 2 * int64_t(minor - major);
    } else {
      d += 2 * int64_t(minor);
    }
  }
}

// Points of a line gathered and written to the surface a batch at a time (one call for
// many single pixels). Points off every surface (negative, or beyond what a pixel
// position holds) are left out here; the surface clips the rest.
class PointBatch {
 public:
  explicit PointBatch(DrawTarget target) : target_(target) {}
  PointBatch(const PointBatch&) = delete;
  PointBatch& operator=(const PointBatch&) = delete;
  ~PointBatch() { screen_put_pixels(points_, held_, target_); }
  [[gnu::always_inline]] void add(int x, int y, uint16_t colour) {
    if (x < 0 || y < 0 || x > INT16_MAX || y > INT16_MAX) return;
    points_[held_++] = {int16_t(x), int16_t(y), colour};
    if (held_ == std::size(points_)) {
      screen_put_pixels(points_, held_, target_);
      held_ = 0;
    }
  }

 private:
  DrawTarget target_;
  ScreenPixel points_[256];
  size_t held_ = 0;
};

int line_length(int x1, int y1, int x2, int y2) { return std::max(std::abs(x2 - x1), std::abs(y2 - y1)); }

}  // namespace

void gfx_fill_rect(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target) {
  screen_fill_rect(x1, y1, x2, y2, colour, target);
}

void (*gfx_box_watch)(int x1, int y1, int x2, int y2, DrawTarget target) = nullptr;

void gfx_draw_rect(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (gfx_box_watch) gfx_box_watch(x1 + 1, y1 + 1, x2 - 1, y2 - 1, target);
  screen_hline(x1, y1, x2 - 1, colour, target);
  screen_hline(x1, y2, x2 - 1, colour, target);
  screen_vline(x1, y1, y2, colour, target);
  screen_vline(x2, y1, y2, colour, target);
}

void gfx_draw_frame(int x1, int y1, int x2, int y2, uint16_t colour1, uint16_t colour2, DrawTarget target) {
  gfx_draw_rect(x1 + 1, y1 + 1, x2 + 1, y2 + 1, colour1, target);
  gfx_draw_rect(x1, y1, x2, y2, colour2, target);
}

void gfx_draw_bevel(int x1, int y1, int x2, int y2, uint16_t light, uint16_t dark, DrawTarget target) {
  if (gfx_box_watch) gfx_box_watch(x1 + 2, y1 + 2, x2 - 1, y2 - 2, target);
  screen_hline(x1, y1, x2 - 1, light, target);          // row y1: x1..x2
  screen_hline(x1, y1 + 1, x2 - 2, light, target);      // row y1+1: x1..x2-1
  screen_vline(x1, y1, y2, light, target);
  screen_vline(x1 + 1, y1, y2 - 1, light, target);
  screen_vline(x2 + 1, y1, y2, dark, target);
  screen_vline(x2, y1 + 1, y2, dark, target);
  screen_hline(x1 + 1, y2, x2, dark, target);           // row y2: x1+1..x2+1
  screen_hline(x1 + 2, y2 - 1, x2, dark, target);       // row y2-1: x1+2..x2+1
}

void gfx_draw_button_face(int x1, int y1, int x2, int y2, uint16_t face, uint16_t light, uint16_t dark,
                          DrawTarget target) {
  gfx_draw_bevel(x1, y1, x2, y2, light, dark, target);
  gfx_fill_rect(x1 + 2, y1 + 2, x2 - 2, y2 - 2, face, target);
}

void gfx_draw_dialog_frame(int x1, int y1, int x2, int y2, int side, int top, int fill, uint16_t face,
                           uint16_t light, uint16_t dark, DrawTarget target) {
  if (fill >= 0) gfx_fill_rect(x1, y1, x2, y2, uint16_t(fill), target);
  gfx_draw_bevel(x1, y1, x2, y2, light, dark, target);
  gfx_draw_bevel(x1 + side, y1 + top, x2 - side, y2 - side, dark, light, target);
  gfx_fill_rect(x1 + 2, y1 + 2, x2 - 2, y1 + top - 1, face, target);             // top band
  gfx_fill_rect(x1 + 2, y1 + 2, x1 + side - 2, y2 - 2, face, target);            // left band
  gfx_fill_rect(x1 + 2, y2 - side + 1, x2 - 2, y2 - 2, face, target);            // bottom band
  gfx_fill_rect(x2 - side + 2, y1 + 2, x2 - 2, y2 - 2, face, target);            // right band
}

void gfx_draw_line(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target) {
  // Only the points on the surface are walked: a page's line may run tens of thousands
  // of pixels off it.
  int width = 0, height = 0;
  screen_surface_size(target, &width, &height);
  if (width <= 0 || height <= 0) return;
  PointBatch points(target);
  bresenham_on_screen(
      x1, y1, x2, y2, line_length(x1, y1, x2, y2), [&](int, int x, int y) { points.add(x, y, colour); }, width - 1,
      height - 1);
}

void gfx_replace_colour(int x, int y, int width, int height, uint16_t old_colour, uint16_t new_colour,
                        DrawTarget target) {
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (screen_get_pixel(i, j, target) == old_colour) screen_put_pixel(i, j, new_colour, target);
}

void gfx_draw_line_over(int x1, int y1, int x2, int y2, int mode, DrawTarget target, const uint16_t* background) {
  if (mode < 0 && !background) return;
  // Without a back buffer every point would be dropped: the walk is not made.
  if (target == DRAW_BACK && !screen_has_back_buffer()) return;
  // A line wholly off one side of the screen has no point to draw.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) > 639 || std::max(y1, y2) < 0 || std::min(y1, y2) > 479) return;
  const int n = std::clamp(gfx_line_quality, 1, 5);
  // The brightened or darkened background: each channel scaled on its own, so one
  // table of the 32 channel values serves the whole line.
  uint8_t scaled[32] = {};
  if (mode < -1) {
    const float factor = mode == -2 ? 1.2f : 0.8f;
    for (int v = 0; v < 32; ++v) scaled[v] = uint8_t(pixel_scale_555(uint16_t(v), factor) & 31);
  }
  PointBatch points(target);
  // Every n-th point is drawn (i + 1 a multiple of n). The steps come in rising order, so
  // the next one to draw is carried along rather than divided out at every step.
  int next = n - 1;
  bresenham_on_screen(x1, y1, x2, y2, line_length(x1, y1, x2, y2) + 1, [&](int i, int x, int y) {
    if (i < next) return;
    if (i > next) {
      next = i + (n - 1 - i % n);
      if (i != next) return;
    }
    next += n;
    uint16_t colour = uint16_t(mode);
    if (mode < 0) {
      const uint16_t bg = background[y * 640 + x];
      colour = mode == -1 ? bg : uint16_t(scaled[bg >> 10 & 31] << 10 | scaled[bg >> 5 & 31] << 5 | scaled[bg & 31]);
    }
    points.add(x, y, colour);
  });
}

int gfx_draw_line_restore(int x1, int y1, int x2, int y2, int colour, DrawTarget target,
                          const uint16_t* background, int convert) {
  int count = line_length(x1, y1, x2, y2) + 1;
  bresenham_on_screen(x1, y1, x2, y2, count, [&](int, int x, int y) {
    uint16_t c = uint16_t(colour);
    if (colour & 0x8000) {
      if (!background) return;
      c = background[y * 640 + x];
      if (convert) c = pixel_to_555(c);
    }
    screen_put_pixel(x, y, c, target);
  });
  return count;
}

void gfx_draw_ellipse(float cx, float cy, float rx, float ry, uint16_t colour, DrawTarget target) {
  for (float a = 0.0f; a <= 6.3854f; a += 0.1f) {
    float fx = cx + std::cos(a) * rx + 0.5f, fy = cy + std::sin(a) * ry + 0.5f;
    if (!(std::fabs(fx) < 1e9f) || !(std::fabs(fy) < 1e9f)) continue;
    screen_put_pixel(int(fx), int(fy), colour, target);  // truncated toward zero
  }
}

void gfx_direction_maxnorm(float* out_x, float* out_y, float x1, float y1, float x2, float y2) {
  float dx = x1 - x2, dy = y1 - y2;
  float m = std::max(std::fabs(dx), std::fabs(dy));
  if (m == 0.0f) m = 1.0f;
  *out_x = dx / m;
  *out_y = dy / m;
}

void gfx_direction_unit(float* out_x, float* out_y, float x1, float y1, float x2, float y2) {
  float dx = x1 - x2, dy = y1 - y2;
  float s = std::fabs(dx) + std::fabs(dy);
  if (s == 0.0f) {
    *out_x = *out_y = 0.0f;
    return;
  }
  *out_x = dx / s;
  *out_y = dy / s;
}

void gfx_draw_arrow_up(int x, int y, uint16_t colour, DrawTarget target) {
  screen_put_pixel(x + 3, y, colour, target);
  screen_hline(x + 2, y + 1, x + 3, colour, target);
  screen_hline(x + 1, y + 2, x + 4, colour, target);
  screen_hline(x, y + 3, x + 5, colour, target);
  for (int r = y + 4; r <= y + 7; ++r) screen_hline(x + 2, r, x + 3, colour, target);
}

void gfx_draw_arrow_down(int x, int y, uint16_t colour, DrawTarget target) {
  for (int r = y; r <= y + 3; ++r) screen_hline(x + 3, r, x + 4, colour, target);
  screen_hline(x + 1, y + 4, x + 6, colour, target);
  screen_hline(x + 2, y + 5, x + 5, colour, target);
  screen_hline(x + 3, y + 6, x + 4, colour, target);
  screen_put_pixel(x + 4, y + 7, colour, target);
}

void gfx_draw_arrow_right(int x, int y, uint16_t colour, DrawTarget target) {
  for (int r = y + 2; r <= y + 4; ++r) screen_hline(x, r, x + 4, colour, target);
  column(x + 6, y, y + 6, colour, target);
  column(x + 7, y + 1, y + 5, colour, target);
  column(x + 8, y + 2, y + 4, colour, target);
  screen_put_pixel(x + 9, y + 3, colour, target);
}

void gfx_draw_arrow_left(int x, int y, uint16_t colour, DrawTarget target) {
  for (int r = y + 2; r <= y + 4; ++r) screen_hline(x + 4, r, x + 8, colour, target);
  column(x + 3, y, y + 6, colour, target);
  column(x + 2, y + 1, y + 5, colour, target);
  column(x + 1, y + 2, y + 4, colour, target);
  screen_put_pixel(x, y + 3, colour, target);
}

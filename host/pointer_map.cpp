#include "host/pointer_map.h"

#include <algorithm>

namespace host {

PictureFit fit_picture(int src_w, int src_h, int win_w, int win_h) {
  PictureFit f;
  if (src_w <= 0 || src_h <= 0 || win_w <= 0 || win_h <= 0) return f;
  if (int64_t(win_w) * src_h > int64_t(win_h) * src_w) {
    f.h = win_h;
    f.w = int(int64_t(src_w) * win_h / src_h);
  } else {
    f.w = win_w;
    f.h = int(int64_t(src_h) * win_w / src_w);
  }
  f.x = (win_w - f.w) / 2;
  f.y = (win_h - f.h) / 2;
  return f;
}

namespace {

// Window offset d into a picture side of `picture` pixels showing `frame` pixels.
int to_frame(int d, int frame, int picture) {
  if (picture <= 0 || frame <= 0) return 0;
  d = std::clamp(d, 0, picture - 1);
  return int(int64_t(d) * frame / picture);
}

// The first window offset that shows frame pixel g or one past it.
int64_t first_showing(int64_t g, int frame, int picture) { return (g * picture + frame - 1) / frame; }

// The middle window offset of those that show frame pixel g (the nearest one when the
// picture is smaller than the frame and none does).
int to_window(int g, int frame, int picture) {
  if (picture <= 0 || frame <= 0) return 0;
  g = std::clamp(g, 0, frame - 1);
  int64_t first = first_showing(g, frame, picture), last = first_showing(g + 1, frame, picture) - 1;
  return int(std::min<int64_t>(last >= first ? (first + last) / 2 : first, picture - 1));
}

}  // namespace

GamePoint window_to_game(const PictureFit& fit, int src_w, int src_h, int wx, int wy) {
  return {to_frame(wx - fit.x, src_w, fit.w), to_frame(wy - fit.y, src_h, fit.h)};
}

GamePoint game_to_window(const PictureFit& fit, int src_w, int src_h, int gx, int gy) {
  return {fit.x + to_window(gx, src_w, fit.w), fit.y + to_window(gy, src_h, fit.h)};
}

bool on_picture(const PictureFit& fit, int wx, int wy) {
  return wx >= fit.x && wx < fit.x + fit.w && wy >= fit.y && wy < fit.y + fit.h;
}

int MotionAxis::take(int d, int frame, int picture) {
  if (picture <= 0 || frame <= 0) return 0;
  int64_t total = carried_ + int64_t(d) * frame;
  // Floor division, so that motion back and forth carries the same fraction both ways.
  int64_t whole = total >= 0 ? total / picture : -((-total + picture - 1) / picture);
  carried_ = total - whole * picture;
  return int(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
}

}  // namespace host

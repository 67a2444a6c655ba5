/*
 * Draws pictures and vertical lines so that only pixels inside at least one clip box reach the
 * target. The centred drawer works out a top-left corner and calls the plain one, which tests each
 * pixel against the boxes.
 */
#include "frontend/clipped_picture.h"

#include <algorithm>

#include "lib/image.h"

namespace {

bool inside(std::initializer_list<ClipBox> clips, int x, int y) {
  return std::any_of(clips.begin(), clips.end(), [&](const ClipBox& b) { return b.holds(x, y); });
}

}  // namespace

bool draw_picture_clipped(const char* path, int x, int y, int stretch, std::initializer_list<ClipBox> clips,
                          DrawTarget target) {
  const ImageRecord* rec = img_load(path);
  if (!rec) return false;
  const int w = rec->width, h = rec->height;
  // A missing, empty or short pixel buffer draws nothing and returns false before any indexing.
  if (w <= 0 || h <= 0 || rec->pixels.size() < size_t(w) * size_t(h)) return false;
  stretch = std::max(stretch, 1);
  // Only the picture's part over the boxes is looked at.
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  for (const ClipBox& b : clips) {
    left = std::min(left, b.x1);
    top = std::min(top, b.y1);
    right = std::max(right, b.x2);
    bottom = std::max(bottom, b.y2);
  }
  // With no boxes the bounds stay inverted, so nothing is drawn, yet true is returned.
  const int k0 = std::max(0, left - x), k1 = std::min(w - 1, right - x);
  // The extra row allows for truncation: top=100, y=10, stretch=4 gives 90/4=22, then 21; rows
  // outside the boxes fail the pixel test.
  const int j0 = std::max(0, (top - y) / stretch - 1), j1 = std::min(h - 1, (bottom - y) / stretch);
  for (int j = j0; j <= j1; ++j)
    for (int k = k0; k <= k1; ++k) {
      const uint16_t p = rec->pixels[size_t(j) * size_t(w) + size_t(k)];
      if (p == rec->transparent) continue;
      for (int s = 0; s < stretch; ++s) {
        const int px = x + k, py = y + j * stretch + s;
        if (inside(clips, px, py)) screen_put_pixel(px, py, p, target);
      }
    }
  return true;
}

bool draw_picture_centred_clipped(const char* path, int cx, int cy, int stretch, std::initializer_list<ClipBox> clips,
                                  DrawTarget target) {
  const ImageRecord* rec = img_load(path);
  if (!rec) return false;
  // A 40x10 picture with stretch 3, centred at (100,50), starts at (80,35).
  return draw_picture_clipped(path, cx - rec->width / 2, cy - rec->height * std::max(stretch, 1) / 2, stretch, clips,
                              target);
}

void draw_vline_clipped(int x, int y0, int y1, uint16_t colour, std::initializer_list<ClipBox> clips,
                        DrawTarget target) {
  // The ends may come in either order; both are drawn.
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    if (inside(clips, x, y)) screen_put_pixel(x, y, colour, target);
}

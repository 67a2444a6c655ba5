// The screen layer of lib/screen.h on the Windows display's surfaces: DRAW_SCREEN is
// the primary surface, DRAW_BACK the work surface, any other target a locked
// surface's description. Everything clips to 640 by 480; a vertical line stops at
// y1 - 1 and a block copies rows y0 to y1 - 1, as on this display.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "lib/pixel_fill.h"
#include "lib/screen.h"
#include "win/display.h"
#include "win/pixel_table.h"

using win::kScreenHeight;
using win::kScreenWidth;
using win::screen_state;

namespace {

// Where a target's pixels are: its first pixel and its row length in pixels; null
// pixels when the surface is not there (released, or a failed lock).
struct Target {
  // Null when the target could not be resolved; every drawing call checks this before writing.
  uint16_t* pixels = nullptr;
  // Row length in pixels, the pitch in bytes halved: a pitch of 1280 gives 640.
  size_t stride = 0;
  // Set when these pixels are the primary surface's, so writes to them are reported through
  // primary_written.
  bool primary = false;
  // Does not check bounds: callers clip x and y first.
  uint16_t* at(int x, int y) const { return pixels + size_t(y) * stride + size_t(x); }
};

Target target_of(DrawTarget t) {
  win::Surface* s = nullptr;
  if (t == DRAW_SCREEN) s = screen_state.primary_surface.get();
  else if (t == DRAW_BACK) s = screen_state.work_surface.get();
  // A live primary or work surface; only DRAW_SCREEN is marked primary.
  if (s) return {s->memory.data(), size_t(s->pitch / 2), t == DRAW_SCREEN};
  // A released primary or work surface has no pixels, so drawing to it does nothing.
  if (t == DRAW_SCREEN || t == DRAW_BACK) return {};
  // Any other value is read as the address of a locked surface's description.
  const auto* desc = reinterpret_cast<const win::SurfaceDesc*>(t);
  // A description without pixels, or with rows shorter than 640 pixels, is refused.
  if (!desc->pixels || desc->pitch < kScreenWidth * 2) return {};
  // A locked description over the primary's memory counts as the primary, so writes through it are
  // reported too.
  const bool primary = screen_state.primary_surface && desc->pixels == screen_state.primary_surface->memory.data();
  return {desc->pixels, size_t(desc->pitch / 2), primary};
}

bool on_screen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

// Only writes to the primary are reported; work-surface writes are not.
void written(const Target& t) {
  if (t.primary) win::primary_written();
}

// Copies between the primary and the work surface, rows y0 through y1, whole rows.
void copy_rows(win::Surface* src, win::Surface* dst, int y0, int y1) {
  if (!src || !dst) return;
  for (int y = y0; y <= y1; ++y) std::memcpy(dst->row(y), src->row(y), size_t(kScreenWidth) * 2);
}

}  // namespace

int screen_width() { return screen_state.primary_surface ? kScreenWidth : 0; }
int screen_height() { return screen_state.primary_surface ? kScreenHeight : 0; }

uint16_t pixel_from_555(uint16_t colour) { return win::pixel_of_555(colour); }
uint16_t pixel_to_555(uint16_t pixel) { return win::colour_of_pixel(pixel); }

uint16_t screen_put_pixel(int x, int y, uint16_t colour, DrawTarget target) {
  Target t = target_of(target);
  // An off-screen position or a target without pixels writes nothing and gives 0 as the old
  // colour.
  if (!t.pixels || !on_screen(x, y)) return 0;
  uint16_t* p = t.at(x, y);
  uint16_t old = *p;
  *p = win::pixel_of_555(colour);
  written(t);
  // The replaced pixel goes back as 5:5:5, converted through the format of the table.
  return win::colour_of_pixel(old);
}

namespace {

// Writes each pixel on the screen's area, its 5:5:5 colour given by colour_of(pixel).
template <typename Colour>
void put_pixels(const ScreenPixel* pixels, size_t n, DrawTarget target, Colour colour_of) {
  Target t = target_of(target);
  if (!t.pixels || n == 0) return;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const ScreenPixel& p = pixels[i];
    if (!on_screen(p.x, p.y)) continue;
    *t.at(p.x, p.y) = win::pixel_of_555(colour_of(p));
    any = true;
  }
  // Nothing is reported when no pixel landed on the screen.
  if (any) written(t);
}

}  // namespace

void screen_put_pixels(const ScreenPixel* pixels, size_t n, DrawTarget target) {
  put_pixels(pixels, n, target, [](const ScreenPixel& p) { return p.colour; });
}

void screen_put_pixels_from(const ScreenPixel* pixels, size_t n, const uint16_t* background, DrawTarget target) {
  // The background is a 640-wide 5:5:5 picture indexed by each pixel's own position; put_pixels
  // calls this only after the on-screen check.
  put_pixels(pixels, n, target,
             [&](const ScreenPixel& p) { return background[size_t(p.y) * kScreenWidth + size_t(p.x)]; });
}

uint16_t screen_get_pixel(int x, int y, DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels || !on_screen(x, y)) return 0;
  return win::colour_of_pixel(*t.at(x, y));
}

void screen_surface_size(DrawTarget target, int* width, int* height) {
  // The size is 640 by 480 whenever the target resolves, 0 by 0 otherwise.
  const bool drawn = target_of(target).pixels != nullptr;
  *width = drawn ? kScreenWidth : 0;
  *height = drawn ? kScreenHeight : 0;
}

void screen_exchange_raw_row(int x, int y, int n, const uint16_t* shape, const uint16_t* put, uint16_t* held,
                             DrawTarget target) {
  Target t = target_of(target);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    // A zero in shape leaves both the surface and held[i] untouched.
    if (!shape[i]) continue;
    // Shaped pixels off the surface, or on a target without pixels, are recorded as 0 in held.
    if (!t.pixels || !on_screen(x + i, y)) {
      held[i] = 0;
      continue;
    }
    uint16_t* p = t.at(x + i, y);
    // Raw display pixels are swapped both ways without conversion through the table.
    held[i] = *p;
    *p = put[i];
    any = true;
  }
  if (any) written(t);
}

void screen_hline(int x0, int y, int x1, uint16_t colour, DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels || y < 0 || y >= kScreenHeight) return;
  int first = std::max(x0, 0), last = std::min(x1 + 1, kScreenWidth - 1);
  if (last < first) return;
  pixel_fill(t.at(first, y), size_t(last - first + 1), win::pixel_of_555(colour));
  written(t);
}

void screen_fill_rect(int x0, int y0, int x1, int y1, uint16_t colour, DrawTarget target) {
  Target t = target_of(target);
  // Rows are clipped to 0..479 before the target is checked.
  y0 = std::max(y0, 0);
  y1 = std::min(y1, kScreenHeight - 1);
  if (!t.pixels || y1 < y0) return;
  int first = std::max(x0, 0), last = std::min(x1 + 1, kScreenWidth - 1);
  if (last < first) return;
  const uint16_t px = win::pixel_of_555(colour);
  // Each row is filled on its own because rows lie stride pixels apart, and the stride exceeds 640
  // when the pitch is above 1280.
  for (int y = y0; y <= y1; ++y) pixel_fill(t.at(first, y), size_t(last - first + 1), px);
  written(t);
}

void screen_put_runs(int x, int y, const ScreenRun* runs, size_t count, uint16_t colour, DrawTarget target) {
  const Target t = target_of(target);
  // pixel_paint_runs clips the runs itself, and only a true result reports the write.
  if (t.pixels && runs &&
      pixel_paint_runs(t.pixels, t.stride, kScreenWidth, kScreenHeight, x, y, runs, count, win::pixel_of_555(colour)))
    written(t);
}

void screen_vline(int x, int y0, int y1, uint16_t colour, DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels || x < 0 || x >= kScreenWidth) return;
  // The end is exclusive: y0 10 and y1 13 paint rows 10 to 12.
  int first = std::max(y0, 0), last = std::min(y1 - 1, kScreenHeight - 1);
  if (last < first) return;
  const uint16_t px = win::pixel_of_555(colour);
  for (int y = first; y <= last; ++y) *t.at(x, y) = px;
  written(t);
}

void screen_put_block(int x0, int y0, int x1, int y1, int stride, const uint16_t* pixels, DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels || !pixels) return;
  int cx0 = std::max(x0, 0), cx1 = std::min(x1, kScreenWidth - 1);
  // Columns run x0 to x1 inclusive and rows y0 to y1 - 1.
  int cy0 = std::max(y0, 0), cy1 = std::min(y1 - 1, kScreenHeight - 1);
  if (cx1 < cx0 || cy1 < cy0) return;
  for (int y = cy0; y <= cy1; ++y) {
    // Source offsets count from the unclipped corner, so clipping skips the source's leading rows
    // and columns: x0 of -3 starts at source column 3.
    const uint16_t* src = pixels + ptrdiff_t(y - y0) * stride + (cx0 - x0);
    uint16_t* dst = t.at(cx0, y);
    for (int x = cx0; x <= cx1; ++x) *dst++ = win::pixel_of_555(*src++);
  }
  written(t);
}

void screen_put_row(int x, int y, int n, const uint16_t* pixels, bool skip, uint16_t key, DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels || !pixels || n <= 0 || y < 0 || y >= kScreenHeight) return;
  // Half-open index range of the part of the row on screen: x -5 and n 20 give first 5 and last
  // 20, written to screen x 0 to 14.
  int first = std::max(0, -x), last = std::min(n, kScreenWidth - x);  // [first, last)
  if (first >= last) return;
  uint16_t* dst = t.at(x + first, y);
  for (int i = first; i < last; ++i, ++dst) {
    uint16_t p = pixels[i];
    // With skip set, source pixels equal to key are compared in 5:5:5 before conversion and left
    // unwritten.
    if (skip && p == key) continue;
    *dst = win::pixel_of_555(p);
  }
  written(t);
}

ScreenBlock* screen_save_rect(int x0, int y0, int x1, int y1, DrawTarget target) {
  x1 = std::min(x1, kScreenWidth - 1);
  y1 = std::min(y1, kScreenHeight - 1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  // The corners are clipped to the screen before allocating, so the block records the clipped
  // corner and size.
  ScreenBlock* block = screen_block_new(x0, y0, x1, y1);
  if (!block) return nullptr;
  Target t = target_of(target);
  uint16_t* dst = block->pixels.data();
  for (int y = y0; y <= y1; ++y, dst += block->width) {
    // With no target pixels the block is still returned, with its contents as screen_block_new
    // left them.
    if (t.pixels) std::memcpy(dst, t.at(x0, y), size_t(block->width) * 2);
  }
  return block;
}

void screen_restore_rect(int x, int y, ScreenBlock* block, int flags, DrawTarget target) {
  if (!block) return;
  // Puts the block back at the corner it was saved from, ignoring x and y.
  if (flags & RESTORE_AT_SAVED) {
    x = block->x;
    y = block->y;
  }
  Target t = target_of(target);
  // Columns and rows that would reach x >= 640 or y >= 480 are left out, and so are
  // those left of or above the surface; every row is read from its own start.
  int cx0 = std::max(x, 0), cx1 = std::min(x + block->width - 1, kScreenWidth - 1);
  if (t.pixels && cx0 <= cx1) {
    for (int r = 0; r < block->height; ++r) {
      int ty = y + r;
      if (ty < 0 || ty >= kScreenHeight) continue;
      // Each row's source skips the block's columns left of the screen: x of -4 starts at block
      // column 4.
      const uint16_t* src = block->pixels.data() + size_t(r) * block->width + (cx0 - x);
      // The block holds raw display pixels, as the save copied them, so they go back without
      // conversion.
      std::memcpy(t.at(cx0, ty), src, size_t(cx1 - cx0 + 1) * 2);
    }
    written(t);
  }
  // The block is freed even when the target had no pixels to restore into.
  if (flags & RESTORE_FREE) screen_free_block(block);
}

// The work surface is the back buffer: it lives from the display's set-up to its release.
int screen_alloc_back_buffer() { return screen_state.work_surface ? 1 : 0; }
// There is nothing to free: the work surface belongs to the display.
void screen_free_back_buffer() {}
bool screen_has_back_buffer() { return screen_state.work_surface != nullptr; }
const uint16_t* screen_back_buffer() {
  return screen_state.work_surface ? screen_state.work_surface->memory.data() : nullptr;
}

void screen_present() { screen_present_rows(0, kScreenHeight); }

void screen_present_rows(int y0, int y1) {
  if (y1 <= y0) return;  // tested before the limits
  y0 = std::max(y0, 0);
  // Rows are clipped to 0..479 and presented as an inclusive range at full width, so
  // screen_present() covers rows 0 to 479.
  y1 = std::min(y1, kScreenHeight - 1);
  win::screen_present_rect(0, y0, kScreenWidth - 1, y1);
}

void screen_grab_to_back_buffer() {
  if (!screen_state.primary_surface || !screen_state.work_surface) return;
  // Copies the whole primary into the work surface; only the primary is read, so no write is
  // reported.
  copy_rows(screen_state.primary_surface.get(), screen_state.work_surface.get(), 0, kScreenHeight - 1);
}

void screen_clear(DrawTarget target) {
  Target t = target_of(target);
  if (!t.pixels) return;
  // Fills each row with raw pixel 0, not converted through the table.
  for (int y = 0; y < kScreenHeight; ++y) pixel_fill(t.at(0, y), kScreenWidth, 0);
  written(t);
}

void screen_replace_pixel(int x, int y, uint16_t colour, uint16_t raw, DrawTarget target) {
  Target t = target_of(target);
  // Writes only where the current raw pixel still equals raw.
  if (!t.pixels || !on_screen(x, y) || *t.at(x, y) != raw) return;
  *t.at(x, y) = win::pixel_of_555(colour);
  written(t);
}

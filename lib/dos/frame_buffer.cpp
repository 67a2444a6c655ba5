// The screen layer on the VBE display: the visible screen is the linear frame buffer
// or, on a banked display, video memory reached through the 64 KB window; the back
// buffer is one heap block of the mode's size and always follows the linear rules.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "host/files.h"
#include "host/zeroed_pages.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/pixel_fill.h"
#include "lib/screen.h"

namespace {

// The back buffer's pixels: memory the run touches whole, since every present copies it.
struct BackPixels {
  std::optional<host::ZeroedPages> pages;
  uint16_t* get() const { return pages ? reinterpret_cast<uint16_t*>(pages->data()) : nullptr; }
  explicit operator bool() const { return pages.has_value(); }
  void reset() { pages.reset(); }
};

struct BackBuffer {
  BackPixels pixels;
  int width = 0, height = 0;
};
BackBuffer back;

// A surface that can be addressed as one array: the back buffer, or a linear screen.
struct Linear {
  uint16_t* pixels = nullptr;
  int width = 0, height = 0;
};

bool banked_screen(DrawTarget t) { return t == DRAW_SCREEN && screen_state.linear == nullptr && screen_state.width; }

Linear linear_surface(DrawTarget t) {
  if (t != DRAW_SCREEN) return {back.pixels.get(), back.pixels ? back.width : 0, back.pixels ? back.height : 0};
  if (!screen_state.linear) return {};
  return {screen_state.linear, screen_state.width, screen_state.height};
}

// Surface size for clipping (a banked screen has no array, but a size).
void surface_size(DrawTarget t, int& w, int& h) {
  if (banked_screen(t)) {
    w = screen_state.width;
    h = screen_state.height;
    return;
  }
  Linear s = linear_surface(t);
  w = s.pixels ? s.width : 0;
  h = s.pixels ? s.height : 0;
}

void touched(DrawTarget t) {
  if (t == DRAW_SCREEN) dos::vbe_adapter_memory_written();
}

// The banked path: the pixel's byte offset picks a 64 KB bank; the window is moved
// (in granularity units) only when it is somewhere else.
uint16_t* banked_pixel(int x, int y) {
  uint32_t offset = (uint32_t(y) * screen_state.width + uint32_t(x)) * 2u;
  uint32_t bank = offset >> 16;
  vbe_set_window(int(bank * 64u / screen_state.granularity_kb));
  return reinterpret_cast<uint16_t*>(dos::dpmi_real_ptr(screen_state.bank_window + (offset & 0xFFFFu)));
}

uint16_t* raw_pixel(int x, int y, DrawTarget t) {
  if (t != DRAW_SCREEN) {
    // The back buffer, where most single pixels go (lines, rods, floats): straight to it.
    if (!back.pixels || x < 0 || y < 0 || x >= back.width || y >= back.height) return nullptr;
    return back.pixels.get() + size_t(y) * back.width + x;
  }
  int w, h;
  surface_size(t, w, h);
  if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
  if (banked_screen(t)) return banked_pixel(x, y);
  Linear s = linear_surface(t);
  return s.pixels + size_t(y) * s.width + x;
}

// Copies bytes to video memory at a byte offset through the window, piece by piece.
// Piece i of the window granularity's size goes to window position i.
void banked_copy_piece(uint32_t piece, const uint8_t* src, uint32_t bytes) {
  vbe_set_window(int(piece));
  uint8_t* dst = dos::dpmi_real_ptr(screen_state.bank_window);
  if (dst) std::memcpy(dst, src, bytes);
}

void present_banked_pieces(uint32_t first_byte, uint32_t last_byte) {
  uint32_t piece_bytes = uint32_t(screen_state.granularity_kb) * 1024u;
  uint32_t total = uint32_t(std::min(back.width * back.height, screen_state.width * screen_state.height)) * 2u;
  if (total == 0) return;
  last_byte = std::min(last_byte, total - 1);
  const uint8_t* src = reinterpret_cast<const uint8_t*>(back.pixels.get());
  for (uint32_t i = first_byte / piece_bytes; i <= last_byte / piece_bytes; ++i) {
    uint32_t start = i * piece_bytes;
    banked_copy_piece(i, src + start, std::min(piece_bytes, total - start));
  }
  touched(DRAW_SCREEN);
}

}  // namespace

uint16_t screen_put_pixel(int x, int y, uint16_t colour, DrawTarget target) {
  uint16_t* p = raw_pixel(x, y, target);
  if (!p) return 0;
  uint16_t old = *p;
  *p = pixel_from_555(colour);
  touched(target);
  return pixel_to_555(old);
}

namespace {

// Writes each pixel on the surface, its 5:5:5 colour given by colour_of(pixel).
template <typename Colour>
void put_pixels(const ScreenPixel* pixels, size_t n, DrawTarget target, Colour colour_of) {
  if (n == 0) return;
  if (banked_screen(target)) {
    for (size_t i = 0; i < n; ++i) screen_put_pixel(pixels[i].x, pixels[i].y, colour_of(pixels[i]), target);
    return;
  }
  const Linear s = linear_surface(target);
  if (!s.pixels) return;
  const bool convert = screen_state.format != COLOUR_555;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const ScreenPixel& p = pixels[i];
    if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height) continue;
    const uint16_t colour = colour_of(p);
    s.pixels[size_t(p.y) * size_t(s.width) + size_t(p.x)] = convert ? pixel_from_555(colour) : colour;
    any = true;
  }
  if (any) touched(target);
}

}  // namespace

void screen_put_pixels(const ScreenPixel* pixels, size_t n, DrawTarget target) {
  put_pixels(pixels, n, target, [](const ScreenPixel& p) { return p.colour; });
}

void screen_put_pixels_from(const ScreenPixel* pixels, size_t n, const uint16_t* background, DrawTarget target) {
  put_pixels(pixels, n, target, [&](const ScreenPixel& p) { return background[size_t(p.y) * 640 + size_t(p.x)]; });
}

uint16_t screen_get_pixel(int x, int y, DrawTarget target) {
  uint16_t* p = raw_pixel(x, y, target);
  return p ? pixel_to_555(*p) : 0;
}

void screen_surface_size(DrawTarget target, int* width, int* height) { surface_size(target, *width, *height); }

void screen_hline(int x0, int y, int x1, uint16_t colour, DrawTarget target) {
  int w, h;
  surface_size(target, w, h);
  int end = x1 + 1;
  if (y < 0 || y >= h || end < x0) return;
  x0 = std::max(x0, 0);
  end = std::min(end, w - 1);
  if (end < x0) return;
  uint16_t px = pixel_from_555(colour);
  if (banked_screen(target)) {
    for (int x = x0; x <= end; ++x) *banked_pixel(x, y) = px;
  } else {
    Linear s = linear_surface(target);
    pixel_fill(s.pixels + size_t(y) * s.width + x0, size_t(end - x0 + 1), px);
  }
  touched(target);
}

void screen_fill_rect(int x0, int y0, int x1, int y1, uint16_t colour, DrawTarget target) {
  int w, h;
  surface_size(target, w, h);
  y0 = std::max(y0, 0);
  y1 = std::min(y1, h - 1);
  if (y1 < y0) return;
  if (banked_screen(target)) {
    for (int y = y0; y <= y1; ++y) screen_hline(x0, y, x1, colour, target);
    return;
  }
  // The columns as screen_hline cuts them.
  int end = x1 + 1;
  if (end < x0) return;
  x0 = std::max(x0, 0);
  end = std::min(end, w - 1);
  if (end < x0) return;
  const Linear s = linear_surface(target);
  const uint16_t px = pixel_from_555(colour);
  for (int y = y0; y <= y1; ++y) pixel_fill(s.pixels + size_t(y) * s.width + x0, size_t(end - x0 + 1), px);
  touched(target);
}

void screen_put_runs(int x, int y, const ScreenRun* runs, size_t count, uint16_t colour, DrawTarget target) {
  if (!runs) return;
  if (banked_screen(target)) {
    for (const ScreenRun* r = runs; r != runs + count; ++r) {
      const int px = x + r->column;
      if (r->length == 1) screen_put_pixel(px, y + r->row, colour, target);
      else screen_hline(px, y + r->row, px + r->length - 2, colour, target);
    }
    return;
  }
  const Linear s = linear_surface(target);
  if (s.pixels && pixel_paint_runs(s.pixels, size_t(s.width), s.width, s.height, x, y, runs, count, pixel_from_555(colour)))
    touched(target);
}

void screen_vline(int x, int y0, int y1, uint16_t colour, DrawTarget target) {
  int w, h;
  surface_size(target, w, h);
  bool banked = banked_screen(target);
  int end = banked ? y1 - 1 : y1;
  if (x < 0 || x >= w) return;
  y0 = std::max(y0, 0);
  end = std::min(end, h - 1);
  if (end < y0) return;
  uint16_t px = pixel_from_555(colour);
  if (banked) {
    for (int y = y0; y <= end; ++y) *banked_pixel(x, y) = px;
  } else {
    Linear s = linear_surface(target);
    for (int y = y0; y <= end; ++y) s.pixels[size_t(y) * s.width + x] = px;
  }
  touched(target);
}

void screen_put_block(int x0, int y0, int x1, int y1, int stride, const uint16_t* pixels, DrawTarget target) {
  if (!pixels) return;
  int w, h;
  surface_size(target, w, h);
  bool banked = banked_screen(target);
  int last_col = banked ? x1 - 1 : x1;
  int cx0 = std::max(x0, 0), cx1 = std::min(last_col, w - 1);
  int cy0 = std::max(y0, 0), cy1 = std::min(y1 - 1, h - 1);
  if (cx1 < cx0 || cy1 < cy0) return;
  for (int y = cy0; y <= cy1; ++y) {
    const uint16_t* src = pixels + size_t(y - y0) * stride + (cx0 - x0);
    if (screen_state.sixteen_bit) {
      for (int x = cx0; x <= cx1; ++x) screen_put_pixel(x, y, *src++, target);
    } else if (banked) {
      for (int x = cx0; x <= cx1; ++x) *banked_pixel(x, y) = *src++;
    } else {
      Linear s = linear_surface(target);
      std::memcpy(s.pixels + size_t(y) * s.width + cx0, src, size_t(cx1 - cx0 + 1) * 2);
    }
  }
  touched(target);
}

void screen_put_row(int x, int y, int n, const uint16_t* pixels, bool skip, uint16_t key, DrawTarget target) {
  if (!pixels || n <= 0) return;
  if (banked_screen(target)) {
    for (int i = 0; i < n; ++i)
      if (!skip || pixels[i] != key) screen_put_pixel(x + i, y, pixels[i], target);
    return;
  }
  Linear s = linear_surface(target);
  if (!s.pixels || y < 0 || y >= s.height) return;
  int first = std::max(0, -x), last = std::min(n, s.width - x);  // [first, last)
  if (first >= last) return;
  // Both start at the first pixel on screen: no pointer is formed before the row when x
  // is negative.
  uint16_t* dst = s.pixels + size_t(y) * s.width + (x + first);
  pixels += first;
  const int count = last - first;
  const bool convert = screen_state.format != COLOUR_555;
  touched(target);
  if (!convert && !skip) {
    std::memcpy(dst, pixels, size_t(count) * 2);
    return;
  }
  if (!convert) {
    // Four pixels at a time: most of a picture's row holds no transparent pixel, and
    // such a group is copied whole.
    constexpr uint64_t kLanes = 0x0001000100010001ull, kHigh = 0x8000800080008000ull;
    const uint64_t keys = kLanes * key;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      uint64_t four;
      std::memcpy(&four, pixels + i, sizeof four);
      const uint64_t x = four ^ keys;  // a lane is zero where the pixel is the key
      if (((x - kLanes) & ~x & kHigh) == 0) {
        std::memcpy(dst + i, &four, sizeof four);
        continue;
      }
      for (int k = i; k < i + 4; ++k)
        if (pixels[k] != key) dst[k] = pixels[k];
    }
    for (; i < count; ++i)
      if (pixels[i] != key) dst[i] = pixels[i];
    return;
  }
  for (int i = 0; i < count; ++i) {
    uint16_t p = pixels[i];
    if (skip && p == key) continue;
    dst[i] = pixel_from_555(p);
  }
}

ScreenBlock* screen_save_rect(int x0, int y0, int x1, int y1, DrawTarget target) {
  int w, h;
  surface_size(target, w, h);
  x1 = std::min(x1, w - 1);
  y1 = std::min(y1, h - 1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  ScreenBlock* block = screen_block_new(x0, y0, x1, y1);
  if (!block) return nullptr;
  uint16_t* dst = block->pixels.data();
  bool banked = banked_screen(target);
  Linear s = linear_surface(target);
  for (int y = y0; y <= y1; ++y) {
    if (banked) {
      for (int x = x0; x <= x1; ++x) *dst++ = *banked_pixel(x, y);
    } else {
      std::memcpy(dst, s.pixels + size_t(y) * s.width + x0, size_t(block->width) * 2);
      dst += block->width;
    }
  }
  return block;
}

void screen_restore_rect(int x, int y, ScreenBlock* block, int flags, DrawTarget target) {
  if (!block) return;
  if (flags & RESTORE_AT_SAVED) {
    x = block->x;
    y = block->y;
  }
  int w, h;
  surface_size(target, w, h);
  int cx0 = std::max(x, 0), cx1 = std::min(x + block->width - 1, w - 1);
  if (cx0 <= cx1) {
    bool banked = banked_screen(target);
    Linear s = linear_surface(target);
    for (int r = 0; r < block->height; ++r) {
      int ty = y + r;
      if (ty < 0 || ty >= h) continue;
      const uint16_t* src = block->pixels.data() + size_t(r) * block->width + (cx0 - x);
      if (banked) {
        for (int tx = cx0; tx <= cx1; ++tx) *banked_pixel(tx, ty) = *src++;
      } else {
        std::memcpy(s.pixels + size_t(ty) * s.width + cx0, src, size_t(cx1 - cx0 + 1) * 2);
      }
    }
    touched(target);
  }
  if (flags & RESTORE_FREE) screen_free_block(block);
}

int screen_alloc_back_buffer() {
  screen_free_back_buffer();
  int w = screen_state.width, h = screen_state.height;
  if (w <= 0 || h <= 0) return 0;
  try {
    back.pixels.pages.emplace(size_t(w) * size_t(h) * sizeof(uint16_t), host::PageUse::Whole);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  back.width = w;
  back.height = h;
  return 1;
}

void screen_free_back_buffer() {
  back.pixels.reset();
  back.width = back.height = 0;
}

bool screen_has_back_buffer() { return static_cast<bool>(back.pixels); }
const uint16_t* screen_back_buffer() { return back.pixels.get(); }

void screen_present() {
  if (!back.pixels || !screen_state.width || dos::vbe_adapter_unwatched()) return;
  if (screen_state.linear) {
    size_t n = size_t(std::min(back.width * back.height, screen_state.width * screen_state.height));
    std::memcpy(screen_state.linear, back.pixels.get(), n * 2);
    touched(DRAW_SCREEN);
  } else {
    present_banked_pieces(0, 0xFFFFFFFFu);
  }
}

void screen_present_rows(int y0, int y1) {
  if (!back.pixels || !screen_state.width || dos::vbe_adapter_unwatched()) return;
  // Rows of the screen as it is (800 by 600 in the peg editor).
  int rows = std::min(back.height, int(screen_state.height));
  y0 = std::clamp(y0, 0, std::max(rows - 1, 0));
  y1 = std::clamp(y1, 0, std::max(rows - 1, 0));
  if (y1 < y0) std::swap(y0, y1);
  if (y0 == y1) return;
  if (back.width != screen_state.width || y0 >= rows) return;
  y1 = std::min(y1, rows - 1);
  uint32_t row_bytes = uint32_t(back.width) * 2u;
  if (screen_state.linear) {
    std::memcpy(screen_state.linear + size_t(y0) * back.width, back.pixels.get() + size_t(y0) * back.width,
                size_t(y1 - y0 + 1) * row_bytes);
    touched(DRAW_SCREEN);
  } else {
    present_banked_pieces(uint32_t(y0) * row_bytes, uint32_t(y1 + 1) * row_bytes - 1);
  }
}

void screen_grab_to_back_buffer() {
  if (!back.pixels || !screen_state.linear) return;
  size_t n = size_t(std::min(back.width * back.height, screen_state.width * screen_state.height));
  std::memcpy(back.pixels.get(), screen_state.linear, n * 2);
}

void screen_clear(DrawTarget target) {
  Linear s = linear_surface(target);
  if (!s.pixels) return;
  // Video memory nothing has written to since the mode set cleared it is clear already
  // (and clearing it again would only fault its pages in).
  if (target == DRAW_SCREEN && dos::vbe_adapter_memory_clear()) return;
  pixel_fill(s.pixels, size_t(s.width) * s.height, 0);
  touched(target);
}

void screen_replace_pixel(int x, int y, uint16_t colour, uint16_t raw, DrawTarget target) {
  uint16_t* p = raw_pixel(x, y, target);
  if (!p || *p != raw) return;
  *p = pixel_from_555(colour);
  touched(target);
}

void screen_exchange_raw_row(int x, int y, int n, const uint16_t* shape, const uint16_t* put, uint16_t* held,
                             DrawTarget target) {
  // On a banked screen pixel by pixel, as the row may cross into the next bank; on a
  // linear surface the row is found and cut to the surface once.
  const bool banked = banked_screen(target);
  const Linear s = banked ? Linear{} : linear_surface(target);
  uint16_t* row = s.pixels && y >= 0 && y < s.height ? s.pixels + size_t(y) * s.width : nullptr;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    if (!shape[i]) continue;
    const int column = x + i;
    uint16_t* p = banked ? raw_pixel(column, y, target) : row && column >= 0 && column < s.width ? row + column : nullptr;
    if (!p) {
      held[i] = 0;
      continue;
    }
    held[i] = *p;
    *p = put[i];
    any = true;
  }
  if (any) touched(target);
}

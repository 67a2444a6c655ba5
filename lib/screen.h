// The screen layer every drawing call of the game stands on: pixel operations on the
// visible screen and on one off-screen back buffer of the same size, saved screen
// rectangles, and presenting the back buffer.
//
// Colours passed in and returned are 15-bit 5:5:5 words (red bits 10-14, green 5-9,
// blue 0-4). Both surfaces hold pixels in the display's own layout; writes convert
// with pixel_from_555, single-pixel reads convert back with pixel_to_555, and copies
// between the surfaces are plain memory copies.
//
// The DOS program implements it on the VBE display (lib/dos/); the Windows program on
// its own display layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The last argument of every drawing operation: 0 the visible screen, anything else
// the back buffer (the Windows display passes a locked surface here, hence its size).
using DrawTarget = std::uintptr_t;
constexpr DrawTarget DRAW_SCREEN = 0;
constexpr DrawTarget DRAW_BACK = 1;

// Memory for pixels that are all written before they are read: a vector of it grows
// without setting its new elements first (a screen-sized area saved again and again
// would otherwise be cleared each time, only to be copied over).
template <typename T>
struct UnsetPixelAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetPixelAllocator<U>;
  };
  UnsetPixelAllocator() = default;
  template <typename U>
  UnsetPixelAllocator(const UnsetPixelAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using ScreenPixels = std::vector<uint16_t, UnsetPixelAllocator<uint16_t>>;

// A saved rectangle of a surface, raw pixels in the display's layout, row by row.
struct ScreenBlock {
  int16_t x = 0, y = 0, width = 0, height = 0;
  ScreenPixels pixels;
};

// Size of the current mode (0 while no graphics mode is set).
int screen_width();
int screen_height();

uint16_t pixel_from_555(uint16_t colour);
uint16_t pixel_to_555(uint16_t pixel);
// Each 5-bit channel times factor, truncated, limited to 31.
uint16_t pixel_scale_555(uint16_t colour, float factor);

// Writes a pixel and returns the one that was there (5:5:5); off the surface it writes
// nothing and returns 0.
uint16_t screen_put_pixel(int x, int y, uint16_t colour, DrawTarget target);
// A pixel to write: where, and its 5:5:5 colour.
struct ScreenPixel {
  int16_t x, y;
  uint16_t colour;
};
// Writes each pixel in turn as screen_put_pixel would (those off the surface are
// skipped): the drawings made of many single pixels (the rod) in one call.
void screen_put_pixels(const ScreenPixel* pixels, size_t n, DrawTarget target);
// Puts back the pixels of a 640 by 480 5:5:5 background at each pixel's place (its
// colour is not used): the same drawing erased.
void screen_put_pixels_from(const ScreenPixel* pixels, size_t n, const uint16_t* background, DrawTarget target);
// The pixel as 5:5:5; 0 off the surface.
uint16_t screen_get_pixel(int x, int y, DrawTarget target);
// The size of the surface target draws on (0 by 0 when there is none): every operation
// here clips what lies beyond it.
void screen_surface_size(DrawTarget target, int* width, int* height);
// Row y from x0 through x1 + 1, clipped.
void screen_hline(int x0, int y, int x1, uint16_t colour, DrawTarget target);
// Rows y0 through y1, each as screen_hline(x0, y, x1, ...) would fill it, with the
// clipping worked out once: a box reaching far off the surface costs only its rows on it.
void screen_fill_rect(int x0, int y0, int x1, int y1, uint16_t colour, DrawTarget target);
// A run of pixels relative to an origin: `length` pixels rightwards from (column, row).
// A letter's ink is a list of them.
struct ScreenRun {
  int16_t row, column, length;
};
// Paints each run at x + column, y + row in one colour, clipped to the surface: the same
// as screen_put_pixel for a run of one pixel and screen_hline(x + column, y + row,
// x + column + length - 2, ...) for a longer one, with the clipping worked out once.
void screen_put_runs(int x, int y, const ScreenRun* runs, size_t count, uint16_t colour, DrawTarget target);
// Column x from y0 through y1 (through y1 - 1 on a banked screen), clipped.
void screen_vline(int x, int y0, int y1, uint16_t colour, DrawTarget target);
// Rows y0..y1-1, columns x0..x1 (x1 - 1 on a banked screen) from 5:5:5 pixels
// stride apart; what falls off the surface is skipped.
void screen_put_block(int x0, int y0, int x1, int y1, int stride, const uint16_t* pixels, DrawTarget target);

// One row of n 5:5:5 pixels at x, y, the same as screen_put_pixel for each (clipped one
// by one); with skip set, pixels equal to key are left out. The picture drawer's row.
void screen_put_row(int x, int y, int n, const uint16_t* pixels, bool skip, uint16_t key, DrawTarget target);

// Saves the inclusive rectangle, clamped to the surface; null when nothing is left or
// memory runs out. The caller owns the block (screen_free_block, or restore with flag 2).
ScreenBlock* screen_save_rect(int x0, int y0, int x1, int y1, DrawTarget target);
enum { RESTORE_AT_SAVED = 1, RESTORE_FREE = 2 };
void screen_restore_rect(int x, int y, ScreenBlock* block, int flags, DrawTarget target);
void screen_free_block(ScreenBlock* block);
// A block for the inclusive rectangle, its pixels not set; null when the rectangle is
// empty or memory runs out (the platforms' saving operations fill it).
ScreenBlock* screen_block_new(int x0, int y0, int x1, int y1);
// The same from a 640 by 480 array of 5:5:5 pixels (a decoded picture).
ScreenBlock* screen_save_rect_from_array(int x0, int y0, int x1, int y1, const uint16_t* pixels);
uint16_t screen_array_get_pixel(int x, int y, const uint16_t* pixels);

// The back buffer: allocated after a mode is set (1 done, 0 out of memory), freed at
// shutdown. Without one, its operations do nothing and its reads give 0.
int screen_alloc_back_buffer();
void screen_free_back_buffer();
bool screen_has_back_buffer();
const uint16_t* screen_back_buffer();

// Copies the back buffer to the screen: whole, or rows y0 through y1.
void screen_present();
void screen_present_rows(int y0, int y1);
// Copies the whole screen into the back buffer (nothing on a banked screen).
void screen_grab_to_back_buffer();

// Fills the surface with 0 (the screen only when it is linear).
void screen_clear(DrawTarget target);
// Writes colour at (x, y) only where the raw pixel there equals raw.
void screen_replace_pixel(int x, int y, uint16_t colour, uint16_t raw, DrawTarget target);
// Writes the 640 by 480 screen as raw 24-bit RGB to a game file; 1 done, 0 not.
int screen_save_raw_rgb(const char* file_name);

// Writes raw pixels, already in the display's layout, along a row from (x, y) and keeps
// the ones they replace: for each i < n whose shape[i] is not zero, the pixel becomes
// put[i] and held[i] receives the one it replaced (0 off the surface); where shape[i] is
// zero nothing is read or written. The surface is marked written once a row. The software
// pointer saves and puts back the pixels under it with this, so a 5:6:5 screen comes back
// bit for bit.
void screen_exchange_raw_row(int x, int y, int n, const uint16_t* shape, const uint16_t* put, uint16_t* held,
                             DrawTarget target);
// One such exchange: returns the raw pixel that was at (x, y), or 0 off the surface.
inline uint16_t screen_exchange_raw_pixel(int x, int y, uint16_t raw, DrawTarget target) {
  const uint16_t shape = 1;
  uint16_t held = 0;
  screen_exchange_raw_row(x, y, 1, &shape, &raw, &held, target);
  return held;
}

// The Windows program's display: a full-screen 640 by 480, 16-bit display with three
// surfaces, as DirectDraw gives it. The visible primary surface has one back surface
// attached for page flipping; a 640 by 480 off-screen work surface stands for the DOS
// back buffer. Screens lock a surface and draw into it, then present rows or a
// rectangle of the work surface on the primary surface, or build a page on the back
// surface and flip.
//
// The surfaces are memory of ours that the host shows (the primary surface); their
// pixel layout (5:6:5 or 5:5:5) and row pitch come from VADEDUR_PLATFORM. Every colour
// of the game reaches a surface through pixel_from_555 (lib/screen.h), and the pixel
// reads of lib/screen.h give it back as 5:5:5, exactly.
//
// The lib/screen.h operations take DRAW_SCREEN (0) for the primary surface, DRAW_BACK
// (1) for the work surface, and any other target as a SurfaceDesc that screen_lock
// filled; a description whose lock failed (a null pixel pointer) draws nothing and
// reads 0. Every operation clips to a fixed 640 by 480.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/screen.h"

namespace win {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One surface: 480 rows of `pitch` bytes. A lost surface (the display was taken by
// something else) must be restored before a copy reaches it.
struct Surface {
  std::vector<uint16_t> memory;
  int pitch = 0;  // bytes per row
  bool lost = false;
  uint16_t* row(int y) { return memory.data() + size_t(y) * size_t(pitch / 2); }
};

// What screen_lock fills (the surface description of a lock).
struct SurfaceDesc {
  uint32_t size = 0;        // set by screen_lock
  int32_t pitch = 0;        // bytes per row
  uint16_t* pixels = nullptr;  // the first pixel; null when the lock failed
  int32_t width = 0, height = 0;
};

// Per channel: the mask as the surface reports it, its shift and its width (5 or 6;
// 0 for a mask not in the table).
struct ChannelFormat {
  uint32_t mask = 0, shift = 0, width = 0;
};
struct PixelFormat {
  ChannelFormat red, green, blue;
};

struct ScreenState {
  bool directdraw = false;  // the display object
  std::unique_ptr<Surface> primary_surface, flip_surface, work_surface;
  SurfaceDesc* lock_records[3] = {};  // primary, flip, work: the description of a held lock
  PixelFormat format;
};
extern ScreenState screen_state;

// Sets up the display: 1 when the display, its pixel format and the three surfaces are
// up, 0 on the first failure (VADEDUR_PLATFORM display=fail).
int screen_open_fullscreen();
// A new 640 by 480 off-screen surface, or null.
std::unique_ptr<Surface> screen_create_work_surface(int width, int height);
// Reads the surface's channel masks into screen_state.format: 1, or 0 without a surface.
int pixel_read_format(const Surface* surface);
// The mask table: width 5 or 6 and the shift of a known mask; others leave both as they are.
void pixel_derive_shifts(uint32_t mask, uint32_t* width, uint32_t* shift);
// A display pixel from 5-bit red, green and blue (a 6-bit channel gets the value doubled).
uint16_t screen_make_pixel(int r, int g, int b);

// Locks the whole surface: true and the description filled and recorded, or false with
// a null pixel pointer (a lost surface cannot be locked).
bool screen_lock(SurfaceDesc* desc, Surface* surface);
// Unlocks the surface when it is locked; nothing otherwise.
void screen_unlock(Surface* surface);

// Copies the rectangle x0..x1, y0..y1 (inclusive, clipped) of the work surface to the
// primary surface.
void screen_present_rect(int x0, int y0, int x1, int y1);
// The whole primary surface onto the back surface.
void screen_copy_visible_to_back();
// The rectangle [x0, x1) x [y0, y1) of the back surface onto the work surface.
void screen_copy_back_to_work(int x0, int y0, int x1, int y1);
// The rectangle [left, right) x [top, bottom) of a surface onto the primary or the back
// surface (every caller passes the whole work surface).
void screen_blit_surface_to_primary(int left, int top, int right, int bottom, Surface* surface);
void screen_blit_surface_to_back(int left, int top, int right, int bottom, Surface* surface);
// Shows the back surface: the two surfaces of the chain exchange roles.
void screen_flip();
// Releases the surfaces and the display (a second call does nothing).
void screen_release_all();

// Marks the primary and back surfaces lost, as when another program took the display.
void screen_lose_surfaces();

// The primary surface's memory changed: the host shows it at its next refresh.
void primary_written();

}  // namespace win

// The display's set-up, pixel format, locks, copies between surfaces and page flips.
#include "win/display.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "host/host.h"
#include "win/pixel_table.h"
#include "win/platform_options.h"

namespace win {

// Holds every surface, the held locks and the pixel format; all functions here read and change
// this one instance.
ScreenState screen_state;

namespace {

struct MaskEntry {
  uint32_t mask, width, shift;
};
// Each known channel mask with its bit width and shift; pixel_derive_shifts looks masks up here,
// so a mask not listed keeps the caller's width and shift.
constexpr MaskEntry kMasks[] = {{0x001F, 5, 0},  {0x003F, 6, 0},  {0x03E0, 5, 5},  {0x07C0, 5, 6},
                                {0x07E0, 6, 5},  {0x7C00, 5, 10}, {0xF800, 5, 11}, {0xFC00, 6, 10}};

// The channel masks a surface of this display reports.
PixelFormat surface_masks() {
  PixelFormat f;
  // The layout option picks 5:6:5 or 5:5:5; blue is the low five bits either way.
  if (platform_options().layout_565) {
    f.red.mask = 0xF800, f.green.mask = 0x07E0, f.blue.mask = 0x001F;
  } else {
    f.red.mask = 0x7C00, f.green.mask = 0x03E0, f.blue.mask = 0x001F;
  }
  return f;
}

// The host shows the primary surface.
void show_primary() {
  if (!host::installed()) return;
  host::Display d;
  // Without a primary surface the display sent keeps its default fields.
  if (Surface* p = screen_state.primary_surface.get()) {
    d.mode = host::Display::Mode::Graphics;
    d.frame.width = kScreenWidth;
    d.frame.height = kScreenHeight;
    d.frame.pitch = p->pitch;
    // A six-bit green channel, as pixel_read_format derives it, is what marks 5:6:5.
    d.frame.layout = screen_state.format.green.width == 6 ? host::PixelLayout::RGB565 : host::PixelLayout::RGB555;
    d.frame.pixels = reinterpret_cast<const uint8_t*>(p->memory.data());
  }
  host::get().set_display(d);
}

// The indices match the slots of lock_records: 0 primary, 1 back, 2 work; null or any other
// surface gives -1.
int index_of(const Surface* s) {
  if (!s) return -1;
  if (s == screen_state.primary_surface.get()) return 0;
  if (s == screen_state.flip_surface.get()) return 1;
  if (s == screen_state.work_surface.get()) return 2;
  return -1;
}

// A lost surface is restored (its memory kept as it was) and the copy skipped: that
// frame is not shown.
bool restored_instead(Surface* s) {
  if (!s->lost) return false;
  s->lost = false;
  return true;
}

// Copies [x0, x1) x [y0, y1) of src to the same place of dst (both already clipped).
void copy_rect(Surface* src, Surface* dst, int x0, int y0, int x1, int y1) {
  if (!src || !dst || x1 <= x0 || y1 <= y0) return;
  // Both are computed before the test, so a copy between two lost surfaces restores both in one
  // call rather than one per call.
  const bool dst_restored = restored_instead(dst), src_restored = restored_instead(src);
  if (dst_restored || src_restored) return;
  // Two bytes per pixel: copying columns [10, 20) moves 20 bytes from each row.
  for (int y = y0; y < y1; ++y) std::memcpy(dst->row(y) + x0, src->row(y) + x0, size_t(x1 - x0) * 2);
  // Only copies onto the primary surface tell the host.
  if (dst == screen_state.primary_surface.get()) primary_written();
}

}  // namespace

void primary_written() {
  if (host::installed()) host::get().display_changed();
}

void pixel_derive_shifts(uint32_t mask, uint32_t* width, uint32_t* shift) {
  for (const MaskEntry& m : kMasks) {
    if (m.mask != mask) continue;
    *width = m.width;
    *shift = m.shift;
    return;
  }
}

int pixel_read_format(const Surface* surface) {
  if (!surface) return 0;
  PixelFormat masks = surface_masks();
  PixelFormat& f = screen_state.format;
  // Each pair binds one channel of screen_state.format to the matching channel of the reported
  // masks.
  for (auto [mine, read] : {std::pair{&f.red, masks.red}, {&f.green, masks.green}, {&f.blue, masks.blue}}) {
    mine->mask = read.mask;
    pixel_derive_shifts(mine->mask, &mine->width, &mine->shift);
  }
  // The lookup table is rebuilt from the new format, so it comes after the masks are read.
  pixel_table_build(f);
  return 1;
}

uint16_t screen_make_pixel(int r, int g, int b) {
  const PixelFormat& f = screen_state.format;
  auto channel = [](int v, const ChannelFormat& c) {
    // Keeps five bits: 33 becomes 1.
    uint32_t u = uint32_t(v) & 31;
    // In 5:6:5, r 31, g 16, b 1 gives 31<<11 + 32<<5 + 1 = 0xFC01.
    if (c.width == 6) u *= 2;
    return u << c.shift;
  };
  return uint16_t(channel(r, f.red) + channel(g, f.green) + channel(b, f.blue));
}

std::unique_ptr<Surface> screen_create_work_surface(int width, int height) {
  // Only the fixed screen size is accepted; any other size gives null.
  if (width != kScreenWidth || height != kScreenHeight) return nullptr;
  auto s = std::unique_ptr<Surface>(new (std::nothrow) Surface);
  if (!s) return nullptr;
  s->pitch = platform_options().pitch;
  try {
    // pitch / 2 pixels per row for 480 rows, zeroed: a pitch of 1280 gives 307,200 pixels; a
    // failed allocation gives null.
    s->memory.assign(size_t(s->pitch / 2) * kScreenHeight, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return s;
}

int screen_open_fullscreen() {
  if (platform_options().display_fails) return 0;
  // Starts from nothing, so a second open frees the surfaces of the first.
  screen_release_all();
  screen_state.directdraw = true;
  screen_state.primary_surface = screen_create_work_surface(kScreenWidth, kScreenHeight);
  screen_state.flip_surface = screen_create_work_surface(kScreenWidth, kScreenHeight);
  // On a failure directdraw stays true, so a later screen_release_all frees whatever was made.
  if (!screen_state.primary_surface || !screen_state.flip_surface) return 0;
  pixel_read_format(screen_state.flip_surface.get());
  screen_state.work_surface = screen_create_work_surface(kScreenWidth, kScreenHeight);
  if (!screen_state.work_surface) return 0;
  show_primary();
  return 1;
}

bool screen_lock(SurfaceDesc* desc, Surface* surface) {
  if (!desc) return false;
  // The size and a null pixel pointer are set before any check, so a failed lock still leaves a
  // description that draws nothing.
  desc->size = sizeof(SurfaceDesc);
  desc->pixels = nullptr;
  int i = index_of(surface);
  if (i < 0 || surface->lost) return false;
  desc->pitch = surface->pitch;
  desc->pixels = surface->memory.data();
  desc->width = kScreenWidth;
  desc->height = kScreenHeight;
  // This recorded description is what screen_unlock checks for.
  screen_state.lock_records[i] = desc;
  return true;
}

void screen_unlock(Surface* surface) {
  int i = index_of(surface);
  if (i < 0 || !screen_state.lock_records[i]) return;
  screen_state.lock_records[i] = nullptr;
  // Unlocking the primary surface is when its changes reach the host.
  if (i == 0) primary_written();
}

void screen_present_rect(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kScreenWidth - 1);
  y1 = std::min(y1, kScreenHeight - 1);
  // Inclusive ends become exclusive: x1 700 clips to 639 and is passed as 640.
  copy_rect(screen_state.work_surface.get(), screen_state.primary_surface.get(), x0, y0, x1 + 1, y1 + 1);
}

void screen_copy_visible_to_back() {
  copy_rect(screen_state.primary_surface.get(), screen_state.flip_surface.get(), 0, 0, kScreenWidth, kScreenHeight);
}

void screen_copy_back_to_work(int x0, int y0, int x1, int y1) {
  copy_rect(screen_state.flip_surface.get(), screen_state.work_surface.get(), std::max(x0, 0), std::max(y0, 0),
            std::min(x1, kScreenWidth), std::min(y1, kScreenHeight));
}

void screen_blit_surface_to_primary(int left, int top, int right, int bottom, Surface* surface) {
  copy_rect(surface, screen_state.primary_surface.get(), std::max(left, 0), std::max(top, 0),
            std::min(right, kScreenWidth), std::min(bottom, kScreenHeight));
}

void screen_blit_surface_to_back(int left, int top, int right, int bottom, Surface* surface) {
  Surface* back = screen_state.flip_surface.get();
  // A lost back surface is restored with the primary it hangs on.
  if (back && back->lost) {
    back->lost = false;
    if (screen_state.primary_surface) screen_state.primary_surface->lost = false;
    // No copy happens on this call; the next one goes through.
    return;
  }
  copy_rect(surface, back, std::max(left, 0), std::max(top, 0), std::min(right, kScreenWidth),
            std::min(bottom, kScreenHeight));
}

void screen_flip() {
  ScreenState& s = screen_state;
  if (!s.primary_surface || !s.flip_surface) return;
  // A lost chain is restored and the flip skipped: that page stays unshown.
  if (s.primary_surface->lost || s.flip_surface->lost) {
    s.primary_surface->lost = s.flip_surface->lost = false;
    return;
  }
  std::swap(s.primary_surface, s.flip_surface);
  // The lock records follow their surfaces, since index_of matches by pointer.
  std::swap(s.lock_records[0], s.lock_records[1]);
  show_primary();
}

void screen_release_all() {
  ScreenState& s = screen_state;
  // A second call, or one before any open, does nothing.
  if (!s.directdraw) return;
  s.primary_surface.reset();
  s.flip_surface.reset();
  s.work_surface.reset();
  for (SurfaceDesc*& r : s.lock_records) r = nullptr;
  s.directdraw = false;
  show_primary();  // the desktop's own picture again
}

void screen_lose_surfaces() {
  // The work surface is never marked lost.
  if (screen_state.primary_surface) screen_state.primary_surface->lost = true;
  if (screen_state.flip_surface) screen_state.flip_surface->lost = true;
}

}  // namespace win

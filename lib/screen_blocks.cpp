// Saved screen rectangles and the other screen operations that need nothing of the
// display but its pixel operations (lib/screen.h): the same on both platforms.
#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "host/files.h"
#include "lib/screen.h"

namespace {

// The pixels of the last few blocks let go (the largest kept), each taken again by the
// next block it has room for: an area saved under a dialog or a page and put back again
// and again then neither takes fresh memory nor clears it each time (a block's pixels
// are never set before the saving writes them). At most four screens' worth is kept.
//
// A block may be let go after the list is gone (one held by a static, freed as the
// program exits): the flag, which is never destroyed itself, says the list is gone and
// such a block is simply freed.
bool g_spares_gone = false;
struct Spares : std::vector<ScreenPixels> {
  ~Spares() { g_spares_gone = true; }
};
Spares g_spares;
constexpr size_t kMaxSpares = 4, kMaxSparePixels = size_t(640) * 480;

// The smallest spare with room for n pixels, nothing written; else empty. A spare keeps
// the room it had (a block cut short still holds it), so a small block between two
// large ones does not cost the next large one fresh memory.
ScreenPixels take_spare(size_t n) {
  if (g_spares_gone) return {};
  auto best = g_spares.end();
  for (auto it = g_spares.begin(); it != g_spares.end(); ++it)
    if (it->capacity() >= n && (best == g_spares.end() || it->capacity() < best->capacity())) best = it;
  if (best == g_spares.end()) return {};
  ScreenPixels pixels = std::move(*best);
  g_spares.erase(best);
  return pixels;
}

}  // namespace

ScreenBlock* screen_block_new(int x0, int y0, int x1, int y1) {
  if (x1 < x0 || y1 < y0) return nullptr;
  auto block = std::unique_ptr<ScreenBlock>(new (std::nothrow) ScreenBlock);
  if (!block) return nullptr;
  const size_t n = size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1);
  try {
    block->pixels = take_spare(n);
    block->pixels.resize(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  block->x = int16_t(x0);
  block->y = int16_t(y0);
  block->width = int16_t(x1 - x0 + 1);
  block->height = int16_t(y1 - y0 + 1);
  return block.release();
}

void screen_free_block(ScreenBlock* block) {
  std::unique_ptr<ScreenBlock> owned(block);
  if (!block || g_spares_gone || block->pixels.empty() || block->pixels.capacity() > kMaxSparePixels) return;
  try {
    g_spares.push_back(std::move(block->pixels));
  } catch (const std::bad_alloc&) {
    return;
  }
  if (g_spares.size() > kMaxSpares)
    g_spares.erase(std::min_element(g_spares.begin(), g_spares.end(),
                                    [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); }));
}

ScreenBlock* screen_save_rect_from_array(int x0, int y0, int x1, int y1, const uint16_t* pixels) {
  if (!pixels) return nullptr;
  x1 = std::min(x1, 639);
  y1 = std::min(y1, 479);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  ScreenBlock* block = screen_block_new(x0, y0, x1, y1);
  if (!block) return nullptr;
  uint16_t* dst = block->pixels.data();
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) *dst++ = pixel_from_555(pixels[y * 640 + x]);
  return block;
}

uint16_t screen_array_get_pixel(int x, int y, const uint16_t* pixels) {
  if (!pixels) return 0;
  x = std::clamp(x, 0, 639);
  y = std::clamp(y, 0, 479);
  return pixels[y * 640 + x];
}

int screen_save_raw_rgb(const char* file_name) {
  std::vector<uint8_t> rgb(640 * 480 * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x, out += 3) {
      uint16_t c = screen_get_pixel(x, y, DRAW_SCREEN);
      out[0] = uint8_t(((c >> 10) & 31) << 3);
      out[1] = uint8_t(((c >> 5) & 31) << 3);
      out[2] = uint8_t((c & 31) << 3);
    }
  }
  return host::write_file_atomic(file_name ? file_name : "", rgb.data(), rgb.size()) ? 1 : 0;
}

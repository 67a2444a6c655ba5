#include "session/ripple.h"

#include <new>
#include <vector>

int32_t ripple_index = 0;

namespace {
std::vector<uint16_t> g_buffer;  // empty: none
}  // namespace

void ripple_alloc_buffer() {
  if (!g_buffer.empty()) return;
  try {
    g_buffer.assign(kRipplePixels, 0);
  } catch (const std::bad_alloc&) {
    g_buffer.clear();
  }
  ripple_index = 0;
}

void ripple_free_buffer() {
  std::vector<uint16_t>().swap(g_buffer);
  ripple_index = 0;
}

uint16_t* ripple_saved_pixels() { return g_buffer.empty() ? nullptr : g_buffer.data(); }

// Filling a run of pixels with one value. A full-screen clear or a long rule fills
// hundreds of thousands of pixels: memset, or copies of the run filled so far doubling
// each time, give wide stores in every build (the sanitizer and fuzz builds too, where an
// element-by-element loop stays one instrumented step per pixel).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline void pixel_fill(uint16_t* p, size_t n, uint16_t value) {
  if (n == 0) return;
  if ((value & 0xFF) == (value >> 8)) {
    std::memset(p, value & 0xFF, n * sizeof *p);
    return;
  }
  const size_t first = std::min<size_t>(n, 16);
  for (size_t i = 0; i < first; ++i) p[i] = value;
  for (size_t done = first; done < n;) {
    const size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof *p);
    done += k;
  }
}

// Whether two runs of pixels are the same: how the drawing targets check, at every
// input, that the back buffer shows their scene again once everything drawn is erased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Both runs lie in blocks the target knows the size of (the back buffer, the scene it
// worked out), so the comparison runs without the sanitizers' checks and without
// coverage: through memcmp, AddressSanitizer looked over both ranges' shadow at every
// call, which cost more than comparing, and an instrumented loop would trace and check
// every step. No early exit, so that the compiler compares many pixels at a time.
#if defined(__clang__)
__attribute__((no_sanitize("address", "undefined", "coverage")))
#endif
inline bool fuzz_same_pixels(const uint16_t* a, const uint16_t* b, size_t n) {
  // Four pixels a word, then the pixels left over.
  uint64_t differ = 0;
  const size_t words = n / 4;
  for (size_t w = 0; w < words; ++w) {
    uint64_t x, y;
    std::memcpy(&x, a + 4 * w, sizeof x);
    std::memcpy(&y, b + 4 * w, sizeof y);
    differ |= x ^ y;
  }
  for (size_t i = 4 * words; i < n; ++i) differ |= uint64_t(a[i] ^ b[i]);
  return differ == 0;
}

// Reads a fuzz input as a stream of little-endian values; past its end every read
// gives 0, so a short input is a valid one.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzBytes {
  const uint8_t* d;
  size_t n, p = 0;
  uint8_t u8() { return p < n ? d[p++] : 0; }
  int16_t i16() {
    const uint8_t lo = u8(), hi = u8();
    return int16_t(lo | hi << 8);
  }
  // A finite float from 0 to top.
  float unit(float top) { return float(uint16_t(i16())) / 65535.0f * top; }
};

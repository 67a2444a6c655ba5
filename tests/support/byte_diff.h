// Where two files' bytes differ: for checks that a save changed just the bytes it should.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill_test {

// The offsets where a and b differ, over the shorter one's length.
inline std::vector<size_t> differing_offsets(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> at;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

}  // namespace quill_test

// A block of emulated memory (the first megabyte, the video adapter's memory) that
// starts out zeroed by the system, page by page as it is first touched: a run pays
// only for the pages it uses, not for zeroing and touching megabytes at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/zeroed_pages.h"

namespace dos {

class ZeroedMemory {
 public:
  // use: whether the run touches the block here and there, or whole (see host/zeroed_pages.h).
  ZeroedMemory(size_t bytes, host::PageUse use) : pages_(bytes, use) {}
  uint8_t* data() const { return pages_.data(); }
  size_t size() const { return pages_.size(); }
  // Zeroes every byte again.
  void zero() { std::memset(pages_.data(), 0, pages_.size()); }

 private:
  host::ZeroedPages pages_;
};

}  // namespace dos

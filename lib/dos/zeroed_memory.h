// A block of emulated memory (the first megabyte, the video adapter's memory) that
// starts out zeroed by the system, page by page as it is first touched: a run pays
// only for the pages it uses, not for zeroing and touching megabytes at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace dos {

class ZeroedMemory {
 public:
  explicit ZeroedMemory(size_t bytes) : bytes_(static_cast<uint8_t*>(std::calloc(bytes, 1))), size_(bytes) {
    if (!bytes_) throw std::bad_alloc();
  }
  uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  // Zeroes every byte again.
  void zero() { std::memset(bytes_.get(), 0, size_); }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> bytes_;
  size_t size_;
};

}  // namespace dos

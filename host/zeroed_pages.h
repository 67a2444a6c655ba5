// Zeroed memory straight from the system, for the large blocks of a run: the emulated
// first megabyte and video memory, the screen's back buffer.
//
// Fresh memory is zeroed and mapped by the system a page at a time, at its first touch,
// and on a virtual machine each such fault is dear (tens of microseconds for 4 KB). A
// block that the run touches whole (video memory, the back buffer: every present writes
// a whole screen) asks for large pages where the system offers them, so that touching
// it costs one fault a 2 MB page; a block touched here and there keeps small pages, so
// the run pays only for what it touches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

enum class PageUse { Sparse, Whole };

class ZeroedPages {
 public:
  // bytes of zeroed memory; throws std::bad_alloc when the system has none.
  ZeroedPages(size_t bytes, PageUse use);
  ~ZeroedPages();
  ZeroedPages(ZeroedPages&& other) noexcept;
  ZeroedPages& operator=(ZeroedPages&& other) noexcept;
  ZeroedPages(const ZeroedPages&) = delete;
  ZeroedPages& operator=(const ZeroedPages&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // what is mapped from data_: the size rounded up to whole pages
};

}  // namespace host

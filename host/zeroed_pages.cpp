/*
 * Maps anonymous private memory with mmap, which the system hands out zeroed, and owns it until
 * destruction or a move. Sparse blocks are rounded up to 4 KB pages. Whole blocks are rounded up
 * to 2 MB and set on a 2 MB boundary by mapping one large page extra and unmapping both ends.
 * size_ keeps the bytes asked for and mapped_ the rounded length that munmap needs; a moved-from
 * object holds null and unmaps nothing.
 */
#include "host/zeroed_pages.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace host {

namespace {
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kSmallPage = 4096;

size_t round_up(size_t n, size_t to) { return (n + to - 1) / to * to; }
}  // namespace

ZeroedPages::ZeroedPages(size_t bytes, PageUse use) : size_(bytes) {
  // Zero bytes maps nothing: data_ stays null, so the destructor unmaps nothing.
  if (bytes == 0) return;
  if (use == PageUse::Sparse) {
    mapped_ = round_up(bytes, kSmallPage);
    void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<uint8_t*>(p);
    return;
  }
  // Whole large pages on a large page's boundary: more is mapped, and the ends cut away.
  mapped_ = round_up(bytes, kLargePage);
  // One extra large page makes sure a 2 MB boundary lies in the span with mapped_ bytes after it.
  const size_t span = mapped_ + kLargePage;
  void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<uint8_t*>(p);
  // For example a start of 0x301000 rounds up to 0x400000, and the 0xFF000 bytes before it are
  // unmapped.
  auto* aligned = reinterpret_cast<uint8_t*>(round_up(reinterpret_cast<uintptr_t>(start), kLargePage));
  if (aligned > start) ::munmap(start, size_t(aligned - start));
  const size_t tail = size_t(start + span - (aligned + mapped_));
  if (tail > 0) ::munmap(aligned + mapped_, tail);
  data_ = aligned;
  // Only a wish: without large pages the block works the same, a page at a time.
  ::madvise(data_, mapped_, MADV_HUGEPAGE);
}

ZeroedPages::~ZeroedPages() {
  if (data_) ::munmap(data_, mapped_);
}

ZeroedPages::ZeroedPages(ZeroedPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ZeroedPages& ZeroedPages::operator=(ZeroedPages&& other) noexcept {
  if (this != &other) {
    // The block held now is unmapped before the other's is taken, or it would never be released.
    if (data_) ::munmap(data_, mapped_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

}  // namespace host

/*
 * Encodes and decodes packed little-endian item fields. ItemWriter appends clamped integers,
 * fixed-width zero-padded texts and zero-terminated strings to one growing byte vector. ItemReader
 * walks a byte span with one cursor, in the order the writer wrote. Once the reader has failed,
 * each later read returns zero or an empty string, so a caller may read a whole record and check
 * ok() once. Both string reads pass their text through item_text_problem.
 */
#include "tools/addon_items.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Out-of-range values are clamped, not wrapped: 40000 is written as 32767 and -40000 as -32768,
// low byte first.
void ItemWriter::i16(long value) {
  const auto v = int16_t(std::clamp<long>(value, INT16_MIN, INT16_MAX));
  bytes_.push_back(uint8_t(v));
  bytes_.push_back(uint8_t(uint16_t(v) >> 8));
}

void ItemWriter::i32(long long value) {
  // Clamped to the int32 range, then taken as unsigned so the shifts below see the
  // two's-complement bits.
  const auto v = uint32_t(int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX)));
  for (int k = 0; k < 4; ++k) bytes_.push_back(uint8_t(v >> (8 * k)));
}

void ItemWriter::fixed(std::string_view text, size_t width) {
  if (width == 0) return;
  // One byte is always left for a zero: "hello" in a width-4 field keeps "hel" and one zero, and
  // "ab" gets two zeros.
  const size_t n = std::min(text.size(), width - 1);
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + long(n));
  bytes_.insert(bytes_.end(), width - n, 0);
}

void ItemWriter::string(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

int16_t ItemReader::i16() {
  if (!ok() || at_ + 2 > bytes_.size()) {
    fail("cut short");
    return 0;
  }
  // Low byte first; the cast turns 0xFFFF into -1.
  const auto v = int16_t(uint16_t(bytes_[at_] | bytes_[at_ + 1] << 8));
  at_ += 2;
  return v;
}

int32_t ItemReader::i32() {
  if (!ok() || at_ + 4 > bytes_.size()) {
    fail("cut short");
    return 0;
  }
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= uint32_t(bytes_[at_ + size_t(k)]) << (8 * k);
  at_ += 4;
  return int32_t(v);
}

std::string ItemReader::fixed(size_t width) {
  if (!ok() || at_ + width > bytes_.size()) {
    fail("cut short");
    return {};
  }
  const auto* begin = bytes_.data() + at_;
  // The cursor moves past the whole width even when no zero is found.
  const auto* end = static_cast<const uint8_t*>(std::memchr(begin, 0, width));
  at_ += width;
  if (!end) {
    fail("a text without its end");
    return {};
  }
  std::string text(reinterpret_cast<const char*>(begin), size_t(end - begin));
  // A text that is too long or holds control bytes is still returned, but the reader is marked
  // failed.
  if (std::string why = item_text_problem(text); !why.empty()) fail(why);
  return text;
}

std::string ItemReader::string() {
  if (!ok()) return {};
  // left is 0 at or past the end, and memchr is then not called.
  const size_t left = bytes_.size() - std::min(at_, bytes_.size());
  const auto* begin = bytes_.data() + at_;
  const auto* end = left ? static_cast<const uint8_t*>(std::memchr(begin, 0, left)) : nullptr;
  if (!end) {
    fail("a string without its end");
    return {};
  }
  std::string text(reinterpret_cast<const char*>(begin), size_t(end - begin));
  // Past the text and its zero: reading "ab\0" moves the cursor by 3.
  at_ += text.size() + 1;
  if (std::string why = item_text_problem(text); !why.empty()) fail(why);
  return text;
}

std::string item_text_problem(std::string_view text) {
  if (text.size() > kItemStringMax) return "a string over " + std::to_string(kItemStringMax) + " bytes";
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return "a control byte in a string";
  return {};
}

std::string_view item_trimmed(std::string_view text) {
  // Only spaces and tabs count as blanks; a CR stays.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

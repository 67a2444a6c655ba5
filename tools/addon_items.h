// The item files an export makes for catalogue items, members and the record book
// (stored under "temp/" in an archive), and the checks the import reads them with.
// Little-endian and packed; strings are zero-terminated and follow each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kExportMemberBytes = 44;  // slot, name (30), level, five switch words
constexpr size_t kExportVenueHead = 16;    // Ref (14), Pegs
constexpr size_t kBaitHeadLong = 63, kBaitHeadMiddle = 45, kBaitHeadShort = 35;
constexpr size_t kItemStringMax = 200;  // the longest string an item may carry

// Builds an item file.
class ItemWriter {
 public:
  // A number held at the ends of 16 bits.
  void i16(long value);
  void i32(long long value);
  // A text in a field of width bytes (cut to width - 1, zero-padded).
  void fixed(std::string_view text, size_t width);
  // A zero-terminated string.
  void string(std::string_view text);
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads an item file; the first fault sets error and every later read fails.
class ItemReader {
 public:
  explicit ItemReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int16_t i16();
  int32_t i32();
  // A text in a field of width bytes, which must end within it.
  std::string fixed(size_t width);
  // A zero-terminated string: at most kItemStringMax bytes, none below 0x20 or 0x7F.
  std::string string();
  size_t at() const { return at_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  std::string error_;
};

// What an item's text must be to become an INI value: no byte below 0x20 or 0x7F (a
// CR or LF would add lines), at most kItemStringMax bytes. "" when fine.
std::string item_text_problem(std::string_view text);

// Leading and trailing blanks off (keys compare so).
std::string_view item_trimmed(std::string_view text);

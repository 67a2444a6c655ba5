// A record file of one entry, as the booking writes it, for runs that show or check the
// record book: count 1, then the 139-byte entry.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quill_test {

struct OneRecord {
  const char* species = "ROACH";
  int32_t drams = 1234;
  const char* venue = "HERON";
  int peg = 1;
  int x = 320, y = 300;  // where it was landed
  int month = 9;
  int temperature = -3;
  int32_t number_caught = 3;
  int32_t weight_caught = 2000;
};

// Bait "Maggots", weather "Drizzle", angler "Guest member", Saturday 1 January 2000.
inline std::string record_file_of(const OneRecord& r) {
  std::vector<uint8_t> b(2 + 139, 0);
  b[0] = 1;
  uint8_t* e = &b[2];
  auto text = [&](size_t at, const char* s) { std::memcpy(e + at, s, std::strlen(s)); };
  auto put16 = [&](size_t at, int v) { e[at] = uint8_t(v), e[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, int32_t v) { std::memcpy(e + at, &v, 4); };
  text(0, r.species);
  put32(9, r.drams);
  text(13, r.venue);
  put16(22, r.peg);
  put16(24, r.x);
  put16(26, r.y);
  e[28] = uint8_t(r.month);
  text(31, "Maggots");
  e[61] = uint8_t(r.temperature);
  text(62, "Drizzle");
  text(92, "Guest member");
  put32(122, r.number_caught);
  put32(126, r.weight_caught);
  e[130] = 1, e[131] = 1, put16(132, 2000), e[134] = 6;
  return std::string(b.begin(), b.end());
}

// Entry `index` of a record file read back field by field from its offsets; nullopt
// when the file is shorter. `clean` tells whether the bytes that carry nothing are
// zero: every text's bytes after its terminator, the reserved pair and `next`.
struct RecordFields {
  std::string species, venue, bait, weather, angler;
  int32_t record_weight = 0, number_caught = 0, weight_caught = 0;
  int peg = 0, x = 0, y = 0, month = 0, temperature = 0;
  int day = 0, date_month = 0, year = 0, weekday = 0;
  bool clean = false;
};

inline std::optional<RecordFields> record_fields_of(const std::vector<uint8_t>& file, size_t index = 0) {
  const size_t at = 2 + 139 * index;
  if (file.size() < at + 139) return std::nullopt;
  const uint8_t* e = &file[at];
  RecordFields f;
  f.clean = e[29] == 0 && e[30] == 0 && e[135] == 0 && e[136] == 0 && e[137] == 0 && e[138] == 0;
  auto text = [&](size_t from, size_t width) {
    size_t n = 0;
    while (n < width && e[from + n] != 0) ++n;
    for (size_t i = n; i < width; ++i) f.clean = f.clean && e[from + i] == 0;
    return std::string(reinterpret_cast<const char*>(e + from), n);
  };
  auto i16 = [&](size_t from) { return int(int16_t(uint16_t(e[from] | e[from + 1] << 8))); };
  auto i32 = [&](size_t from) {
    int32_t v;
    std::memcpy(&v, e + from, 4);
    return v;
  };
  f.species = text(0, 9);
  f.record_weight = i32(9);
  f.venue = text(13, 9);
  f.peg = i16(22), f.x = i16(24), f.y = i16(26);
  f.month = e[28];
  f.bait = text(31, 30);
  f.temperature = int8_t(e[61]);
  f.weather = text(62, 30);
  f.angler = text(92, 30);
  f.number_caught = i32(122);
  f.weight_caught = i32(126);
  f.day = e[130], f.date_month = e[131], f.year = i16(132), f.weekday = e[134];
  return f;
}

}  // namespace quill_test

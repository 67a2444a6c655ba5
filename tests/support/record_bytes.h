// A record file of one entry, as the booking writes it, for runs that show or check the
// record book: count 1, then the 139-byte entry.
#pragma once

#include <cstdint>
#include <cstring>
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

}  // namespace quill_test

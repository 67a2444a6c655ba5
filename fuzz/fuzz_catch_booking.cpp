// A record file of any bytes, with catches booked into it, saved and read back:
// nothing past its bounds is read, and every entry no catch touched comes back with
// the bytes it had (its link word aside).
//
// Input: byte 0 the number of catches (low four bits); then 5 bytes a catch: which
// species (an entry's own Ref when below the list's length, else a new name) and the
// weight (i32); the rest is the record file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"
#include "world/records.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  return f;
}

std::vector<uint8_t> bytes_of(const RecordBookEntry& e) {
  std::vector<uint8_t> b(kRecordEntryBytes);
  records_entry_to_bytes(e, b.data());
  return b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t catches = data[0] & 15;
  if (size < 1 + catches * 5) return 0;
  const uint8_t* file = data + 1 + catches * 5;
  if (!folder().write("book.rec", file, size - 1 - catches * 5)) return 0;

  RecordBookEntry* list = records_load_file("book.rec");
  std::vector<std::vector<uint8_t>> before;
  std::vector<RecordBookEntry*> entries;
  for (RecordBookEntry* e = list; e; e = e->next) {
    before.push_back(bytes_of(*e));
    entries.push_back(e);
  }
  std::set<const RecordBookEntry*> touched;
  for (size_t i = 0; i < catches; ++i) {
    const uint8_t* c = data + 1 + i * 5;
    int32_t weight = 0;
    std::memcpy(&weight, c + 1, 4);
    // A species of the file by its place, or a new one named by the byte.
    char ref[16];
    if (c[0] < entries.size()) std::snprintf(ref, sizeof ref, "%.9s", entries[c[0]]->species_ref);
    else std::snprintf(ref, sizeof ref, "F%u", unsigned(c[0]));
    if (RecordBookEntry* e = records_find_species(ref, list)) touched.insert(e);
    RecordCatch fish{ref, weight, "VENUE", 1, 320, 200, 6, -40, "Maggots", "Fog", "Fuzz"};
    records_book_catch(&list, fish);
  }
  const int saved = records_save_file("book.rec", list);
  if (saved != records_count(list)) __builtin_trap();
  RecordBookEntry* back = records_load_file("book.rec");
  if (records_count(back) != saved) __builtin_trap();
  // The old entries come last, in their order.
  std::vector<RecordBookEntry*> got;
  for (RecordBookEntry* e = back; e; e = e->next) got.push_back(e);
  if (got.size() < entries.size()) __builtin_trap();
  const size_t first_old = got.size() - entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (touched.count(entries[i])) continue;
    std::vector<uint8_t> want = before[i];
    std::memset(&want[135], 0, 4);
    if (bytes_of(*got[first_old + i]) != want) __builtin_trap();
  }
  records_free_list(list);
  records_free_list(back);
  return 0;
}

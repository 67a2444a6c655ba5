#include "world/records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "host/files.h"
#include "lib/block_layout.h"
#include "lib/file_util.h"
#include "lib/platform.h"
#include "lib/report.h"
#include "world/venue.h"

// The entry's fields in file order: one description serves reading, writing and the
// size check. Each text field is written with its bytes on disk; the byte after them in
// memory stays 0, so a text that fills its field still ends.
template <class Io>
static constexpr void layout(Io& io, RecordBookEntry& e) {
  io.bytes(e.species_ref, sizeof e.species_ref - 1);
  io.i32(e.record_weight);
  io.bytes(e.venue_ref, sizeof e.venue_ref - 1);
  io.i16(e.peg);
  io.i16(e.catch_x);
  io.i16(e.catch_y);
  io.u8(e.month);
  io.bytes(e.reserved, sizeof e.reserved);
  io.bytes(e.bait_name, sizeof e.bait_name - 1);
  io.u8(e.temperature);
  io.bytes(e.weather_name, sizeof e.weather_name - 1);
  io.bytes(e.angler_name, sizeof e.angler_name - 1);
  io.i32(e.number_caught);
  io.i32(e.weight_caught);
  io.u8(e.record_date.day);
  io.u8(e.record_date.month);
  io.u16(e.record_date.year);
  io.u8(e.record_date.weekday);
  io.pointer(e.next);
}
static_assert(block_layout::block_disk_size<RecordBookEntry>() == kRecordEntryBytes);

namespace {

// Copies a text into a field, zero-padded and cut so that it ends within the field's
// bytes on disk (N - 1 of them): a new text is always terminated in the file.
template <size_t N>
void set_text(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, N - 2));
}

int32_t saturating_add(int32_t a, int64_t b) {
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}


}  // namespace

RecordBookEntry* alltime_records = nullptr;
RecordBookEntry* personal_records = nullptr;
RecordBookEntry* venue_records = nullptr;
RecordBookEntry* peg_records = nullptr;

void records_entry_to_bytes(const RecordBookEntry& entry, uint8_t out[kRecordEntryBytes]) {
  const auto bytes = block_layout::block_to_bytes<kRecordEntryBytes>(entry);
  std::copy(bytes.begin(), bytes.end(), out);
}

void records_entry_from_bytes(const uint8_t in[kRecordEntryBytes], RecordBookEntry& entry) {
  block_layout::block_overlay<kRecordEntryBytes>(entry, std::span<const uint8_t>(in, kRecordEntryBytes));
}

RecordBookEntry* records_new_entry(RecordBookEntry* head) {
  RecordBookEntry* e = new (std::nothrow) RecordBookEntry();
  if (!e) return head;
  e->next = head;
  return e;
}

RecordBookEntry* records_find_species(const char* ref, RecordBookEntry* head) {
  if (!ref) return nullptr;
  for (RecordBookEntry* e = head; e; e = e->next)
    if (host::iequals(e->species_ref, ref)) return e;
  return nullptr;
}

int records_count(const RecordBookEntry* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

void records_free_list(RecordBookEntry* head) {
  while (head) {
    std::unique_ptr<RecordBookEntry> node(head);
    head = head->next;
  }
}

namespace {

// A record file the game read but not in full, or not as one: reported once, and kept
// as NAME.bad before it is saved over.
void damaged(const char* path, const std::string& what) {
  report_file_problem(path, what);
  host::keep_before_save(path);
}

}  // namespace

RecordBookEntry* records_load_file(const char* path) {
  if (!path) return nullptr;
  constexpr size_t kMaxBytes = 2 + kRecordEntryBytes * size_t(kRecordMaxEntries);
  std::vector<uint8_t> data;
  // A file longer than any count can describe is read only as far as it can be.
  FILE* f = host::open_file(path, "rb");
  if (!f) {
    if (host::resolve_existing(path)) damaged(path, "cannot be read: no records are read from it");
    return nullptr;
  }
  const long length = file_length(f);
  data.resize(length > 0 ? std::min(size_t(length), kMaxBytes) : 0);
  data.resize(std::fread(data.data(), 1, data.size(), f));
  std::fclose(f);
  if (data.size() < 2) {
    damaged(path, data.empty() ? "empty" : "cut short: no count of records");
    return nullptr;
  }
  const size_t stated = size_t(data[0]) | size_t(data[1]) << 8;
  const size_t whole = (data.size() - 2) / kRecordEntryBytes;
  const size_t count = std::min(stated, whole);
  if (stated > whole) {
    damaged(path, "damaged: a count of " + std::to_string(stated) + " over " + std::to_string(whole) +
                      " whole records: those are read");
  } else if (const size_t used = 2 + stated * kRecordEntryBytes; size_t(length) > used) {
    damaged(path, "damaged: " + std::to_string(size_t(length) - used) + " bytes after its " + std::to_string(stated) +
                      " records are not read");
  }
  RecordBookEntry* head = nullptr;
  RecordBookEntry** tail = &head;
  for (size_t i = 0; i < count; ++i) {
    auto* e = new (std::nothrow) RecordBookEntry();
    if (!e) break;
    records_entry_from_bytes(&data[2 + i * kRecordEntryBytes], *e);
    e->next = nullptr;
    *tail = e;
    tail = &e->next;
  }
  return head;
}

int records_save_file(const char* path, const RecordBookEntry* head) {
  if (!path) return -1;
  const size_t count = std::min<size_t>(size_t(records_count(head)), size_t(kRecordMaxEntries));
  std::vector<uint8_t> data(2 + count * kRecordEntryBytes);
  data[0] = uint8_t(count);
  data[1] = uint8_t(count >> 8);
  size_t i = 0;
  for (const RecordBookEntry* e = head; e && i < count; e = e->next, ++i)
    records_entry_to_bytes(*e, &data[2 + i * kRecordEntryBytes]);
  // A failure is reported by the host's save listener, as every save's is.
  if (!host::write_file_atomic(path, data.data(), data.size())) return -1;
  return int(count);
}

int records_book_catch(RecordBookEntry** list, const RecordCatch& fish) {
  if (!list) return 0;
  RecordBookEntry* e = records_find_species(fish.species_ref, *list);
  if (!e) {
    if (records_count(*list) >= kRecordMaxEntries) return 0;
    RecordBookEntry* head = records_new_entry(*list);
    if (head == *list) return 0;
    *list = e = head;
    set_text(e->species_ref, fish.species_ref);
  }
  e->number_caught = saturating_add(e->number_caught, 1);
  e->weight_caught = saturating_add(e->weight_caught, fish.weight);
  if (fish.weight <= e->record_weight) return 0;
  const PlatformDate today = platform_today();
  e->record_date = RecordDate{today.day, today.month, today.year, today.weekday};
  e->record_weight = fish.weight;
  set_text(e->venue_ref, fish.venue_ref);
  e->peg = int16_t(fish.peg);
  e->catch_x = int16_t(fish.x);
  e->catch_y = int16_t(fish.y);
  e->month = uint8_t(fish.month);
  e->temperature = uint8_t(fish.temperature);
  set_text(e->bait_name, fish.bait_name);
  set_text(e->weather_name, fish.weather_name);
  set_text(e->angler_name, fish.angler_name);
  return 1;
}

namespace {

constexpr const char* kRecordsFolder = "records";

// Where the game's records folder really lies when it is the folder itself and not a
// link elsewhere (empty when there is none, or it is a link), found once while the
// game folder is unchanged: every peg's record file is checked against it when a match
// is prepared. Dropped at any change through the host layer that may lead a name
// elsewhere (host::layout_change_count: on the disk any write, rename or removal, as
// the path resolver's own folder cache is dropped), and at every moment the world may
// have changed the folder (an input poll or a wait), as the INI cache's checks are.
const std::filesystem::path& real_records_folder() {
  static uint64_t checked_at = 0, moment = 0;
  static bool checked = false;
  static std::filesystem::path real;
  if (!checked || checked_at != host::layout_change_count() || moment != host::outside_moment_count()) {
    real.clear();
    if (auto dir = host::resolve_existing(kRecordsFolder)) {
      std::error_code ec, parent_ec;
      auto real_dir = host::real_location(*dir, ec);
      const auto real_parent = host::real_location(dir->parent_path(), parent_ec);
      if (!ec && !parent_ec && real_dir == real_parent / dir->filename()) real = std::move(real_dir);
    }
    checked = true;
    checked_at = host::layout_change_count();
    moment = host::outside_moment_count();
  }
  return real;
}

// Whether a record file's name leads into records/ and, every link on the way
// followed, stays there.
bool in_records_folder(std::string_view name) {
  auto parts = host::split_game_path(name);
  if (!parts || parts->size() < 2 || !host::iequals((*parts)[0], kRecordsFolder)) return false;
  if (!host::resolve_existing(kRecordsFolder)) return true;  // nothing there to read or write
  const std::filesystem::path& folder = real_records_folder();
  if (folder.empty()) return false;
  auto target = host::resolve_for_write(name);
  if (!target) return true;  // a folder of records/ that is not there: nothing to read or write
  std::error_code ec;
  const auto real = host::real_location(*target, ec);
  return !ec && host::lies_within(real, folder) && real != folder;
}

}  // namespace

std::string records_checked_file(std::string_view name) {
  if (host::is_placeholder_name(name)) return "<None>";
  if (in_records_folder(name)) return std::string(name);
  report_file_problem(name, "a venue's or peg's record file must lie in records/: it is not used");
  return "<None>";
}

std::string record_book_member_file(int slot) { return "members/rec" + std::to_string(slot) + ".dat"; }

std::string records_venue_file(int venue) { return records_checked_file(venue_get_key(venue, "Records", "<None>")); }

std::string records_peg_file(int venue, int peg) {
  return records_checked_file(venue_get_peg_key(peg, venue, "Records", "<None>"));
}

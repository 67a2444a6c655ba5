/*
 * Holds the member list in memory and moves it to and from the members file, one fixed-size record
 * per slot. The layout template fixes each record's byte order, and the block_layout helpers
 * convert between records and bytes. member_load_all overlays each whole record of the file onto
 * the table, then checks the raw bytes; if any slot is damaged, it reports the file and keeps a
 * copy before the next save. member_save_all rebuilds the whole file from the table and writes it
 * only when it has changed.
 */
#include "lib/member_table.h"

#include <algorithm>
#include <vector>

#include "host/files.h"
#include "lib/block_file.h"
#include "lib/block_layout.h"
#include "lib/report.h"

std::array<MemberRecord, kMemberSlots> member_table{};

// This order puts level at bytes 0-1, in_use at byte 2 and the name from byte 3, the offsets
// member_table_damage reads directly.
template <class Io>
static constexpr void layout(Io& io, MemberRecord& m) {
  io.i16(m.level);
  io.u8(m.in_use);
  io.bytes(m.name, sizeof m.name);
  for (auto& v : m.switches) io.i16(v);
  io.i16(m.rod_quality);
  io.i16(m.light_effects);
  io.i16(m.weather_effects);
  for (auto& v : m.spare_settings) io.i16(v);
}
static_assert(block_layout::block_disk_size<MemberRecord>() == kMemberRecordSize);

std::array<uint8_t, kMemberRecordSize> member_record_bytes(const MemberRecord& m) {
  return block_layout::block_to_bytes<kMemberRecordSize>(m);
}

void member_record_overlay(MemberRecord& m, std::span<const uint8_t> bytes) {
  block_layout::block_overlay<kMemberRecordSize>(m, bytes);
  // The forced terminator keeps the name a C string, even from a damaged file.
  m.name[kMemberNameSize - 1] = 0;  // a name without its terminator stops at the field
}

void member_table_overlay(std::span<const uint8_t> file) {
  // Only whole records count, up to the slot count: a file of 2.5 records fills slots 0 and 1, and
  // the other slots keep their values.
  size_t whole = std::min<size_t>(file.size() / kMemberRecordSize, kMemberSlots);
  for (size_t i = 0; i < whole; ++i)
    member_record_overlay(member_table[i], file.subspan(i * kMemberRecordSize, kMemberRecordSize));
}

std::string member_table_damage(std::span<const uint8_t> file) {
  const size_t whole = std::min<size_t>(file.size() / kMemberRecordSize, kMemberSlots);
  int damaged = 0;
  std::string first;
  for (size_t slot = 0; slot < whole; ++slot) {
    const uint8_t* r = file.data() + slot * kMemberRecordSize;
    // The checks use the raw bytes, so a name already terminated by the overlay is still caught as
    // damaged.
    const int level = int16_t(r[0] | r[1] << 8);
    std::string what;
    // Each slot gets one reason, the first check that fails.
    if (r[2] > 1) what = "in use " + std::to_string(r[2]);
    else if (level < 0 || level > 7) what = "realism level " + std::to_string(level);
    else if (std::find(r + 3, r + 3 + kMemberNameSize, 0) == r + 3 + kMemberNameSize) what = "a name without its end";
    if (what.empty()) continue;
    // Only the first damaged slot is named: with three it reads "damaged: slot 4: ... (and 2 more
    // slots)".
    if (damaged++ == 0) first = "slot " + std::to_string(slot) + ": " + what;
  }
  if (damaged == 0) return {};
  return "damaged: " + first + (damaged > 1 ? " (and " + std::to_string(damaged - 1) + " more slots)" : "");
}

void member_load_all() {
  // The first 24 records, whatever the file's size: a longer file still holds them.
  // A file of another size, or one that cannot be read, is reported and kept as
  // members.dat.bad before the list is saved over it (lib/block_file.h).
  auto bytes = block_read_file(kMembersFile, kMembersFileSize);
  if (!bytes) return;
  member_table_overlay(*bytes);
  const std::string damage = member_table_damage(*bytes);
  if (damage.empty()) return;
  report_file_problem(kMembersFile, damage);
  host::keep_before_save(kMembersFile);
}

bool member_save_all() {
  std::vector<uint8_t> out;
  out.reserve(kMembersFileSize);
  for (const MemberRecord& m : member_table) {
    auto b = member_record_bytes(m);
    out.insert(out.end(), b.begin(), b.end());
  }
  // Saved at every login: a table that has not changed is not written again.
  return host::write_file_if_changed(kMembersFile, out.data(), out.size());
}

void member_set_name(MemberRecord& m, std::string_view name) {
  std::fill(std::begin(m.name), std::end(m.name), '\0');
  // At most kMemberNameSize - 1 characters are copied, so at least one zero byte remains.
  std::copy_n(name.begin(), std::min(name.size(), size_t(kMemberNameSize - 1)), m.name);
}

MemberRecord& member_current() {
  // An out-of-range current_member falls back to slot 0.
  return member_table[current_member >= 0 && current_member < kMemberSlots ? current_member : 0];
}

// A stored level of -3 reads as 0, and one of 12 reads as 7.
int member_checked_level(const MemberRecord& m) { return std::clamp<int>(m.level, 0, 7); }

bool member_switch_on(int realism_switch) {
  // A switch number out of range reads as off.
  if (realism_switch < 0 || realism_switch >= kRealismSwitches) return false;
  return member_current().switches[realism_switch] != 0;
}

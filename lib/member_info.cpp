/*
 * Reads, checks, saves and updates the logged-in member's statistics record. The layout templates
 * list every counter in disk order, and the block_layout helpers use that list to turn a
 * MemberInfo into 384 bytes and to read bytes back over one. member_info_load reads the slot's
 * file over the cleared global, then reports any file whose counters have the sign bit set and
 * keeps a copy of it before member_info_save later writes over it. member_info_read fills a
 * separate record for another slot and leaves the global alone.
 */
#include "lib/member_info.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "host/files.h"
#include "lib/block_file.h"
#include "lib/block_layout.h"
#include "lib/report.h"

MemberInfo member_info;

// The three counters of one style in disk order, 12 bytes.
template <class Io>
static constexpr void layout(Io& io, MemberStyleStats& s) {
  io.i32(s.minutes);
  io.i32(s.fish_caught);
  io.i32(s.total_weight);
}

// Eight counters (32 bytes), then the four 12-byte style blocks (48 bytes), which gives the 80
// checked below.
template <class Io>
static constexpr void layout(Io& io, MemberKindStats& k) {
  io.i32(k.sessions);
  io.i32(k.fish_caught);
  io.i32(k.total_weight);
  io.i32(k.wins);
  io.i32(k.second_places);
  io.i32(k.third_places);
  io.i32(k.missed_bites);
  io.i32(k.minutes);
  for (auto& s : k.styles) layout(io, s);
}

// With four kinds at 80 bytes each (320) and the 16 level counters (64), the record comes to the
// 384 the second static_assert demands.
template <class Io>
static constexpr void layout(Io& io, MemberInfo& m) {
  for (auto& k : m.kinds) layout(io, k);
  for (auto& v : m.level_fish) io.i32(v);
  for (auto& v : m.level_weight) io.i32(v);
}
static_assert(block_layout::block_disk_size<MemberKindStats>() == 80);
static_assert(block_layout::block_disk_size<MemberInfo>() == kMemberInfoSize);

// Maps the FishingStyle order onto the block order: STYLE_SPINNING goes to block 3 and STYLE_FLY
// to block 2. Any other value falls to float, out-of-range ones included.
int member_style_block(int fishing_style) {
  switch (fishing_style) {
    case STYLE_LEDGER: return MEMBER_BLOCK_LEDGER;
    case STYLE_SPINNING: return MEMBER_BLOCK_SPIN;
    case STYLE_FLY: return MEMBER_BLOCK_FLY;
    default: return MEMBER_BLOCK_FLOAT;
  }
}

std::string member_info_file(int slot) { return "members/inf" + std::to_string(slot) + ".dat"; }

void member_info_clear() { member_info = MemberInfo{}; }

std::array<uint8_t, kMemberInfoSize> member_info_bytes(const MemberInfo& info) {
  return block_layout::block_to_bytes<kMemberInfoSize>(info);
}

void member_info_overlay(MemberInfo& info, std::span<const uint8_t> bytes) {
  block_layout::block_overlay<kMemberInfoSize>(info, bytes);
}

MemberInfo member_info_read(int slot) {
  MemberInfo info;
  if (slot < 0 || slot >= kMemberSlots) return info;
  // Another member's file, only looked at: nothing is reported or kept for it here
  // (the member's own load does that before his statistics are saved over it).
  std::vector<uint8_t> bytes;
  // The record is overlaid only when the read succeeds; otherwise every counter stays 0.
  if (host::read_file_into(member_info_file(slot), bytes, 1u << 20)) member_info_overlay(info, bytes);
  return info;
}

std::string member_info_damage(std::span<const uint8_t> bytes) {
  int negative = 0;
  // In a little-endian word the top bit of the last byte is the sign bit, so bytes FF FF FF FF
  // (-1) count once. A trailing part-word is not examined.
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    if (bytes[at + 3] & 0x80) ++negative;
  if (negative == 0) return {};
  return "damaged: " + std::to_string(negative) + " counters below 0";
}

void member_info_load(int slot) {
  member_info_clear();
  if (slot < 0 || slot >= kMemberSlots) return;
  // The first 384 bytes whatever the file's size; a file of another size, one that
  // cannot be read or one with counters below 0 is reported and kept as .bad before
  // the statistics are saved over it.
  const std::string file = member_info_file(slot);
  auto bytes = block_read_file(file.c_str(), kMemberInfoSize);
  // Without bytes the global stays cleared.
  if (!bytes) return;
  member_info_overlay(member_info, *bytes);
  const std::string damage = member_info_damage(*bytes);
  if (damage.empty()) return;
  report_file_problem(file, damage);
  // The report comes first, then the copy is kept, so the damaged file survives the next save.
  host::keep_before_save(file);
}

bool member_info_save(int slot) {
  if (slot < 0 || slot >= kMemberSlots) return false;
  auto bytes = member_info_bytes(member_info);
  return host::write_file_atomic(member_info_file(slot), bytes.data(), bytes.size());
}

// The sum is taken in 64 bits so it cannot wrap before the clamp: a counter of 2147483646 plus 5
// ends at 2147483647.
void member_info_add(int32_t& counter, int64_t amount) {
  int64_t v = int64_t(counter) + amount;
  counter = int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

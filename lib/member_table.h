// The angling association's 24 member slots (slot 0 is the guest) and their file,
// members/members.dat: the 24 records in slot order, 73 bytes each, no header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/game_settings.h"  // current_member, kMemberSlots

// The realism switches, in the order of MemberRecord::switches (non-zero = on).
enum RealismSwitch {
  LOSE_BAIT_ON_MISSED_BITE = 0,
  REEL_IN_BEFORE_CASTING = 1,
  AUDIBLE_BITE_WARNING = 2,
  CONDITIONS_EFFECT_TACKLE = 3,
  NO_LINE_SNAPS = 4,
};
constexpr int kRealismSwitches = 5;
constexpr int kMemberNameSize = 30;  // zero-terminated, at most 29 characters

struct MemberRecord {
  int16_t level = 0;   // realism level, 0 to 7 (range-checked where it indexes)
  uint8_t in_use = 0;  // non-zero: the slot holds a member
  char name[kMemberNameSize] = {};
  int16_t switches[kRealismSwitches] = {};
  int16_t rod_quality = 0;
  int16_t light_effects = 0;
  int16_t weather_effects = 0;
  int16_t spare_settings[12] = {};  // copied from the guest on creation, kept, read by nothing
};

constexpr size_t kMemberRecordSize = 73;
constexpr size_t kMembersFileSize = kMemberRecordSize * kMemberSlots;  // 1752
constexpr const char* kMembersFile = "members/members.dat";

extern std::array<MemberRecord, kMemberSlots> member_table;

// Reads members/members.dat over the table: whole records only, in slot order, the
// first 24 whatever the file's size (a short file leaves the later slots as they were;
// a missing file leaves the whole table). Every name read is terminated within its
// field. A file of another size, with values no record holds, or one that cannot be
// read is reported once and kept as members.dat.bad before it is saved over.
void member_load_all();
// Writes the 24 records (through a temporary file renamed over the old one). When the
// file cannot be written nothing changes on disk and the failure is reported (the
// host's save listener); returns whether it was written.
bool member_save_all();

// Copies a name into a record's field: at most 29 characters, zero-padded.
void member_set_name(MemberRecord& m, std::string_view name);
// The logged-in member's record (slot 0 when current_member is out of range).
MemberRecord& member_current();
// The member's realism level clamped to 0..7, for indexing per-level tables.
int member_checked_level(const MemberRecord& m);
// A switch of the logged-in member (false for an index out of range).
bool member_switch_on(int realism_switch);

// The on-disk bytes of one record, and a record read from (up to 73) leading bytes.
std::array<uint8_t, kMemberRecordSize> member_record_bytes(const MemberRecord& m);
void member_record_overlay(MemberRecord& m, std::span<const uint8_t> bytes);
// The table read over from a whole file's bytes, as member_load_all does.
void member_table_overlay(std::span<const uint8_t> file);
// What is wrong with the whole records of a members file's bytes ("" when nothing):
// a slot in use other than 0 or 1, a realism level outside 0..7, a name without its end.
std::string member_table_damage(std::span<const uint8_t> file);

// The logged-in member's statistics (member_info) and their file, members/inf<n>.dat
// (n the slot in decimal): 384 bytes, every counter a little-endian signed 32-bit word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "lib/game_settings.h"  // kMatchKinds, FishingStyle

// Minutes, fish and weight for one fishing style.
struct MemberStyleStats {
  int32_t minutes = 0;
  int32_t fish_caught = 0;
  int32_t total_weight = 0;  // drams
};

// The blocks of MemberKindStats::styles run float, ledger, fly, spinning: not the order
// of FishingStyle (float, ledger, spinning, fly). member_style_block maps between them.
enum MemberStyleBlock { MEMBER_BLOCK_FLOAT = 0, MEMBER_BLOCK_LEDGER = 1, MEMBER_BLOCK_FLY = 2, MEMBER_BLOCK_SPIN = 3 };
int member_style_block(int fishing_style);  // a style out of 0..3 counts as float

// One match kind's figures, 80 bytes.
struct MemberKindStats {
  int32_t sessions = 0;
  int32_t fish_caught = 0;
  int32_t total_weight = 0;  // drams
  int32_t wins = 0;
  int32_t second_places = 0;
  int32_t third_places = 0;
  int32_t missed_bites = 0;
  int32_t minutes = 0;
  MemberStyleStats styles[4];  // by MemberStyleBlock
};

struct MemberInfo {
  MemberKindStats kinds[kMatchKinds];  // free practice, single, specimen, tournament
  int32_t level_fish[8] = {};          // fish caught at realism level 0..7
  int32_t level_weight[8] = {};        // drams caught at realism level 0..7
};

constexpr size_t kMemberInfoSize = 384;

extern MemberInfo member_info;

// The statistics file of a slot: "members/inf<slot>.dat".
std::string member_info_file(int slot);
// Every counter to 0.
void member_info_clear();
// Clears member_info, then reads the slot's file over it (its first 384 bytes, whatever
// its size). A file of another size, one that cannot be read or one with counters
// below 0 is reported once and kept as inf<slot>.dat.bad before it is saved over.
void member_info_load(int slot);
// The slot's file read into a record of its own (all 0 without one, or for a slot out
// of 0..23); member_info is untouched.
MemberInfo member_info_read(int slot);
// Writes member_info to the slot's file (temporary file renamed over the old one);
// returns whether it was written (a failure is reported by the host's save listener).
// Nothing is written for a slot out of 0..23.
bool member_info_save(int slot);
// Adds to a counter, saturating at the 32-bit limits, so a counter never wraps.
void member_info_add(int32_t& counter, int64_t amount);

// What is wrong with a statistics file's bytes ("" when nothing): counters below 0.
std::string member_info_damage(std::span<const uint8_t> bytes);

std::array<uint8_t, kMemberInfoSize> member_info_bytes(const MemberInfo& info);
void member_info_overlay(MemberInfo& info, std::span<const uint8_t> bytes);

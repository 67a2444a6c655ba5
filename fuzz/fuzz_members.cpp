// Bytes as members/members.dat: read by the login's first steps, every slot clicked,
// the table saved. The saved file holds 24 whole records: the input's whole records
// with every name terminated in its field and the guest seated in slot 0, zeros for the
// slots the input does not reach. (The list drawn from the same file is
// fuzz_members_list.)
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_members_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_members_load(data, size)) return 0;
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const int x = slot < 12 ? 220 : 420, y = 120 + 20 * (slot % 12);
    if (member_hit_test(x, y) != 100 + slot || current_member != slot) __builtin_trap();
  }
  if (!member_save_all()) __builtin_trap();

  auto saved = host::read_file(kMembersFile);
  if (!saved || saved->size() != kMembersFileSize) __builtin_trap();
  const size_t whole = std::min<size_t>(size / kMemberRecordSize, kMemberSlots);
  for (size_t slot = 0; slot < kMemberSlots; ++slot) {
    const uint8_t* got = saved->data() + slot * kMemberRecordSize;
    std::vector<uint8_t> want(kMemberRecordSize, 0);
    if (slot < whole) std::memcpy(want.data(), data + slot * kMemberRecordSize, kMemberRecordSize);
    want[32] = 0;  // name[29]: every name ends within its field
    if (slot == 0) {
      want[2] = 1;
      std::memset(&want[3], 0, 30);
      std::memcpy(&want[3], "Guest member", 12);
    }
    if (std::memcmp(got, want.data(), kMemberRecordSize) != 0) __builtin_trap();
  }
  return 0;
}

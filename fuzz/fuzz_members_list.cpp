// Bytes as members/members.dat, read by the login's first steps and the members list
// drawn from them: every slot's name and mark as the file left it. Drawing leaves the
// table and the current slot as they were. (Clicking the slots and saving the table is
// fuzz_members.)
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_members_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_members_load(data, size)) return 0;
  static decltype(member_table) before;
  std::memcpy(&before, &member_table, sizeof before);
  member_draw_screen();
  if (current_member != 0 || std::memcmp(&before, &member_table, sizeof before) != 0) __builtin_trap();
  return 0;
}

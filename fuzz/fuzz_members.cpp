// Bytes as members/members.dat: read by the login's first steps, the members list
// drawn, every slot clicked, the table saved. The saved file holds 24 whole records:
// the input's whole records with every name terminated in its field and the guest
// seated in slot 0, zeros for the slots the input does not reach.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/members_screen.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/environ.h"
#include "lib/member_table.h"

namespace {

std::string built(const char* file) {
  auto bytes = host::read_file(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A folder with the list's fonts from the built game (the pictures are left out: the
// list draws without them).
const FuzzGameFolder& folder() {
  static const std::vector<std::string> fonts = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    return std::vector<std::string>{built("ENVIRON.INF"), built("fonts/hlv10.OVF"), built("fonts/tm15.OVF"),
                                    built("fonts/sys10b.OVF")};
  }();
  static const FuzzGameFolder f({{"ENVIRON.INF", fonts[0]},
                                            {"fonts/hlv10.OVF", fonts[1]},
                                            {"fonts/tm15.OVF", fonts[2]},
                                            {"fonts/sys10b.OVF", fonts[3]},
                                            {"members/keep", ""}});
  static const bool fonts_found = env_read_file() >= 0;
  (void)fonts_found;
  fuzz_headless_screen();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzGameFolder& f = folder();
  if (!f.write("members/members.dat", data, size)) return 0;
  member_table = {};
  current_member = 0;
  member_table_prepare();
  member_draw_screen();
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const int x = slot < 12 ? 220 : 420, y = 120 + 20 * (slot % 12);
    if (member_hit_test(x, y) != 100 + slot || current_member != slot) __builtin_trap();
  }
  if (!member_save_all()) __builtin_trap();

  auto saved = host::read_file("members/members.dat");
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

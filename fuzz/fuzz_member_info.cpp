// Bytes as a member's statistics file, members/inf<slot>.dat: read as the login reads
// it (its first 384 bytes, whatever its size), counted into as a session counts (a
// session, its minutes in every style, each counter pushed by an amount from the input,
// held at the 32-bit limits), then saved. What was read is the file's bytes, zeros past
// a short file's end; what is saved is what is held, 384 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/game_settings.h"
#include "lib/member_info.h"
#include "session/member_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder({{"members/keep", ""}});
  if (!folder.write("members/inf1.dat", data, size)) return 0;
  member_info_load(1);
  std::array<uint8_t, kMemberInfoSize> want{};
  std::memcpy(want.data(), data, size < kMemberInfoSize ? size : kMemberInfoSize);
  if (member_info_bytes(member_info) != want) __builtin_trap();

  FuzzBytes r{data, size};
  const int kind = r.u8() % 6 - 1;  // out of range counts as practice
  member_stats_count_session(kind);
  for (int style = -1; style <= 4; ++style) member_stats_add_style_minutes(kind, style, int32_t(r.i16()) * 65536);
  member_stats_add_minutes(kind, std::numeric_limits<int32_t>::max());
  auto* counters = reinterpret_cast<int32_t*>(&member_info);
  static_assert(sizeof(MemberInfo) == kMemberInfoSize);
  for (int i = 0; i < 8; ++i) {
    int32_t& c = counters[r.u8() % (kMemberInfoSize / 4)];
    const int32_t was = c;
    const int64_t amount = int64_t(r.i16()) << (r.u8() % 40);
    member_info_add(c, amount);
    const int64_t exact = int64_t(was) + amount;
    if (exact >= std::numeric_limits<int32_t>::min() && exact <= std::numeric_limits<int32_t>::max() ? c != exact
        : c != (exact < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max()))
      __builtin_trap();
  }
  current_member = 1;
  member_stats_save();
  auto saved = host::read_file("members/inf1.dat");
  const auto held = member_info_bytes(member_info);
  if (!saved || saved->size() != kMemberInfoSize || std::memcmp(saved->data(), held.data(), kMemberInfoSize) != 0)
    __builtin_trap();
  return 0;
}

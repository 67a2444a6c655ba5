// Bytes as an association's files: members/members.dat, then 24 statistics files and 24
// record books, each piece led by a 16-bit length (0xFFFF: no file). The slot of the
// member logged in is the input's last byte. Every tab and every table of the member
// information window is drawn; afterwards every statistics file but the logged-in
// member's is as it was (that one holds member_info), and each table's rows stand
// used first, greatest value first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/member_info_parts.h"
#include "frontend/members_screen.h"
#include "frontend/rank_tables.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/environ.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"

namespace {

const FuzzGameFolder& folder() {
  static const FuzzGameFolder f({{"members/keep", ""}});
  static const bool copied = [] {
    f.copy_from(QUILL_GAME_DIR, {"ENVIRON.INF", "fonts/tm10.OVF", "fonts/hlv10.OVF", "fonts/sf13.OVF",
                                 "fonts/sys10b.OVF", "graphics/page.pcx", "graphics/mbtex.pcx", "cursors/busy.ovc",
                                 "cursors/mscur1.ovc"});
    return env_read_file() >= 0;
  }();
  (void)copied;
  fuzz_headless_screen();
  return f;
}

// The next piece: its length, then its bytes; none for 0xFFFF.
std::optional<std::string> piece(FuzzBytes& in) {
  const uint16_t len = uint16_t(in.i16());
  if (len == 0xFFFF) return std::nullopt;
  std::string s;
  for (uint16_t i = 0; i < len && in.p < in.n; ++i) s.push_back(char(in.u8()));
  return s;
}

void store(const std::string& name, const std::optional<std::string>& bytes) {
  host::remove_file(name);
  if (bytes) folder().write(name, bytes->data(), bytes->size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder();
  FuzzBytes in{data, size};
  store(kMembersFile, piece(in));
  std::array<std::optional<std::vector<uint8_t>>, kMemberSlots> infs;
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    store(member_info_file(slot), piece(in));
    infs[size_t(slot)] = host::read_file(member_info_file(slot));
  }
  for (int slot = 0; slot < kMemberSlots; ++slot) store("members/rec" + std::to_string(slot) + ".dat", piece(in));

  mouse_hide();
  member_table = {};
  member_table_prepare();
  current_member = size ? int16_t(data[size - 1] % kMemberSlots) : 0;
  member_info_load(current_member);
  for (int tab = 0; tab < kRankTabs; ++tab) rank_draw_info_page(tab, DRAW_BACK);
  for (int table = 1; table <= kRankTables; ++table) {
    rank_draw_table(table, DRAW_BACK);
    const std::vector<RankRow> rows = rank_rows(table, rank_read_sources(table));
    for (size_t i = 1; i < rows.size(); ++i) {
      const RankRow &a = rows[i - 1], &b = rows[i];
      if (!a.used && b.used) __builtin_trap();
      if (a.used && b.used && a.value < b.value) __builtin_trap();
    }
  }
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const auto now = host::read_file(member_info_file(slot));
    if (slot == current_member) {
      const auto want = member_info_bytes(member_info);
      if (!now || std::vector<uint8_t>(want.begin(), want.end()) != *now) __builtin_trap();
    } else if (now != infs[size_t(slot)]) {
      __builtin_trap();
    }
  }
  return 0;
}

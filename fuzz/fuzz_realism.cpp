// Bytes as the realism screen's world and its player: members/members.dat (led by a
// 16-bit length), the section "Levels" of inf/fishing.ini (led by a byte's length), then
// pairs of bytes played as a script of clicks and keys on the screen ("<<", ">>", a
// switch row, Display, an option row, the options' Close, a typed key, Backspace), which
// ends with the options' Close and the screen's Close. The slot logged in comes from the
// first byte of the script. When the screen has closed, members/members.dat holds the
// table as it was read, but for the logged-in member's level, switches and display
// options (bytes 0-1 and 33-48 of its record), and the level has moved only within 0 to
// 7 and what it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "frontend/members_screen.h"
#include "frontend/realism_screen.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/ini.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"
#include "tests/graphics/display_fixture.h"

namespace {

const FuzzGameFolder& folder() {
  static const FuzzGameFolder f({{"members/keep", ""}});
  static const bool copied = [] {
    f.copy_from(QUILL_GAME_DIR, {"ENVIRON.INF", "fonts/dos.OVF", "fonts/tm15.OVF", "graphics/marsh.pcx",
                                 "graphics/brick.pcx", "graphics/ocean.pcx", "gsn/dispops.gsn", "cursors/busy.ovc",
                                 "cursors/mscur1.ovc"});
    return env_read_file() >= 0;
  }();
  (void)copied;
  fuzz_headless_screen();
  return f;
}

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n"; }

std::string script_of(FuzzBytes& in) {
  std::string s;
  while (in.p + 1 < in.n && s.size() < 4000) {
    const uint8_t what = in.u8(), arg = in.u8();
    switch (what % 8) {
      case 0: s += click(162, 185); break;
      case 1: s += click(488, 185); break;
      case 2: s += click(325, 217 + 20 * (arg % 5)); break;
      case 3: s += click(325, 335); break;
      case 4: s += click(319, 200 + 25 * (arg % 3)); break;
      case 5: s += click(319, 287); break;
      case 6: {
        const char c = char('a' + arg % 26);
        s += std::string("type ") + c + "\nwait 10\n";
        break;
      }
      default: s += "key Backspace\nwait 10\n"; break;
    }
  }
  return s + click(319, 287) + click(455, 335) + "close\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folder();
  FuzzBytes in{data, size};
  std::string members;
  for (uint16_t len = uint16_t(in.i16()), i = 0; i < len && in.p < in.n; ++i) members.push_back(char(in.u8()));
  std::string levels = "[Levels]\r\n";
  for (uint8_t len = in.u8(), i = 0; i < len && in.p < in.n; ++i) levels.push_back(char(in.u8()));
  folder().write(kMembersFile, members.data(), members.size());
  folder().write(FISHING_INI, levels.data(), levels.size());

  member_table = {};
  member_table_prepare();
  current_member = int16_t(in.p < in.n ? data[in.p] % kMemberSlots : 0);
  std::array<std::array<uint8_t, kMemberRecordSize>, kMemberSlots> before;
  for (int slot = 0; slot < kMemberSlots; ++slot) before[size_t(slot)] = member_record_bytes(member_table[size_t(slot)]);

  lib::set_edition(size % 2 ? lib::Edition::Windows : lib::Edition::Dos);
  graphics_test::play_script_text(script_of(in));
  dos::mouse_driver_clear();
  mouse_init();
  realism_reset_for_test();
  bool closed = true;
  try {
    if (lib::windows_edition()) winadd_run_realism_settings();
    else realism_screen();
  } catch (const host::ScriptEnded&) {
    closed = false;
  } catch (const host::WindowClosed&) {
    closed = false;
  }
  lib::set_edition(lib::Edition::Dos);
  if (!closed) return 0;  // a page still open when the script ran out: nothing saved

  const auto saved = host::read_file(kMembersFile);
  if (!saved || saved->size() != kMembersFileSize) __builtin_trap();
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const uint8_t* got = saved->data() + size_t(slot) * kMemberRecordSize;
    for (size_t b = 0; b < kMemberRecordSize; ++b) {
      const bool may_change = slot == current_member && (b < 2 || (b >= 33 && b < 49));
      if (!may_change && got[b] != before[size_t(slot)][b]) __builtin_trap();
    }
  }
  const int level = int16_t(saved->at(size_t(current_member) * kMemberRecordSize) |
                            saved->at(size_t(current_member) * kMemberRecordSize + 1) << 8);
  const int was = int16_t(before[size_t(current_member)][0] | before[size_t(current_member)][1] << 8);
  if (level < std::min(was, 0) || level > std::max(was, 7)) __builtin_trap();
  return 0;
}

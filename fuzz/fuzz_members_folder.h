// What both members targets start from: a game folder in memory with the list's fonts,
// cursors, button texture and logo from the built game (kept once loaded; the two
// full-screen backdrops, decoded afresh at every draw, are left out: the list draws
// without them), and the input's bytes read as members/members.dat by the login's
// first steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/members_screen.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/environ.h"
#include "lib/member_table.h"
#include "lib/mouse.h"

inline const FuzzGameFolder& fuzz_members_folder() {
  static const FuzzGameFolder f({{"members/keep", ""}});
  static const bool copied = [] {
    f.copy_from(QUILL_GAME_DIR, {"ENVIRON.INF", "fonts/hlv10.OVF", "fonts/tm15.OVF", "fonts/sys10b.OVF",
                                 "graphics/mercury.gph", "graphics/logo.pcx", "cursors/busy.ovc",
                                 "cursors/mscur1.ovc"});
    return env_read_file() >= 0;
  }();
  (void)copied;
  fuzz_headless_screen();
  return f;
}

// The bytes as the members file, read into a cleared table with the first slot current
// and the pointer hidden (the list shows it when drawn: hidden, it is not drawn and
// taken off again around every piece of drawing); false when the file could not be
// stored.
inline bool fuzz_members_load(const uint8_t* data, size_t size) {
  if (!fuzz_members_folder().write(kMembersFile, data, size)) return false;
  mouse_hide();
  member_table = {};
  current_member = 0;
  member_table_prepare();
  return true;
}

// The tackle screen over bytes as its catalogues, its regions' help, the weather and the
// saved tackle, under a player's clicks. The first byte picks inside or outside a
// session, the edition and the kind of match; the next 36 bytes are data/rod.set; then,
// each up to a NUL byte, inf/floats.ini, inf/ledgers.ini, inf/baits.ini, inf/tactics.ini
// and inf/weather.ini; the rest are clicks, three bytes each (x, y, a byte with their
// high bits, the right button and the wait after it), at most 40. The screen runs as
// the game runs it, until "Finish" or the end of the clicks. Every value it wrote must
// lie in its range (a value of rod.set it did not touch stays as it was, a damaged mix
// slot may only move down), the status
// lines come back as they were, and nothing leaks. The folder holds the built game's
// fonts, cursors and the screen's pictures, and a few catalogue pictures the seeds name.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "frontend/settings_files.h"
#include "frontend/tackle_screen.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_record_book_folder.h"
#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/mouse.h"
#include "lib/timer.h"
#include "session/session_state.h"
#include "tests/graphics/display_fixture.h"

namespace {

void bring_up() {
  static const bool up = [] {
    host::set_game_dir(QUILL_GAME_DIR);
    std::vector<std::pair<std::string, std::string>> files;
    for (std::string name : {"fonts/tm10.OVF", "fonts/tm26.OVF", "fonts/cour16.OVF", "fonts/sys10.OVF",
                             "fonts/hlv10.OVF", "fonts/tm20.OVF", "fonts/tm15.OVF", "fonts/hlv15.OVF"})
      files.emplace_back(name, record_book_fuzz::one_dot_letters(record_book_fuzz::built(name)));
    for (std::string name :
         {"ENVIRON.INF", "cursors/busy.OVC", "cursors/mscur1.OVC", "cursors/finger.OVC", "graphics/moss.ovg",
          "graphics/rod.pcx", "graphics/linestr.pcx", "graphics/hooksize.pcx", "graphics/tempbulb.pcx",
          "graphics/compass.pcx", "graphics/wthrbox.pcx", "graphics/gbait.ovg", "graphics/gbaitext.pcx",
          "graphics/swingtip.pcx", "graphics/quivtip.pcx", "graphics/bobbin.pcx", "graphics/bitedet.pcx",
          "graphics/flbox.ovg", "graphics/fbox.pcx", "graphics/baitbox.ovg", "graphics/smallhk.ovg",
          "graphics/shot1.ovg", "graphics/arrowup.ovg", "graphics/arrowdn.ovg", "graphics/arrowlf.ovg",
          "graphics/arrowrt.ovg", "graphics/float00.pcx", "graphics/ldbomb1.pcx", "graphics/ldfeed1.pcx",
          "graphics/bmaggot.pcx", "graphics/bspinner.pcx", "graphics/wxfair.pcx", "graphics/brick.pcx",
          "graphics/mercury.gph"})
      files.emplace_back(name, record_book_fuzz::built(name));
    static const FuzzGameFolder folder;
    for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());
    fuzz_headless_screen();
    dos::vbe_adapter_set_unwatched(true);
    env_read_file();
    font_load("tm20");
    tackle_screen_layers().anglers_pass = [] {};
    return true;
  }();
  (void)up;
}

// The next part of the input, up to a NUL byte (or its end), written as a file.
void next_file(FuzzBytes& r, const char* name) {
  const size_t start = r.p;
  while (r.p < r.n && r.d[r.p] != 0) ++r.p;
  host::write_file_atomic(name, r.d + start, r.p - start);
  if (r.p < r.n) ++r.p;
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Each field the screen changed lies in its range.
bool in_range(const TackleSelection& before, const TackleSelection& t) {
  auto kept_or = [](auto a, auto b, bool ok) { return a == b || ok; };
  bool ok = kept_or(before.fishing_style, t.fishing_style, t.fishing_style <= 3) &&
            kept_or(before.indicator_kind, t.indicator_kind, in(t.indicator_kind, 1, 4)) &&
            kept_or(before.line_strength, t.line_strength, in(t.line_strength, 1, 10)) &&
            kept_or(before.hook_size, t.hook_size, in(t.hook_size, 10, 24)) &&
            kept_or(before.float_depth, t.float_depth, in(t.float_depth, -1, 192)) &&
            kept_or(before.hook_bait, t.hook_bait, t.hook_bait <= 99) &&
            kept_or(before.selected_float, t.selected_float, in(t.selected_float, 0, 99)) &&
            kept_or(before.selected_ledger, t.selected_ledger, in(t.selected_ledger, 0, 99)) &&
            kept_or(before.selected_extra_ledger, t.selected_extra_ledger, t.selected_extra_ledger <= 99);
  // A removed slot moves the ones above it down: a damaged value may move, never appear.
  for (int16_t v : t.groundbait_mix)
    ok = ok && (in(v, -1, 99) || std::count(std::begin(before.groundbait_mix), std::end(before.groundbait_mix), v) > 0);
  for (uint8_t first : {float_box_first, ledger_box_first, bait_box_first}) ok = ok && first <= 90 && first % 5 == 0;
  return ok && bait_target <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bring_up();
  FuzzBytes r{data, size};
  const uint8_t flags = r.u8();
  const int outside = flags & 1;
  lib::set_edition(flags & 2 ? lib::Edition::Windows : lib::Edition::Dos);
  game_settings = GameSettings{};
  game_settings.match_kind = uint8_t(flags >> 2 & 3);
  const size_t rod = std::min<size_t>(kRodSetSize, size - r.p);
  tackle_selection = TackleSelection{};
  settings_overlay_rod(tackle_selection, {data + r.p, rod});
  r.p += rod;
  for (const char* name : {"inf/floats.ini", "inf/ledgers.ini", "inf/baits.ini", "inf/tactics.ini", "inf/weather.ini"})
    next_file(r, name);
  std::string script;
  for (int click = 0; click < 40 && r.p + 3 <= r.n; ++click) {
    const int lo_x = r.u8(), lo_y = r.u8(), high = r.u8();
    const int x = (lo_x | (high & 3) << 8) % 640, y = (lo_y | (high >> 2 & 1) << 8) % 480;
    script += "click " + std::to_string(x) + " " + std::to_string(y) + (high & 0x80 ? " right" : "") + "\nwait " +
              std::to_string(10 + 40 * (high >> 3 & 7)) + "\n";
  }
  graphics_test::play_script_text(script);
  dos::mouse_driver_clear();
  mouse_init();
  timer_install(3);
  float_box_first = ledger_box_first = bait_box_first = 0;
  session_state.status_lines_on = 1;
  const TackleSelection before = tackle_selection;
  try {
    tacklebox_show(outside);
  } catch (const host::ScriptEnded&) {
  }
  if (!in_range(before, tackle_selection) || session_state.status_lines_on != 1) __builtin_trap();
  timer_remove();
  dos::mouse_driver_clear();
  for (const char* name : {"inf/floats.ini", "inf/ledgers.ini", "inf/baits.ini", "inf/tactics.ini", "inf/weather.ini"})
    host::remove_file(name);
  lib::set_edition(lib::Edition::Dos);
  return 0;
}

// The float bite on random bite figures: an input gives the species' BITELEN,
// BITESPEED, BITEPOWER, BITESTRIKE, BITETIME and BITEPATTERN, the fish's size, the
// float, whether the bait is being retrieved, the generator's first raw draws and the
// frame (below 2000) at which the angler strikes with the space bar, so that every
// bite ends. BITELEN is kept to -64..63 steps a bite (larger ones only take longer).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "fuzz/fuzz_bytes.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/game_settings.h"
#include "lib/image.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/float_bite.h"
#include "session/line.h"
#include "session/rod.h"
#include "session/scene_picture.h"
#include "session/session_state.h"
#include "world/pegmap.h"
#include "world/species.h"

namespace {

// The script that strikes: a host of its own for every input, so its clock starts at 0.
const std::filesystem::path& script_path() {
  static const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("quill_fuzz_float_bite_" + std::to_string(::getpid()) + ".txt");
  return p;
}

struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    std::filesystem::remove(script_path(), ec);
  }
} g_cleanup;

void bring_up(int strike_frame) {
  if (host::installed()) host::uninstall();
  if (std::FILE* f = std::fopen(script_path().c_str(), "w")) {
    // One tick is about 3.78 ms at the default rate.
    std::fprintf(f, "wait %d\nkey Space\n", strike_frame * 378 / 100 + 1);
    std::fclose(f);
  }
  host::Options o;
  o.headless = true;
  o.script = script_path().string();
  host::install(host::make_headless_host(o));
  dos::timer_chip_reset();
  static bool screen = false;
  if (!screen) {
    screen = true;
    dos::dpmi_reset();
    dos::vbe_adapter_install({});
    vbe_set_mode(0x110, 0);
    screen_alloc_back_buffer();
    ImageRecord* rec = img_cache_add("fuzzbite.pcx");
    rec->width = 640;
    rec->height = 480;
    rec->pixels.assign(640 * 480, 0x1234);
  }
  timer_install(3);
  dos::mouse_driver_clear();
  dos::keyboard_reset();
  mouse_init();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes r{data, size};
  bring_up((r.i16() & 0x7FFF) % 2000);
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  SessionState& s = session_state;
  s.scene_picture = img_find("fuzzbite.pcx");
  s.status_lines_on = 0;
  game_settings = GameSettings{};
  tackle_selection = TackleSelection{};
  tackle_selection.float_depth = r.i16();
  member_table[0] = MemberRecord{};
  current_member = 0;
  pegmap_clear();
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int row = 0; row < PEGMAP_ROWS; ++row) pegmap_set_depth(c, row, row < 90 ? 120 : 0);

  SpeciesRecord species;
  species.BITELEN[0] = int16_t(r.i16() % 64);
  species.BITELEN[1] = int16_t(r.i16() % 64);
  for (int16_t* f : {&species.BITESPEED[0], &species.BITESPEED[1], &species.BITEPOWER[0], &species.BITEPOWER[1],
                     &species.BITESTRIKE[0], &species.BITESTRIKE[1], &species.BITETIME})
    *f = r.i16();
  for (int16_t& w : species.BITEPATTERN) w = r.i16();
  const int32_t fish_size = int32_t(r.i16()) * int32_t(r.u8());
  TackleSetup& t = s.tackle;
  t.float_length = r.u8();
  t.float_width = r.u8() % 8;
  t.float_black = r.i16();
  t.float_bouyant = r.i16();
  t.float_sens = r.i16();
  t.bait_weight = int16_t(r.u8());
  s.tackle_in_water = 1;
  s.tackle_x = float(r.u8() * 640 / 256);
  s.tackle_y = float(r.u8() * 440 / 256);
  s.line_out = float(uint16_t(r.i16())) / 20.0f;
  s.bale_arm_on = r.u8() & 1;
  s.indicator_frame = int16_t(r.u8());
  const bool retrieving = r.u8() & 1;
  rnd_script_clear();
  rnd_seed(r.u8());
  while (r.p + 2 <= r.n) rnd_script_push(r.i16());

  try {
    float_run_bite(&species, fish_size, retrieving);
  } catch (const host::ScriptEnded&) {
    // The bite outlasted the script's strike by the run-out time: it went on polling.
  }
  rnd_script_clear();
  timer_remove();
  return 0;
}

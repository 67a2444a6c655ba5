// The scripted headless host of the session's fuzz targets: each input gets a host of
// its own playing a script held in memory (so its clock starts at 0), on the 640 by 480
// mode with its back buffer, the game timer at its default rate and fresh mouse and
// keyboard. The scene picture is one flat colour, made once.
#pragma once

#include <string>

#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/screen.h"
#include "lib/timer.h"

// The name of the flat scene picture in the picture cache.
inline constexpr const char* kFuzzScenePicture = "fuzzscene.pcx";

// One game-timer tick in hundredths of a millisecond at the default rate (about 3.78 ms),
// for scripts that act at a given frame.
inline constexpr int kFuzzTickCentiMs = 378;

// Installs a new host playing `script` and brings the session's devices up on it.
inline void fuzz_session_bring_up(const std::string& script) {
  if (host::installed()) host::uninstall();
  host::Options o;
  o.headless = true;
  o.script_text = script;  // held in memory: nothing left behind in a temporary folder
  host::install(host::make_headless_host(o));
  dos::timer_chip_reset();
  static bool screen = false;
  if (!screen) {
    screen = true;
    dos::dpmi_reset();
    dos::vbe_adapter_install({});
    vbe_set_mode(0x110, 0);
    screen_alloc_back_buffer();
    ImageRecord* rec = img_cache_add(kFuzzScenePicture);
    rec->width = 640;
    rec->height = 480;
    rec->pixels.assign(640 * 480, 0x1234);
  }
  timer_install(3);
  dos::mouse_driver_clear();
  dos::keyboard_reset();
  mouse_init();
}

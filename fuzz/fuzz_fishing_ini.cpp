// Bytes as inf/fishing.ini: every start-up option of both programs read from it, and the
// timer rates. Whatever the file holds, the options stay within what the game uses.
#include <cstdint>

#include "frontend/fishing_ini.h"
#include "fuzz/fuzz_game_folder.h"
#include "lib/log.h"
#include "lib/mouse.h"
#include "lib/startup_options.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!folder().write(FISHING_INI, data, size)) return 0;
  startup_read_hwtest();
  startup_read_options();
  if (startup_options.line_quality < 1 || startup_options.line_quality > 5) __builtin_trap();
  if (mouse_poll_hook_interval == 0) __builtin_trap();
  startup_read_windows_options();
  if (startup_game_timer() < 1 || startup_sound_timer() < 1) __builtin_trap();
  log_enabled = 0;
  return 0;
}

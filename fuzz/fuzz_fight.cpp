// The fight simulated: the fish, the line's tension, the drag, snaps, escapes and the
// landing decided from random figures (fuzz/fuzz_fight_input.h), with nothing drawn.
// The screen's mode is set but there is no back buffer, so every drawing of the fight
// does nothing and no frame is presented: an input's fight costs its decisions only,
// and the button may wait up to 8 frames and be held up to 32. Drawing the fight is
// fuzz_fight_draw's.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_fight_input.h"
#include "host/host.h"
#include "lib/screen.h"
#include "lib/timer.h"
#include "session/session_state.h"

namespace {

// The session's host sets the mode up with a back buffer the first time it comes up:
// brought up once here, the back buffer let go and the host and timer with it.
void screen_without_back_buffer() {
  static bool done = false;
  if (done) return;
  done = true;
  scripted_session_bring_up("");
  screen_free_back_buffer();
  timer_remove();
  host::uninstall();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  screen_without_back_buffer();
  fight_play_input(data, size, FightFrames{8, 32}, kFlatScenePicture);
  session_state_reset();
  return 0;
}

#include "lib/dos/input_pump.h"

#include <algorithm>

#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"

namespace dos {

void input_pump() {
  host::Host& h = host::get();
  host::Event ev;
  while (h.poll_event(ev)) {
    switch (ev.kind) {
      case host::Event::Kind::KeyDown:
      case host::Event::Kind::KeyUp:
      case host::Event::Kind::Text:
        keyboard_feed(ev);
        break;
      case host::Event::Kind::Quit:
        throw host::WindowClosed{};
      default:
        mouse_driver_feed(ev, h.now_us());
        break;
    }
  }
  // Polling input is one of the points where timer interrupts that fell due are run.
  timer_catch_up();
}

}  // namespace dos

void platform_idle() {
  if (!host::installed()) return;
  // Nothing but input or the next timer interrupt can change what the game waits
  // for, so sleep until that interrupt falls due: between 1 ms (as before, for fast
  // timers) and 4 ms (so input stays prompt). At the game's usual rate of about
  // 264 interrupts a second this wakes a quarter as often as a fixed 1 ms.
  dos::timer_catch_up();
  uint64_t us = std::clamp<uint64_t>(dos::us_until_next_interrupt(), 1000, 4000);
  host::get().wait_input_us(us);
  dos::timer_catch_up();
}

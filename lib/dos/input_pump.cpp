#include "lib/dos/input_pump.h"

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
  host::get().wait_input_us(1000);
  dos::timer_catch_up();
}

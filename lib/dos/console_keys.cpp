// Provisional text-screen keyboard, until the BIOS keyboard stand-in takes it over.
#include "host/host.h"
#include "lib/dos/timer_chip.h"
#include "lib/platform.h"

// Blocks until text, Enter or Escape arrives; every other event, key releases included, is taken
// and dropped.
int console_getch() {
  host::Host& h = host::get();
  while (true) {
    host::Event ev;
    while (h.poll_event(ev)) {
      if (ev.kind == host::Event::Kind::Text && ev.ch < 256) return int(ev.ch);
      if (ev.kind == host::Event::Kind::KeyDown && ev.scancode == host::scan::Enter) return 13;
      if (ev.kind == host::Event::Kind::KeyDown && ev.scancode == host::scan::Escape) return 27;
    }
    // It waits up to 10 ms for input, then calls dos::timer_catch_up before polling again.
    h.wait_input_us(10'000);
    dos::timer_catch_up();
  }
}

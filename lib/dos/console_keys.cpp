// Provisional text-screen keyboard and clock seed, until the BIOS keyboard and
// timer stand-ins take these over.
#include <ctime>

#include "host/host.h"
#include "lib/platform.h"

int console_getch() {
  host::Host& h = host::get();
  while (true) {
    host::Event ev;
    while (h.poll_event(ev)) {
      if (ev.kind == host::Event::Kind::Text && ev.ch < 256) return int(ev.ch);
      if (ev.kind == host::Event::Kind::KeyDown && ev.scancode == host::scan::Enter) return 13;
      if (ev.kind == host::Event::Kind::KeyDown && ev.scancode == host::scan::Escape) return 27;
    }
    h.wait_input_us(10'000);
  }
}

uint32_t platform_clock_seed() {
  if (host::installed() && host::get().headless()) return 0;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return uint32_t(secs * 18.2065);
}

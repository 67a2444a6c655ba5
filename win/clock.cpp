/*
 * Clocks and waits taken from the installed host; without a host the clock reads 0 plus the
 * offset, and delays and idling return at once.
 */
#include "win/clock.h"

#include "host/host.h"
#include "lib/platform.h"

namespace win {

namespace {
uint32_t g_offset_ms = 0;
}

// The offset is added after the division, so the sum wraps modulo 2^32.
uint32_t time_get_time() { return uint32_t(platform_clock_us() / 1000) + g_offset_ms; }
void time_set_offset(uint32_t offset_ms) { g_offset_ms = offset_ms; }

}  // namespace win

uint64_t platform_clock_us() { return host::installed() ? host::get().now_us() : 0; }
uint32_t platform_clock_seed() { return win::time_get_time(); }

void platform_delay_ms(int ms) {
  if (ms > 0 && host::installed()) host::get().sleep_us(uint64_t(ms) * 1000);
}

void platform_idle() {
  if (!host::installed()) return;
  host::get().wait_input_us(1000);
}

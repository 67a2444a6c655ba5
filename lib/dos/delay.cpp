/*
 * Sleeps for the given milliseconds; zero or less returns at once.
 */
#include "host/host.h"
#include "lib/platform.h"

void platform_delay_ms(int ms) {
  if (ms > 0) host::get().sleep_us(uint64_t(ms) * 1000);
}

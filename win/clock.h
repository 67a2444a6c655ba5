// The Windows machine's clocks: the system's millisecond clock (timeGetTime), and the
// waits and idle points of lib/platform.h on the host.
#pragma once

#include <cstdint>

namespace win {

// Milliseconds on the system clock, wrapping after 2^32 (headless: the virtual clock).
uint32_t time_get_time();
// Moves the clock's reading by an offset (tests: a countdown across the wrap).
void time_set_offset(uint32_t offset_ms);

}  // namespace win

// The machine's clock for shared code, on the host.
#include "host/host.h"
#include "lib/platform.h"

uint64_t platform_clock_us() { return host::installed() ? host::get().now_us() : 0; }

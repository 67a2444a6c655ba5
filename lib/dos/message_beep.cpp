// The DOS machine has no system beep of this kind: the beep stays silent.
#include "lib/platform.h"

void platform_message_beep(uint32_t) {}

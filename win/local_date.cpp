// The Windows local time call (GetLocalTime), for today's date: the host's calendar.
#include "host/host.h"
#include "lib/platform.h"

PlatformDate platform_today() {
  const host::CalendarDate d = host::calendar_today();
  return PlatformDate{uint8_t(d.day), uint8_t(d.month), uint16_t(d.year), uint8_t(d.weekday)};
}

// The session clock's text, the same in both programs.
#include <cstdio>

#include "lib/timer.h"

const char* clock_format_hms(int32_t seconds) {
  static char text[40];
  int32_t h = seconds / 3600;
  int32_t m = seconds / 60 % 60;
  int32_t s = seconds % 60;
  std::snprintf(text, sizeof text, "%d : %s%d . %s%d", int(h), (m < 10 ? "0" : ""), int(m), (s < 10 ? "0" : ""),
                int(s));
  return text;
}

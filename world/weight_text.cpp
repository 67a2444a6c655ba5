#include "world/weight_text.h"

#include <cstdio>

const char* session_format_weight(int32_t drams) {
  static char text[48];
  std::snprintf(text, sizeof text, "%ld lb, %ld oz, %ld dr", long(drams / 256), long(drams % 256 / 16),
                long(drams % 16));
  return text;
}

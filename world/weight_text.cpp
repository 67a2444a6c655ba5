/*
 * Turns drams and inches into short display strings, each function splitting its value by division
 * and remainder and then formatting the parts into its own static buffer.
 */
#include "world/weight_text.h"

#include <cstdio>

const char* session_format_weight(int32_t drams) {
  static char text[48];
  const int32_t pounds = drams / 256, rest = drams % 256;
  std::snprintf(text, sizeof text, "%d lb, %d oz, %d dr", int(pounds), int(rest / 16), int(rest % 16));
  return text;
}

const char* records_weight_columns_text(int32_t drams) {
  static char text[48];
  const int32_t pounds = drams / 256, rest = drams % 256;
  // For 4097 drams there are 16 pounds with a rest of 1, which gives 0 ounces and 1 dram, printed
  // as "16  00  01".
  std::snprintf(text, sizeof text, "%d  %02d  %02d", int(pounds), int(rest / 16), int(rest % 16));
  return text;
}

const char* results_inches_text(int inches) {
  static char text[32];
  if (inches < 0) inches = 0;
  std::snprintf(text, sizeof text, "%d' %d''", inches / 12, inches % 12);
  return text;
}

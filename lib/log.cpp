#include "lib/log.h"

#include <cstdio>

#include "host/files.h"

uint8_t log_enabled = 0;

int log_append_text(int enabled, const char* file_name, const char* text, int newline) {
  if (!enabled || !file_name) return 0;
  FILE* f = host::open_file(file_name, "a+");
  if (!f) return 0;
  if (text) std::fputs(text, f);
  // Logs are plain text files of this machine: lines end in LF.
  if (newline) std::fputs("\n", f);
  std::fclose(f);
  return 1;
}

int log_append_int(int enabled, const char* file_name, long value, int newline) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld", value);
  return log_append_text(enabled, file_name, buffer, newline);
}

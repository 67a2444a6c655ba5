/*
 * Reads keys of numbered Float sections and counts floats up to the first section without a Name.
 */
#include "session/float_catalogue.h"

#include "host/files.h"
#include "lib/ini.h"

const char* float_ini_read(const char* key, int n) {
  return ini_read_numbered("Float", key, n, "<None>", FLOAT_CATALOGUE_FILE);
}

int float_count() {
  int n = 0;
  while (n < kMaxFloats && !host::iequals(float_ini_read("Name", n), "<None>")) ++n;
  return n;
}

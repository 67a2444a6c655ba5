// The INI reader on arbitrary file contents: a handful of lookups through the path
// resolver, over a temporary game folder.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_game_folder.h"
#include "lib/ini.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f("ini", {});
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!folder().write("t.ini", data, size)) return 0;
  static const char* const kSections[] = {"Fishing", "", "S", "venue(1)", "Levels"};
  static const char* const kKeys[] = {"Log", "hwtest", "k", "", "L000"};
  for (const char* s : kSections)
    for (const char* k : kKeys) {
      const char* v = ini_read_string(s, k, "D", "t.ini");
      if (std::strlen(v) > 255) __builtin_trap();
    }
  ini_read_numbered("venue", "Name", 12, "D", "T.INI");
  ini_key_exists("S", "k", "t.ini");
  return 0;
}

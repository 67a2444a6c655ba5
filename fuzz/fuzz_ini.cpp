// The INI reader on arbitrary file contents: a handful of lookups through the path
// resolver, over a temporary game folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "lib/ini.h"

namespace {
struct Folder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quill_fuzz_ini_" + std::to_string(::getpid()));
  Folder() {
    std::filesystem::create_directories(dir);
    host::set_game_dir(dir);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
const std::filesystem::path& folder() {
  static const Folder f;
  return f.dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = folder();
  FILE* f = std::fopen((dir / "t.ini").c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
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

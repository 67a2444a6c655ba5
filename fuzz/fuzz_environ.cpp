// Fuzzes the environment file reader with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "lib/environ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  env_parse(reinterpret_cast<const char*>(data), size);
  for (const char* dir : {env_font_dir(), env_cursor_dir(), env_home_dir(), env_icon_dir(), env_image_dir()})
    if (dir && std::strlen(dir) > 219) __builtin_trap();
  return 0;
}

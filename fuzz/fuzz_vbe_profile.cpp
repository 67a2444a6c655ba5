// Bytes as the FISHING_VBE setting of the video adapter stand-in: parsed, and an
// accepted profile installed and asked for its first mode's information.
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/dos/vbe_adapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto profile = dos::vbe_parse_profile(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!profile) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  profile->trace_file.clear();  // the trace would be written to disk at exit
  dos::vbe_adapter_install(*profile);
  if (dos::vbe_adapter_profile().modes != profile->modes) __builtin_trap();
  return 0;
}

// Bytes as a headless input script: parsed as the headless host parses --script. A
// refused script names its line; an accepted one keeps its steps in time order within
// the longest run a script may have.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = host::parse_script(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script) {
    if (!error.starts_with("line ")) __builtin_trap();
    return 0;
  }
  uint64_t last = 0;
  for (const host::ScriptStep& s : script->steps) {
    if (s.at_us < last || s.at_us > script->end_us) __builtin_trap();
    last = s.at_us;
  }
  if (script->end_us > host::kMaxScriptUs) __builtin_trap();
  return 0;
}

// The INI reader on arbitrary file contents: lookups of names the input itself holds
// (and a few fixed ones) answered from the INI cache must equal a scan of the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_ini_input.h"
#include "lib/ini.h"

namespace {
std::string trimmed(std::string s) {
  const char* blanks = " \t";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Section and key names as the input spells them (any case), a few of each.
void names_in(const uint8_t* data, size_t size, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  while (pos < text.size() && (sections.size() < 6 || keys.size() < 6)) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t open = line.find('['), close = line.find(']');
    if (open != std::string::npos && close != std::string::npos && close > open && sections.size() < 6)
      sections.push_back(trimmed(line.substr(open + 1, close - open - 1)));
    size_t eq = line.find('=');
    if (eq != std::string::npos && keys.size() < 6) keys.push_back(trimmed(line.substr(0, eq)));
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzIniInput input("t.ini", data, size);
  if (!input) return 0;
  std::vector<std::string> sections = {"Fishing", "", "venue(1)"}, keys = {"Log", "", "L000"};
  names_in(data, size, sections, keys);
  for (const std::string& s : sections)
    for (const std::string& k : keys) {
      // Upper case for the cached lookup: names match without regard to case.
      std::string upper = k;
      std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
      const std::string scanned = ini_scan_string(s.c_str(), k.c_str(), "\x01", "t.ini");
      const char* cached = ini_read_string(s.c_str(), upper.c_str(), "\x01", "T.INI");
      if (std::strlen(cached) > 255 || scanned != cached) __builtin_trap();
    }
  ini_read_numbered("venue", "Name", 12, "D", "T.INI");
  ini_key_exists("S", "k", "t.ini");
  return 0;
}

// The INI reader on arbitrary file contents: lookups of names the input itself holds
// (and a few fixed ones) answered from the INI cache must equal a scan of the file.
// Every pair of names is looked up in one scan (ini_scan_key_lines, the walk of the
// scanning lookup), and one pair, chosen by the input, also by the scanning lookup
// itself: a scan a pair cost far more than the lookups it checks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_ini_input.h"
#include "host/files.h"
#include "lib/ini.h"

namespace {
std::string_view trimmed(std::string_view s) {
  const char* blanks = " \t";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Section and key names as the input spells them (any case), a few of each.
void names_in(const uint8_t* data, size_t size, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  while (pos < text.size() && (sections.size() < 6 || keys.size() < 6)) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t open = line.find('['), close = line.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open && sections.size() < 6)
      sections.emplace_back(trimmed(line.substr(open + 1, close - open - 1)));
    size_t eq = line.find('=');
    if (eq != std::string_view::npos && keys.size() < 6) keys.emplace_back(trimmed(line.substr(0, eq)));
  }
}

// The values of every pair of names, found in one scan: by the scanning lookup's rules,
// the first key line of the key in any section of the section's name.
struct Scanned {
  const std::vector<std::string>& sections;
  const std::vector<std::string>& keys;
  std::vector<std::string> values;  // by section, then key
  std::vector<bool> found;
  size_t left;
};

bool scan_line(void* context, const char* section, const char* line, int first) {
  // Names as C strings, as the lookups take them (a NUL in the input ends a name).
  auto& s = *static_cast<Scanned*>(context);
  bool in[16] = {};
  bool any = false;
  for (size_t i = 0; i < s.sections.size(); ++i) any |= in[i] = host::iequals(section, s.sections[i].c_str());
  char name[128];
  int eq = 0;
  if (!any || !ini_parse_key(line, first, name, sizeof name, &eq)) return false;
  for (size_t k = 0; k < s.keys.size(); ++k) {
    if (!host::iequals(name, s.keys[k].c_str())) continue;
    for (size_t i = 0; i < s.sections.size(); ++i) {
      const size_t at = i * s.keys.size() + k;
      if (!in[i] || s.found[at]) continue;
      char value[256];
      ini_parse_value(line, eq, value, sizeof value);
      s.values[at] = value;
      s.found[at] = true;
      --s.left;
    }
  }
  return s.left == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzIniInput input("t.ini", data, size);
  if (!input) return 0;
  std::vector<std::string> sections = {"Fishing", "", "venue(1)"}, keys = {"Log", "", "L000"};
  names_in(data, size, sections, keys);
  const size_t pairs = sections.size() * keys.size();
  Scanned scanned{sections, keys, std::vector<std::string>(pairs, "\x01"), std::vector<bool>(pairs), pairs};
  ini_scan_key_lines("t.ini", scan_line, &scanned);
  // Upper case for the cached lookup: names match without regard to case.
  std::vector<std::string> upper = keys;
  for (std::string& key : upper)
    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  for (size_t i = 0; i < sections.size(); ++i)
    for (size_t k = 0; k < keys.size(); ++k) {
      const char* cached = ini_read_string(sections[i].c_str(), upper[k].c_str(), "\x01", "T.INI");
      if (std::strlen(cached) > 255 || scanned.values[i * keys.size() + k] != cached) __builtin_trap();
    }
  // The scanning lookup itself, on one pair the input picks.
  const size_t at = (size * 7 + (size ? data[size / 2] : 0)) % pairs;
  const std::string& s = sections[at / keys.size()];
  const std::string& k = keys[at % keys.size()];
  if (scanned.values[at] != ini_scan_string(s.c_str(), k.c_str(), "\x01", "t.ini")) __builtin_trap();
  ini_read_numbered("venue", "Name", 12, "D", "T.INI");
  ini_key_exists("S", "k", "T.INI");
  return 0;
}

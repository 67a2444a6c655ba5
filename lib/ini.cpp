#include "lib/ini.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/files.h"
#include "lib/ini_cache.h"

char ini_line[256];
char ini_value[256];

namespace {

constexpr int kMaxLine = 255;
constexpr int kNameSize = 128;  // names up to 127 characters
constexpr int kNumberedSize = 52;  // "base(n)" up to 51 characters

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Copies line[from, to) without leading and trailing blanks into out (bounded).
void copy_trimmed(const char* line, int from, int to, char* out, int out_size) {
  while (from < to && is_blank(line[from])) ++from;
  while (to > from && is_blank(line[to - 1])) --to;
  int n = to - from;
  if (n > out_size - 1) n = out_size - 1;
  if (n < 0) n = 0;
  std::memcpy(out, line + from, size_t(n));
  out[n] = '\0';
}

}  // namespace

int ini_read_line(FILE* f, char* buffer) {
  int len = 0;
  while (true) {
    int c = std::fgetc(f);
    if (c == EOF) {
      buffer[len] = '\0';
      return len + 1000;
    }
    if (c == '\r' || c == '\n') {
      // The byte after a line end is taken as the second half of a CR LF pair,
      // whatever it is.
      if (std::fgetc(f) == EOF) {
        buffer[len] = '\0';
        return len + 1000;
      }
      break;
    }
    buffer[len++] = char(c);
    if (len == kMaxLine) break;  // the rest of the physical line is the next line
  }
  buffer[len] = '\0';
  return len;
}

int ini_classify_line(const char* line, int* first_non_blank) {
  int i = 0;
  while (is_blank(line[i])) ++i;
  if (first_non_blank) *first_non_blank = i;
  if (line[i] == '\0') return INI_LINE_BLANK;
  if (line[i] == ';') return INI_LINE_COMMENT;
  if (line[i] == '[') return INI_LINE_SECTION;
  return INI_LINE_KEY;
}

int ini_parse_section(const char* line, int start, char* name, int name_size) {
  const char* open = line + start;  // the '['
  const char* close = std::strchr(open + 1, ']');
  if (!close) return 0;
  copy_trimmed(line, int(open + 1 - line), int(close - line), name, name_size);
  return 1;
}

int ini_parse_key(const char* line, int start, char* key, int key_size, int* equals_pos) {
  const char* eq = std::strchr(line + start, '=');
  if (!eq) return 0;
  copy_trimmed(line, start, int(eq - line), key, key_size);
  if (equals_pos) *equals_pos = int(eq - line);
  return 1;
}

void ini_parse_value(const char* line, int equals_pos, char* value, int value_size) {
  copy_trimmed(line, equals_pos + 1, int(std::strlen(line)), value, value_size);
}

const char* ini_scan_string(const char* section, const char* key, const char* default_value, const char* path) {
  if (!section || !key) return default_value;
  FILE* f = host::open_file(path ? path : "", "rb");
  if (!f) return default_value;
  char current[kNameSize] = "";
  bool in_section = false;  // lines before the first section line belong to none
  char name[kNameSize];
  bool last = false;
  while (!last) {
    int len = ini_read_line(f, ini_line);
    if (len >= 1000) {
      len -= 1000;
      last = true;
    }
    if (len == 0) continue;
    int first = 0;
    int kind = ini_classify_line(ini_line, &first);
    if (kind == INI_LINE_SECTION) {
      if (ini_parse_section(ini_line, first, name, kNameSize)) {
        std::memcpy(current, name, sizeof current);
        in_section = true;
      }
    } else if (kind == INI_LINE_KEY && in_section && host::iequals(current, section)) {
      int eq = 0;
      if (ini_parse_key(ini_line, first, name, kNameSize, &eq) && host::iequals(name, key)) {
        ini_parse_value(ini_line, eq, ini_value, sizeof ini_value);
        std::fclose(f);
        return ini_value;
      }
    }
  }
  std::fclose(f);
  return default_value;
}

const char* ini_read_string(const char* section, const char* key, const char* default_value, const char* path) {
  if (!section || !key) return default_value;
  bool too_big = false;
  const IniTable* table = ini_cache_table(path ? path : "", too_big);
  if (!table) return too_big ? ini_scan_string(section, key, default_value, path) : default_value;
  auto value = table->find(section, key);
  if (!value) return default_value;
  std::memcpy(ini_value, value->data(), value->size());
  ini_value[value->size()] = '\0';
  return ini_value;
}

const char* ini_read_numbered(const char* section_base, const char* key, int n, const char* default_value,
                              const char* path) {
  char section[kNumberedSize];
  std::snprintf(section, sizeof section, "%s(%d)", section_base, n);
  return ini_read_string(section, key, default_value, path);
}

int ini_key_exists(const char* section, const char* key, const char* path) {
  static const char kAbsent[] = "[XNONEX]";
  const char* v = ini_read_string(section, key, kAbsent, path);
  return host::iequals(v, kAbsent) ? 0 : 1;
}

int ini_section_exists(const char* section, const char* path) {
  if (!section) return 0;
  bool too_big = false;
  if (const IniTable* table = ini_cache_table(path ? path : "", too_big)) return table->has_section(section) ? 1 : 0;
  if (!too_big) return 0;
  auto bytes = host::read_file(path ? path : "");
  if (!bytes) return 0;
  return IniTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())).has_section(section);
}

int ini_to_int(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (errno == ERANGE) return v < 0 ? INT_MIN : INT_MAX;
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

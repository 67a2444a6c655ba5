#include "lib/ini.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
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
  // The stream is locked once a line, not once a byte (getc takes the lock every call).
  flockfile(f);
  int len = 0;
  int result = -1;
  while (result < 0) {
    int c = getc_unlocked(f);
    if (c == EOF) {
      result = len + 1000;
    } else if (c == '\r' || c == '\n') {
      // The byte after a line end is taken as the second half of a CR LF pair,
      // whatever it is.
      result = getc_unlocked(f) == EOF ? len + 1000 : len;
    } else {
      buffer[len++] = char(c);
      if (len == kMaxLine) result = len;  // the rest of the physical line is the next line
    }
  }
  funlockfile(f);
  buffer[len] = '\0';
  return result;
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

int ini_scan_key_lines(const char* path, IniKeyLineVisitor visit, void* context) {
  FILE* f = host::open_file(path ? path : "", "rb");
  if (!f) return 0;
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
    } else if (kind == INI_LINE_KEY && in_section && visit(context, current, ini_line, first)) {
      break;
    }
  }
  std::fclose(f);
  return 1;
}

const char* ini_scan_string(const char* section, const char* key, const char* default_value, const char* path) {
  if (!section || !key) return default_value;
  struct Wanted {
    const char* section;
    const char* key;
    bool found;
  } wanted{section, key, false};
  ini_scan_key_lines(path, [](void* context, const char* current, const char* line, int first) {
    auto& w = *static_cast<Wanted*>(context);
    if (!host::iequals(current, w.section)) return false;
    char name[kNameSize];
    int eq = 0;
    if (!ini_parse_key(line, first, name, kNameSize, &eq) || !host::iequals(name, w.key)) return false;
    ini_parse_value(line, eq, ini_value, sizeof ini_value);
    w.found = true;
    return true;
  }, &wanted);
  return wanted.found ? ini_value : default_value;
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
  // "base(n)", cut to what the buffer holds as snprintf cuts it: built by hand, since
  // the game makes hundreds of numbered lookups at a time (a catalogue's every record)
  // and formatting was a good part of each.
  char section[kNumberedSize];
  char number[16];
  number[0] = '(';
  char* digits_end = std::to_chars(number + 1, number + sizeof number - 1, n).ptr;
  *digits_end++ = ')';
  const size_t base = section_base ? std::strlen(section_base) : 0;
  const size_t kept = std::min(base, sizeof section - 1);
  if (kept) std::memcpy(section, section_base, kept);
  const size_t more = std::min(size_t(digits_end - number), sizeof section - 1 - kept);
  std::memcpy(section + kept, number, more);
  section[kept + more] = '\0';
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
  // No memory to hold the file: its lines are read one by one.
  FILE* f = host::open_file(path ? path : "", "rb");
  if (!f) return 0;
  char name[kNameSize];
  int found = 0;
  for (bool last = false; !last && !found;) {
    int len = ini_read_line(f, ini_line);
    if (len >= 1000) last = true;
    int first = 0;
    found = ini_classify_line(ini_line, &first) == INI_LINE_SECTION &&
            ini_parse_section(ini_line, first, name, kNameSize) && host::iequals(name, section);
  }
  std::fclose(f);
  return found;
}

int ini_to_int(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (errno == ERANGE) return v < 0 ? INT_MIN : INT_MAX;
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

#include "tools/jar_archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "host/files.h"
#include "lib/platform.h"
#include "lib/report.h"

static_assert(std::endian::native == std::endian::little, "the archive is read and written as it lies in memory");

namespace {

// The one archive being written.
struct OpenArchive {
  std::string path;
  std::vector<uint8_t> bytes;
  uint32_t link = kJarLinkStart;
  std::unordered_set<std::string> names;  // normalised, lower case
};
std::optional<OpenArchive> g_open;

std::string name_key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  char prev = 0;
  for (char c : name) {
    if (c == '\\') c = '/';
    if (c == '/' && prev == '/') continue;
    key += host::ascii_lower(c);
    prev = c;
  }
  return key;
}

template <class T>
void put(std::vector<uint8_t>& out, size_t at, const T& value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Links and writes a new entry's header and name for size bytes of data; the caller
// appends the data. False when the archive would pass what its offsets can say.
bool append_head(std::string_view name, size_t size, int32_t rule, uint16_t date, uint16_t time) {
  OpenArchive& a = *g_open;
  const uint32_t at = uint32_t(a.bytes.size());
  if (a.bytes.size() + sizeof(JarEntry) + name.size() + 1 + size > size_t(INT32_MAX)) {
    report_line("export: " + std::string(name) + " not stored: the archive would pass 2 GiB");
    return false;
  }
  int32_t link_value = int32_t(at);
  put(a.bytes, a.link, link_value);
  a.link = at;  // the new entry's next field is its first
  JarEntry e;
  e.size = int32_t(size);
  e.data_offset = int32_t(at + sizeof(JarEntry) + name.size() + 1);
  e.dos_date = date;
  e.dos_time = time;
  e.rule = rule;
  a.bytes.resize(a.bytes.size() + sizeof e);
  put(a.bytes, at, e);
  a.bytes.insert(a.bytes.end(), name.begin(), name.end());
  a.bytes.push_back(0);
  a.names.insert(name_key(name));
  return true;
}

// Whether the name may be stored: one the import would take.
bool storable(std::string_view name) {
  std::string normalised;
  const std::string problem = jar_name_problem(name, normalised);
  if (problem.empty() && name.size() + 1 <= kJarMaxName) return true;
  report_line("export: " + std::string(name) + " not stored: " + (problem.empty() ? "name too long" : problem));
  return false;
}

}  // namespace

uint16_t jar_dos_date(int year, int month, int day) {
  const int y = std::clamp(year - 1980, 0, 127);
  return uint16_t(y << 9 | std::clamp(month, 1, 12) << 5 | std::clamp(day, 1, 31));
}

uint16_t jar_dos_time(int hour, int minute, int second) {
  return uint16_t(std::clamp(hour, 0, 23) << 11 | std::clamp(minute, 0, 59) << 5 | std::clamp(second, 0, 59) / 2);
}

int jar_create(const char* path) {
  g_open.reset();
  if (!path || !host::resolve_for_write(path)) return 0;
  OpenArchive a;
  a.path = path;
  const PlatformDate today = platform_today();
  JarHeader h;
  h.day = today.day;
  h.month = today.month;
  h.year = today.year;
  h.weekday = today.weekday;
  a.bytes.resize(sizeof h);
  put(a.bytes, 0, h);
  g_open = std::move(a);
  return 1;
}

int jar_find(const char* path) {
  if (!g_open) return 2;
  return g_open->names.count(name_key(path ? path : "")) ? 1 : 0;
}

int jar_add_bytes(std::string_view name, std::span<const uint8_t> bytes, int32_t rule) {
  if (!g_open || g_open->names.count(name_key(name))) return 0;
  if (!storable(name)) return 0;
  const host::CalendarTime t;  // made now, in memory: the headless stamp
  const PlatformDate today = platform_today();
  if (!append_head(name, bytes.size(), rule, jar_dos_date(today.year, today.month, today.day),
                   jar_dos_time(t.hour, t.minute, t.second)))
    return -1;
  g_open->bytes.insert(g_open->bytes.end(), bytes.begin(), bytes.end());
  return 1;
}

int jar_add_file(const char* path, int32_t rule) {
  if (!g_open || !path || g_open->names.count(name_key(path))) return 0;
  if (!storable(path)) return 0;
  // Read straight into the archive's tail: the file's bytes are copied once.
  host::FileReader source(path);
  if (!source.is_open() || source.size() > kJarMaxBytes) {
    if (source.is_open()) report_line(std::string("export: ") + path + " not stored: larger than 64 MiB");
    return -1;
  }
  const auto t = host::file_change_time(path).value_or(host::CalendarTime{});
  OpenArchive& a = *g_open;
  const std::vector<uint8_t>::size_type before = a.bytes.size();
  const uint32_t link_before = a.link;
  const size_t size = size_t(source.size());
  if (!append_head(path, size, rule, jar_dos_date(t.year, t.month, t.day), jar_dos_time(t.hour, t.minute, t.second)))
    return -1;
  const size_t start = a.bytes.size();
  a.bytes.resize(start + size);
  size_t got = 0;
  while (got < size) {
    const long n = source.read_at(got, a.bytes.data() + start + got, size - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  if (got == size) return 1;
  // Cut short while read: the entry goes again, its link too.
  a.bytes.resize(before);
  a.link = link_before;
  int32_t none = 0;
  put(a.bytes, a.link, none);
  a.names.erase(name_key(path));
  report_line(std::string("export: ") + path + " not stored: cannot be read");
  return -1;
}

int jar_close() {
  if (!g_open) return 0;
  OpenArchive a = std::move(*g_open);
  g_open.reset();
  return host::write_file_atomic(a.path, a.bytes.data(), a.bytes.size()) ? 1 : 0;
}

const std::vector<uint8_t>* jar_open_bytes() { return g_open ? &g_open->bytes : nullptr; }

std::string jar_name_problem(std::string_view stored, std::string& normalised) {
  normalised.clear();
  if (stored.empty()) return "a file without a name";
  for (unsigned char c : stored) {
    if (c < 0x20 || c == 0x7F) return "a name with a control byte";
    if (c != 0 && std::strchr("*?\"<>|:", c)) return "a name with \"" + std::string(1, char(c)) + "\"";
  }
  if (stored.front() == '/' || stored.front() == '\\') return "an absolute name: " + std::string(stored);
  if (stored.back() == '/' || stored.back() == '\\') return "a folder's name: " + std::string(stored);
  char prev = 0;
  for (char c : stored) {
    if (c == '\\') c = '/';
    if (c == '/' && prev == '/') continue;
    normalised += c;
    prev = c;
  }
  size_t start = 0;
  while (start <= normalised.size()) {
    size_t slash = normalised.find('/', start);
    if (slash == std::string::npos) slash = normalised.size();
    const std::string_view part = std::string_view(normalised).substr(start, slash - start);
    if (part == "." || part == "..") return "a name with a \"" + std::string(part) + "\" part: " + std::string(stored);
    start = slash + 1;
  }
  return {};
}

bool jar_read_name(std::span<const uint8_t> bytes, size_t offset, std::string& name) {
  if (offset >= bytes.size()) return false;
  const size_t limit = std::min(bytes.size() - offset, kJarMaxName);
  const auto* begin = bytes.data() + offset;
  const auto* end = static_cast<const uint8_t*>(std::memchr(begin, 0, limit));
  if (!end) return false;
  name.assign(reinterpret_cast<const char*>(begin), size_t(end - begin));
  return true;
}

bool jar_parse(std::span<const uint8_t> bytes, JarContents& out) {
  out.entries.clear();
  out.error.clear();
  auto fail = [&](std::string why) {
    out.entries.clear();
    out.error = std::move(why);
    return false;
  };
  if (bytes.size() > kJarMaxBytes) return fail("larger than 64 MiB");
  if (bytes.size() < sizeof(JarHeader)) return fail("shorter than its header");
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  if (out.header.header_length != 13) return fail("header length " + std::to_string(out.header.header_length) + ", not 13");
  int64_t at = out.header.first_entry;
  int64_t floor = int64_t(sizeof(JarHeader));  // the next entry must begin here or later
  while (at != 0) {
    auto where = [at](const char* what) { return "entry at " + std::to_string(at) + ": " + what; };
    if (at < floor) return fail(where(at < 13 ? "inside the header" : "a link back or into an earlier entry"));
    if (at + int64_t(sizeof(JarEntry)) > int64_t(bytes.size())) return fail(where("its header passes the end"));
    JarStored& s = out.entries.emplace_back();
    s.offset = uint32_t(at);
    std::memcpy(&s.entry, bytes.data() + at, sizeof s.entry);
    if (!jar_read_name(bytes, size_t(at) + sizeof(JarEntry), s.stored)) return fail(where("its name does not end"));
    const int64_t data = at + int64_t(sizeof(JarEntry)) + int64_t(s.stored.size()) + 1;
    if (s.entry.data_offset != data) return fail(where("its data does not follow its name"));
    if (s.entry.size < 0) return fail(where("a negative size"));
    if (data + s.entry.size > int64_t(bytes.size())) return fail(where("its data passes the end"));
    std::string problem = jar_name_problem(s.stored, s.name);
    if (!problem.empty()) return fail(std::move(problem));
    floor = data + s.entry.size;
    at = s.entry.next;
  }
  return true;
}

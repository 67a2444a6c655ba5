#include "tools/jar_archive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>

#include "host/files.h"
#include "lib/platform.h"
#include "lib/report.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "the archive is read and written as it lies in memory");

namespace {

// An entry of the archive being gathered: bytes made in memory, or a file read at the
// close straight into its place.
struct Pending {
  std::string name;  // as stored
  int32_t rule = 0;
  uint16_t date = 0, time = 0;
  size_t size = 0;
  bool from_file = false;
  std::vector<uint8_t> bytes;  // the bytes made in memory
};

// The one archive being written.
struct OpenArchive {
  std::string path;
  JarHeader header;
  std::vector<Pending> entries;
  size_t size = sizeof(JarHeader);        // the archive's bytes so far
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
void put(uint8_t* out, size_t at, const T& value) {
  std::memcpy(out + at, &value, sizeof value);
}

// Takes a new entry of size bytes of data; the caller gives the bytes (or the file).
// Null when the archive would pass what its offsets can say.
Pending* append_entry(std::string_view name, size_t size, int32_t rule, uint16_t date, uint16_t time) {
  OpenArchive& a = *g_open;
  const size_t grows = sizeof(JarEntry) + name.size() + 1 + size;
  if (a.size + grows > size_t(INT32_MAX)) {
    report_line("export: " + std::string(name) + " not stored: the archive would pass 2 GiB");
    return nullptr;
  }
  a.size += grows;
  Pending& e = a.entries.emplace_back();
  e.name = name;
  e.rule = rule;
  e.date = date;
  e.time = time;
  e.size = size;
  a.names.insert(name_key(name));
  return &e;
}

// Whether the name may be stored: one the import would take.
bool storable(std::string_view name) {
  std::string normalised;
  const std::string problem = jar_name_problem(name, normalised);
  if (problem.empty() && name.size() + 1 <= kJarMaxName) return true;
  report_line("export: " + std::string(name) + " not stored: " + (problem.empty() ? "name too long" : problem));
  return false;
}

// Reads a file's size bytes into out: false when it cannot be read whole.
bool read_whole_into(const std::string& name, uint8_t* out, size_t size) {
  host::FileReader source(name);
  if (!source.is_open() || source.size() < size) return false;
  size_t got = 0;
  while (got < size) {
    const long n = source.read_at(got, out + got, size - got);
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

// A zero-terminated name at offset, ending within kJarMaxName bytes, as it lies there.
bool read_name_view(std::span<const uint8_t> bytes, size_t offset, std::string_view& name) {
  if (offset >= bytes.size()) return false;
  const size_t limit = std::min(bytes.size() - offset, kJarMaxName);
  const auto* begin = bytes.data() + offset;
  const auto* end = static_cast<const uint8_t*>(std::memchr(begin, 0, limit));
  if (!end) return false;
  name = std::string_view(reinterpret_cast<const char*>(begin), size_t(end - begin));
  return true;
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
  a.header.day = today.day;
  a.header.month = today.month;
  a.header.year = today.year;
  a.header.weekday = today.weekday;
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
  Pending* e = append_entry(name, bytes.size(), rule, jar_dos_date(today.year, today.month, today.day),
                            jar_dos_time(t.hour, t.minute, t.second));
  if (!e) return -1;
  e->bytes.assign(bytes.begin(), bytes.end());
  return 1;
}

int jar_add_file(const char* path, int32_t rule) {
  if (!g_open || !path || g_open->names.count(name_key(path))) return 0;
  if (!storable(path)) return 0;
  uint64_t size = 0;
  {
    host::FileReader source(path);
    if (!source.is_open() || source.size() > kJarMaxBytes) {
      if (source.is_open()) report_line(std::string("export: ") + path + " not stored: larger than 64 MiB");
      return -1;
    }
    size = source.size();
  }
  const auto t = host::file_change_time(path).value_or(host::CalendarTime{});
  Pending* e = append_entry(path, size_t(size), rule, jar_dos_date(t.year, t.month, t.day),
                            jar_dos_time(t.hour, t.minute, t.second));
  if (!e) return -1;
  e->from_file = true;
  return 1;
}

int jar_close() {
  if (!g_open) return 0;
  OpenArchive a = std::move(*g_open);
  g_open.reset();
  // Laid out once at its full size; every byte of it is written below (the files' own
  // straight from the file), so the block needs no clearing first.
  const auto out = std::make_unique_for_overwrite<uint8_t[]>(a.size);
  put(out.get(), 0, a.header);
  size_t at = sizeof(JarHeader), link = kJarLinkStart;
  for (const Pending& p : a.entries) {
    const size_t data = at + sizeof(JarEntry) + p.name.size() + 1;
    bool whole = true;
    if (p.from_file)
      whole = read_whole_into(p.name, out.get() + data, p.size);
    else if (p.size > 0)
      std::memcpy(out.get() + data, p.bytes.data(), p.size);
    if (!whole) {
      // Changed or gone since it was added: the entry is left out, its link too.
      report_line("export: " + p.name + " not stored: cannot be read");
      continue;
    }
    put(out.get(), link, int32_t(at));
    JarEntry e;
    e.size = int32_t(p.size);
    e.data_offset = int32_t(data);
    e.dos_date = p.date;
    e.dos_time = p.time;
    e.rule = p.rule;
    put(out.get(), at, e);
    std::memcpy(out.get() + at + sizeof(JarEntry), p.name.data(), p.name.size());
    out[at + sizeof(JarEntry) + p.name.size()] = 0;
    link = at;  // the entry's next field is its first
    at = data + p.size;
  }
  return host::write_file_atomic(a.path, out.get(), at) ? 1 : 0;
}

namespace {

constexpr std::array<bool, 256> kRefusedByte = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[size_t(c)] = true;
  t[0x7F] = true;
  for (unsigned char c : std::string_view("*?\"<>|:")) t[c] = true;
  return t;
}();
// A byte that is refused, or a "\": what keeps a name from being taken as it is.
constexpr std::array<bool, 256> kNotPlain = [] {
  std::array<bool, 256> t = kRefusedByte;
  t['\\'] = true;
  return t;
}();

// The common name, taken as it stands: no refused byte, no "\", no separator at either
// end or doubled, no "." or ".." part. (jar_name_problem says why any other is refused,
// or normalises it.)
bool plain_name(std::string_view s) {
  if (s.empty() || s.front() == '/' || s.back() == '/') return false;
  bool refused = false;
  for (unsigned char c : s) refused |= kNotPlain[c];
  if (refused) return false;
  for (size_t start = 0;;) {
    const size_t slash = s.find('/', start);
    const size_t length = (slash == std::string_view::npos ? s.size() : slash) - start;
    if (length == 0 || (length <= 2 && s[start] == '.' && (length == 1 || s[start + 1] == '.'))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// A name read in one go: where it ends and whether plain_name would take it as it stands.
struct NameWindow {
  size_t length = 0;
  bool plain = false;
};
constexpr size_t kNameWindow = 32;  // bytes looked at at once

// Where a window's bytes fall, bit i for byte i: the zero byte, refused bytes and "\\"
// (kNotPlain), "/" and ".".
struct WindowMasks {
  uint32_t zero = 0, not_plain = 0, slash = 0, dot = 0;
};

// Judges the name in a window from its masks, without a branch on its bytes: false when
// its zero byte is not there.
inline bool judge_window(const WindowMasks& m, NameWindow& out) {
  if (m.zero == 0) return false;
  const unsigned length = unsigned(std::countr_zero(m.zero));  // below 32
  const uint32_t in = (uint32_t(1) << length) - 1;
  const uint32_t last = in & ~(in >> 1);                // the name's last byte
  const uint32_t slash = m.slash & in, dot = m.dot & in;
  const uint32_t starts = slash << 1 | 1;               // each part's first byte
  const uint32_t ends = slash | uint32_t(1) << length;  // the byte after each part
  const uint32_t faults = (m.not_plain & in) |
                          (slash & (1 | slash >> 1 | last)) |      // a separator first, last or doubled
                          (dot & starts & ends >> 1) |             // a "." part
                          (dot & starts & dot >> 1 & ends >> 2);   // a ".." part
  out.length = length;
  out.plain = length > 0 && faults == 0;
  return true;
}

#if defined(__x86_64__) || defined(__i386__)
// Each byte's classes from a table by its low half and one by its high half, ANDed: bit
// 0x80 "/", 0x40 ".", the rest a byte kNotPlain holds (below 0x20; '"' and '*'; ":<>?";
// "\\" and "|"; 0x7F). A byte from 0x80 up is in no class.
constexpr uint8_t kByLow[16] = {0x01, 0x01, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01,
                                0x01, 0x01, 0x07, 0x01, 0x0D, 0x01, 0x45, 0x95};
constexpr uint8_t kByHigh[16] = {0x01, 0x01, 0xC2, 0x04, 0x00, 0x08, 0x00, 0x18,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

__attribute__((target("avx2"))) WindowMasks window_masks_avx2(const uint8_t* p) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i by_low = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kByLow)));
  const __m256i by_high = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kByHigh)));
  const __m256i low = _mm256_and_si256(v, nibble), high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
  const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(by_low, low), _mm256_shuffle_epi8(by_high, high));
  WindowMasks m;
  m.zero = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  m.not_plain = ~uint32_t(_mm256_movemask_epi8(
      _mm256_cmpeq_epi8(_mm256_and_si256(classes, _mm256_set1_epi8(0x3F)), _mm256_setzero_si256())));
  m.slash = uint32_t(_mm256_movemask_epi8(classes));
  m.dot = uint32_t(_mm256_movemask_epi8(_mm256_slli_epi16(classes, 1)));
  return m;
}
#endif

#if defined(__SSE2__)
// The same with SSE2 alone, sixteen bytes to a compare.
WindowMasks window_masks_sse2(const uint8_t* p) {
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  auto bits = [](__m128i a, __m128i b) {
    return uint32_t(_mm_movemask_epi8(a)) | uint32_t(_mm_movemask_epi8(b)) << 16;
  };
  auto equal = [&](char c) {
    const __m128i v = _mm_set1_epi8(c);
    return bits(_mm_cmpeq_epi8(lo, v), _mm_cmpeq_epi8(hi, v));
  };
  // Bytes below 0x20, then the others kNotPlain holds.
  const __m128i control = _mm_set1_epi8(0x1F);
  __m128i lo_out = _mm_cmpeq_epi8(_mm_min_epu8(lo, control), lo);
  __m128i hi_out = _mm_cmpeq_epi8(_mm_min_epu8(hi, control), hi);
  for (char c : std::string_view("\x7F*?\"<>|:\\")) {
    const __m128i v = _mm_set1_epi8(c);
    lo_out = _mm_or_si128(lo_out, _mm_cmpeq_epi8(lo, v));
    hi_out = _mm_or_si128(hi_out, _mm_cmpeq_epi8(hi, v));
  }
  WindowMasks m;
  m.zero = equal(0);
  m.not_plain = bits(lo_out, hi_out);
  m.slash = equal('/');
  m.dot = equal('.');
  return m;
}
#endif

// How the windows are read: the best way this machine has, unless a test says.
enum class WindowReader { None, Sse2, Avx2 };
WindowReader best_window_reader() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();  // may run before the constructors that would have done it
  if (__builtin_cpu_supports("avx2")) return WindowReader::Avx2;
#endif
#if defined(__SSE2__)
  return WindowReader::Sse2;
#else
  return WindowReader::None;
#endif
}
WindowReader g_window_reader = best_window_reader();

// The name starting at p, when it ends within the kNameWindow bytes readable there, all
// judged at once: false when its zero byte is not among them (or windows are not read).
bool scan_name_window(WindowReader reader, const uint8_t* p, NameWindow& out) {
  switch (reader) {
#if defined(__x86_64__) || defined(__i386__)
    case WindowReader::Avx2:
      return judge_window(window_masks_avx2(p), out);
#endif
#if defined(__SSE2__)
    case WindowReader::Sse2:
      return judge_window(window_masks_sse2(p), out);
#endif
    default:
      return false;
  }
}

}  // namespace

std::string jar_name_problem(std::string_view stored, std::string& normalised) {
  normalised.clear();
  normalised.reserve(stored.size());
  if (stored.empty()) return "a file without a name";
  for (unsigned char c : stored)
    if (kRefusedByte[c]) {
      if (c < 0x20 || c == 0x7F) return "a name with a control byte";
      return "a name with \"" + std::string(1, char(c)) + "\"";
    }
  if (stored.front() == '/' || stored.front() == '\\') return "an absolute name: " + std::string(stored);
  if (stored.back() == '/' || stored.back() == '\\') return "a folder's name: " + std::string(stored);
  char prev = 0;
  size_t part = 0, dots = 0;  // the current part's length and its dots
  auto part_problem = [&]() -> std::string {
    if (part == dots && (part == 1 || part == 2))
      return "a name with a \"" + std::string(part, '.') + "\" part: " + std::string(stored);
    return {};
  };
  for (char c : stored) {
    if (c == '\\') c = '/';
    if (c == '/' && prev == '/') continue;
    prev = c;
    normalised += c;
    if (c == '/') {
      if (std::string problem = part_problem(); !problem.empty()) return problem;
      part = dots = 0;
    } else {
      ++part;
      dots += c == '.';
    }
  }
  return part_problem();
}

void jar_set_name_scan(JarNameScan how) {
  switch (how) {
    case JarNameScan::Best:
      g_window_reader = best_window_reader();
      break;
    case JarNameScan::Sse2:
#if defined(__SSE2__)
      g_window_reader = WindowReader::Sse2;
      break;
#endif
    case JarNameScan::Bytes:
      g_window_reader = WindowReader::None;
      break;
  }
}

bool jar_read_name(std::span<const uint8_t> bytes, size_t offset, std::string& name) {
  std::string_view view;
  if (!read_name_view(bytes, offset, view)) return false;
  name.assign(view);
  return true;
}

JarStored JarContents::entry(size_t k) const {
  JarStored s;
  s.offset = offsets[k];
  std::memcpy(&s.entry, bytes.data() + s.offset, sizeof s.entry);
  // Checked: the name ends where the data begins.
  s.stored = std::string_view(reinterpret_cast<const char*>(bytes.data()) + s.offset + sizeof(JarEntry),
                              size_t(s.entry.data_offset) - s.offset - sizeof(JarEntry) - 1);
  s.name = s.stored;
  if (!renamed.empty()) {
    const auto it = std::lower_bound(renamed.begin(), renamed.end(), uint32_t(k));
    if (it != renamed.end() && *it == k) s.name = renamed_names[size_t(it - renamed.begin())];
  }
  return s;
}

bool jar_parse(std::vector<uint8_t> archive, JarContents& out) {
  out.bytes = std::move(archive);
  out.error.clear();
  out.offsets.clear();
  out.renamed.clear();
  out.renamed_names.clear();
  const std::span<const uint8_t> bytes = out.bytes;
  auto fail = [&](std::string why) {
    out.offsets.clear();
    out.renamed.clear();
    out.renamed_names.clear();
    out.error = std::move(why);
    return false;
  };
  if (bytes.size() > kJarMaxBytes) return fail("larger than 64 MiB");
  if (bytes.size() < sizeof(JarHeader)) return fail("shorter than its header");
  std::memcpy(&out.header, bytes.data(), sizeof out.header);
  if (out.header.header_length != 13) return fail("header length " + std::to_string(out.header.header_length) + ", not 13");
  const WindowReader reader = g_window_reader;
  // One walk along the chain; each entry's offset is kept, and a normalised name where
  // it differs from the stored one.
  int64_t at = out.header.first_entry;
  int64_t floor = int64_t(sizeof(JarHeader));  // the next entry must begin here or later
  while (at != 0) {
    auto where = [at](const char* what) { return "entry at " + std::to_string(at) + ": " + what; };
    if (at < floor) return fail(where(at < 13 ? "inside the header" : "a link back or into an earlier entry"));
    if (at + int64_t(sizeof(JarEntry)) > int64_t(bytes.size())) return fail(where("its header passes the end"));
    JarEntry e;
    std::memcpy(&e, bytes.data() + at, sizeof e);
    std::string_view stored;
    NameWindow window;
    const size_t name_at = size_t(at) + sizeof(JarEntry);
    if (name_at + kNameWindow <= bytes.size() && scan_name_window(reader, bytes.data() + name_at, window)) {
      stored = std::string_view(reinterpret_cast<const char*>(bytes.data()) + name_at, window.length);
    } else {
      if (!read_name_view(bytes, name_at, stored)) return fail(where("its name does not end"));
      window.plain = plain_name(stored);
    }
    const int64_t data = at + int64_t(sizeof(JarEntry)) + int64_t(stored.size()) + 1;
    if (e.data_offset != data) return fail(where("its data does not follow its name"));
    if (e.size < 0) return fail(where("a negative size"));
    if (data + e.size > int64_t(bytes.size())) return fail(where("its data passes the end"));
    if (!window.plain) {
      std::string normalised;
      if (std::string problem = jar_name_problem(stored, normalised); !problem.empty()) return fail(std::move(problem));
      if (normalised != stored) {
        out.renamed.push_back(uint32_t(out.offsets.size()));
        out.renamed_names.push_back(std::move(normalised));
      }
    }
    out.offsets.push_back(uint32_t(at));
    floor = data + e.size;
    at = e.next;
  }
  return true;
}

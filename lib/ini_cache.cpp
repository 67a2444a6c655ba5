#include "lib/ini_cache.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>

#include "host/files.h"
#include "lib/ini.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameSize = 128;  // names up to 127 characters, as the reader keeps them

// Lower-cases name into out; false when it is longer than any name the reader keeps.
// Eight bytes at a time: every lookup lower-cases its two names.
bool lowered(std::string_view name, char (&out)[kNameSize], size_t& length) {
  if (name.size() >= kNameSize) return false;
  for (size_t i = 0; i < name.size(); i += 8) {
    const size_t n = std::min<size_t>(8, name.size() - i);
    uint64_t w = 0;
    std::memcpy(&w, name.data() + i, n);
    w = host::ascii_lower8(w);
    std::memcpy(out + i, &w, n);
  }
  length = name.size();
  return true;
}

// How many times c occurs in bytes: memchr finds each, rather than a test of every byte.
size_t count_of(std::string_view bytes, char c) {
  size_t n = 0;
  const char* end = bytes.data() + bytes.size();
  for (const char* p = bytes.data(); p != end; ++p, ++n) {
    p = static_cast<const char*>(std::memchr(p, c, size_t(end - p)));
    if (!p) break;
  }
  return n;
}

}  // namespace

IniTable::IniTable(std::string_view bytes) {
  // Room for everything up front, from bounds the bytes give: keys and values are parts
  // of the file's lines, a key line holds an '=' and a section line a '[', and lines
  // end at CR, LF or every 255 characters. Growing by doubling would copy a large
  // catalogue several times over.
  const size_t equals = count_of(bytes, '='), opens = count_of(bytes, '[');
  const size_t line_ends = count_of(bytes, '\r') + count_of(bytes, '\n');
  text_.reserve(bytes.size());
  entries_.reserve(std::min(equals, line_ends + bytes.size() / 255 + 1));
  sections_.reserve(std::min(opens, line_ends + bytes.size() / 255 + 1));
  std::vector<Section*> by_number;  // each name's record, by its number
  bool grouped = true;              // each name's key lines one run (no name came back after another)

  // Lines are cut as the reader cuts them: at CR or LF (the byte after dropped), or
  // after 255 characters; each is then classified and parsed by the reader's own steps.
  char line[256];
  char name[kNameSize];
  char lower_name[kNameSize];
  size_t lower_length = 0;
  char value[256];
  Section* current = nullptr;  // lines before the first section belong to none
  size_t pos = 0;
  bool last = false;
  while (!last) {
    // The line ends at the first CR or LF among the next 255 bytes; without one, the
    // 255 bytes are a line (the rest of the physical line is the next), or what is left
    // is the last line.
    const size_t window = std::min<size_t>(255, pos < bytes.size() ? bytes.size() - pos : 0);
    const char* start = bytes.data() + std::min(pos, bytes.size());
    const char* cr = window ? static_cast<const char*>(std::memchr(start, '\r', window)) : nullptr;
    const char* lf = window ? static_cast<const char*>(std::memchr(start, '\n', window)) : nullptr;
    const char* end = !cr ? lf : !lf ? cr : std::min(cr, lf);
    size_t len = 0;
    if (end) {
      len = size_t(end - start);
      pos += len + 1;
      if (pos >= bytes.size()) last = true;
      ++pos;  // the byte after the line end, whatever it is
    } else {
      len = window;
      pos += window;
      if (window < 255) last = true;
    }
    if (len) std::memcpy(line, start, len);
    line[len] = '\0';
    if (len == 0) continue;
    int first = 0;
    int kind = ini_classify_line(line, &first);
    if (kind == INI_LINE_SECTION) {
      if (ini_parse_section(line, first, name, kNameSize)) {
        lowered(name, lower_name, lower_length);
        auto [it, added] = sections_.try_emplace(std::string(lower_name, lower_length));
        if (added) {
          it->second.number = uint32_t(by_number.size());
          by_number.push_back(&it->second);
        } else if (it->second.end != 0 && current != &it->second) {
          grouped = false;  // a name seen before, with key lines, comes back
        }
        current = &it->second;
      }
    } else if (kind == INI_LINE_KEY && current) {
      int eq = 0;
      if (!ini_parse_key(line, first, name, kNameSize, &eq)) continue;
      ini_parse_value(line, eq, value, sizeof value);
      Entry e;
      e.key = uint32_t(text_.size());
      lowered(name, lower_name, lower_length);
      e.key_length = uint8_t(lower_length);
      text_.append(lower_name, lower_length);
      e.value = uint32_t(text_.size());
      e.value_length = uint8_t(std::strlen(value));
      text_.append(value, e.value_length);
      e.section = current->number;
      if (current->end == 0) current->first = uint32_t(entries_.size());
      ++current->end;  // while parsing: how many key lines the name has
      entries_.push_back(e);
    }
  }

  if (grouped) {
    for (Section* s : by_number) s->end += s->first;
  } else {
    // Each name's key lines together, in file order: a stable counting sort.
    uint32_t at = 0;
    for (Section* s : by_number) {
      s->first = at;
      at += s->end;
      s->end = s->first;
    }
    std::vector<Entry> sorted(entries_.size());
    for (const Entry& e : entries_) sorted[by_number[e.section]->end++] = e;
    entries_ = std::move(sorted);
  }
  // What the bounds over-reserved is given back when it is much.
  if (text_.capacity() > 2 * text_.size() + 64) text_.shrink_to_fit();
  if (entries_.capacity() > 2 * entries_.size() + 4) entries_.shrink_to_fit();
}

std::optional<std::string_view> IniTable::find(std::string_view section, std::string_view key) const {
  char s[kNameSize], k[kNameSize];
  size_t s_len = 0, k_len = 0;
  if (!lowered(section, s, s_len) || !lowered(key, k, k_len)) return std::nullopt;
  auto it = sections_.find(std::string_view(s, s_len));
  if (it == sections_.end()) return std::nullopt;
  for (uint32_t i = it->second.first; i < it->second.end; ++i) {
    const Entry& e = entries_[i];
    if (e.key_length == k_len && std::memcmp(text_.data() + e.key, k, k_len) == 0)
      return std::string_view(text_.data() + e.value, e.value_length);
  }
  return std::nullopt;
}

bool IniTable::has_section(std::string_view section) const {
  char s[kNameSize];
  size_t s_len = 0;
  return lowered(section, s, s_len) && sections_.find(std::string_view(s, s_len)) != sections_.end();
}

size_t IniTable::bytes() const {
  return sizeof(IniTable) + text_.capacity() + entries_.capacity() * sizeof(Entry) + sections_.size() * 96;
}

namespace {

int64_t ns(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// A file changed less than this before it was read may change again without its times
// moving (file times advance by the kernel's clock tick): it is read again at every
// moment of the host (poll or wait) until it is older.
constexpr int64_t kRacyNs = 50'000'000;

int64_t wall_ns() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return ns(t);
}

struct Cached {
  fs::path real;
  uint64_t change_count = 0;
  uint64_t layout_change_count = 0;  // host::layout_change_count() when real was last found
  uint64_t moment = 0;  // host::outside_moment_count() when the stamp was last checked
  host::FileStamp stamp;
  bool racy = false;
  uint64_t last_use = 0;
  std::shared_ptr<const IniTable> table;
};

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Set once the cache is destroyed at the process's end: a file change reported after
// that (a static object switching the memory folder off as it goes) has nothing to drop.
bool g_cache_gone = false;

struct Cache {
  ~Cache() { g_cache_gone = true; }
  std::unordered_map<std::string, Cached, Hash, std::equal_to<>> files;
  size_t bytes = 0;
  uint64_t uses = 0;

  void erase(decltype(files)::iterator it) {
    if (it->second.table) bytes -= it->second.table->bytes();
    files.erase(it);
  }
  void clear() {
    files.clear();
    bytes = 0;
  }
  // Drops least recently used files until `more` bytes fit in the budget: the fixed
  // one, or twice the largest table (the one coming included) when that is more.
  void make_room(size_t more) {
    size_t largest = more;
    for (const auto& [name, e] : files) largest = std::max(largest, e.table->bytes());
    const size_t budget = std::max(kIniCacheMaxBytes, 2 * largest);
    while (!files.empty() && bytes + more > budget) {
      auto oldest = files.begin();
      for (auto it = files.begin(); it != files.end(); ++it)
        if (it->second.last_use < oldest->second.last_use) oldest = it;
      erase(oldest);
    }
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

// The game wrote, replaced or removed the file at path (or, empty, anything).
void on_file_changed(const fs::path& path) {
  if (g_cache_gone) return;
  Cache& c = cache();
  if (path.empty()) {
    c.clear();
    return;
  }
  auto stamp = host::file_stamp(path);
  for (auto it = c.files.begin(); it != c.files.end();) {
    const Cached& e = it->second;
    bool same = e.real == path || (stamp && e.stamp.device == stamp->device && e.stamp.inode == stamp->inode);
    if (same) {
      auto next = std::next(it);
      c.erase(it);
      it = next;
    } else {
      ++it;
    }
  }
}

void listen_once() {
  static const bool listening = [] {
    host::add_file_change_listener(on_file_changed);
    return true;
  }();
  (void)listening;
}

}  // namespace

namespace {

// The cache's entry for path, read and parsed again when it may have changed; nullptr
// when the file cannot be read or held (too_big, see the header).
Cached* cached_entry(std::string_view path, bool& too_big) {
  too_big = false;
  listen_once();
  Cache& c = cache();
  auto it = c.files.find(path);
  if (it != c.files.end()) {
    Cached& e = it->second;
    // Checked already since the game last gave way to the world, and the game has
    // written nothing since: nothing can have changed it (a loader's hundreds of
    // lookups cost one check).
    if (e.change_count == host::change_count() && e.moment == host::outside_moment_count()) {
      e.last_use = ++c.uses;
      return &e;
    }
    bool good = !e.racy;
    if (good && e.change_count != host::change_count()) {
      // The game changed something: the name may lead elsewhere now, unless only
      // files' contents changed.
      if (e.layout_change_count != host::layout_change_count()) {
        auto real = host::resolve_existing(path);
        good = real && *real == e.real;
        e.layout_change_count = host::layout_change_count();
      }
      e.change_count = host::change_count();
    }
    if (good) {
      auto stamp = host::file_stamp(e.real);
      good = stamp && *stamp == e.stamp;
    }
    if (good) {
      e.moment = host::outside_moment_count();
      e.last_use = ++c.uses;
      return &e;
    }
    c.erase(it);
  }

  const uint64_t changes = host::change_count(), layout_changes = host::layout_change_count();
  auto real = host::resolve_existing(path);
  if (!real) return nullptr;
  auto stamp = host::file_stamp(*real);
  if (!stamp) return nullptr;
  std::shared_ptr<const IniTable> table;
  int64_t read_at = 0;
  try {
    std::vector<uint8_t> bytes;
    if (!host::read_file_into(path, bytes, SIZE_MAX)) return nullptr;
    read_at = wall_ns();
    table = std::make_shared<const IniTable>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::bad_alloc&) {
    too_big = true;
    return nullptr;
  }
  const size_t cost = table->bytes();
  c.make_room(cost);
  Cached e;
  e.real = std::move(*real);
  e.change_count = changes;
  e.layout_change_count = layout_changes;
  e.moment = host::outside_moment_count();
  e.stamp = *stamp;
  e.racy = read_at - stamp->modified_ns < kRacyNs;
  e.last_use = ++c.uses;
  e.table = std::move(table);
  c.bytes += cost;
  auto [pos, inserted] = c.files.emplace(std::string(path), std::move(e));
  (void)inserted;
  return &pos->second;
}

}  // namespace

const IniTable* ini_cache_table(std::string_view path, bool& too_big) {
  const Cached* e = cached_entry(path, too_big);
  return e ? e->table.get() : nullptr;
}

std::shared_ptr<const IniTable> ini_cache_share(std::string_view path, bool& too_big) {
  const Cached* e = cached_entry(path, too_big);
  return e ? e->table : nullptr;
}

void ini_cache_clear() { cache().clear(); }

#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

namespace host {
namespace fs = std::filesystem;

namespace {
fs::path g_game_dir = ".";
// g_game_dir with every link followed; found at its first use after set_game_dir,
// since the folder may not exist yet when it is set.
fs::path g_real_game_dir;

// Folders already resolved, by the name the game gave them ("inf", "venues/HERON"):
// where they are, their link check done. Each open then checks only its last component.
// Dropped whenever the game writes, renames or deletes through here, and when the game
// folder changes.
std::unordered_map<std::string, fs::path> g_folders;

uint64_t g_change_count = 0;
std::vector<FileChangeListener> g_listeners;
FileOpenObserver g_open_observer = nullptr;

unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

std::string lowered(std::string s) {
  for (char& c : s) c = char(lower(static_cast<unsigned char>(c)));
  return s;
}

// The memory folder (use_memory_folder): files by their lower-case path ("inf/baits.ini").
struct MemoryFile {
  std::string name;  // the path as first written
  std::vector<uint8_t> bytes;
  uint64_t serial = 0;  // new at every write: the file's identity in its stamp
};
bool g_memory = false;
std::map<std::string, MemoryFile> g_memory_files;
uint64_t g_memory_serial = 0;
const fs::path g_memory_root = "/quillmere-memory-folder";

// The key of a path under the memory folder's root, or "" for anything else.
std::string memory_key(const fs::path& p) {
  fs::path rel = p.lexically_relative(g_memory_root);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return {};
  return lowered(rel.generic_string());
}

MemoryFile* memory_file(const fs::path& p) {
  auto it = g_memory_files.find(memory_key(p));
  return it == g_memory_files.end() ? nullptr : &it->second;
}

// Whether a memory file's path runs through the folder of that key ("" is the root).
bool memory_folder_exists(const std::string& key) {
  if (key.empty()) return true;
  auto it = g_memory_files.lower_bound(key + '/');
  return it != g_memory_files.end() && it->first.starts_with(key + '/');
}

// An entry found in a folder, with what lstat says of it (links not followed).
struct Entry {
  fs::path path;
  fs::file_status status;
};

// Finds the entry of folder whose name matches component without regard to case.
// An exact match wins over other case variants, then the first in sorted order.
std::optional<Entry> match_component(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  fs::path exact = folder / component;
  fs::file_status st = fs::symlink_status(exact, ec);
  if (fs::exists(st)) return Entry{std::move(exact), st};
  std::optional<fs::directory_entry> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!iequals(it->path().filename().string(), component)) continue;
    if (!best || it->path().filename() < best->path().filename()) best = *it;
  }
  if (!best) return std::nullopt;
  return Entry{best->path(), best->symlink_status(ec)};
}

const fs::path& real_game_dir() {
  if (g_real_game_dir.empty()) {
    std::error_code ec;
    fs::path root = fs::canonical(g_game_dir, ec);
    if (!ec) g_real_game_dir = std::move(root);
  }
  return g_real_game_dir;
}

// Whether the real location of p, every symbolic link on the way followed, lies inside
// the real game folder. A link to something that does not exist is refused too: a
// write through it would create a file wherever it points.
bool stays_inside_game_dir(const fs::path& p) {
  std::error_code ec;
  const fs::path& root = real_game_dir();
  if (root.empty()) return false;
  fs::path real = fs::canonical(p, ec);
  if (ec) return false;
  fs::path rel = real.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// What a name resolves to: where it is and whether it is (after links) a folder.
struct Resolved {
  fs::path path;
  bool exists = false;
  bool is_dir = false;
};

// An entry in a folder that lies inside the game folder is inside too unless it is a
// link; a link is followed and checked.
bool entry_inside(const Entry& e, bool& is_dir) {
  std::error_code ec;
  if (fs::is_symlink(e.status)) {
    if (!stays_inside_game_dir(e.path)) return false;
    is_dir = fs::is_directory(fs::status(e.path, ec));
    return true;
  }
  is_dir = fs::is_directory(e.status);
  return true;
}

std::string joined(const std::vector<std::string>& parts, size_t count) {
  std::string s;
  for (size_t i = 0; i < count; ++i) {
    if (i) s += '/';
    s += parts[i];
  }
  return s;
}

// The folder holding the name's last component, resolved and checked, from the cache
// where it can be.
std::optional<fs::path> resolve_folder(const std::vector<std::string>& parts) {
  const size_t folders = parts.size() - 1;
  if (folders == 0) return g_game_dir;
  size_t known = folders;
  fs::path dir;
  for (; known > 0; --known) {
    auto it = g_folders.find(joined(parts, known));
    if (it != g_folders.end()) {
      dir = it->second;
      break;
    }
  }
  if (known == 0) dir = g_game_dir;
  for (size_t i = known; i < folders; ++i) {
    auto e = match_component(dir, parts[i]);
    bool is_dir = false;
    if (!e || !entry_inside(*e, is_dir) || !is_dir) return std::nullopt;
    dir = std::move(e->path);
    g_folders.emplace(joined(parts, i + 1), dir);
  }
  return dir;
}

// The name with each of its folders that holds files spelled as the folder's files
// spell it: a folder has one name, whatever case later names use.
std::string memory_spelling(const std::vector<std::string>& parts) {
  std::string name = joined(parts, parts.size());
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t length = joined(parts, i).size();
    const std::string key = lowered(name.substr(0, length));
    if (!memory_folder_exists(key)) break;
    name.replace(0, length, g_memory_files.lower_bound(key + '/')->second.name, 0, length);
  }
  return name;
}

// resolve() in the memory folder: a file, a folder some file's path runs through, or
// (to write) a new name whose folders are no files.
std::optional<Resolved> resolve_in_memory(const std::vector<std::string>& parts, bool for_write) {
  const std::string name = memory_spelling(parts);
  const std::string key = lowered(name);
  if (auto it = g_memory_files.find(key); it != g_memory_files.end())
    return Resolved{g_memory_root / it->second.name, true, false};
  if (memory_folder_exists(key)) return Resolved{g_memory_root / name, true, true};
  if (!for_write) return std::nullopt;
  for (size_t i = 1; i < parts.size(); ++i)
    if (g_memory_files.count(lowered(joined(parts, i)))) return std::nullopt;
  return Resolved{g_memory_root / name, false, false};
}

std::optional<Resolved> resolve(std::string_view name, bool for_write) {
  auto parts = split_game_path(name);
  if (!parts) return std::nullopt;
  if (g_memory) return resolve_in_memory(*parts, for_write);
  if (real_game_dir().empty()) return std::nullopt;
  auto dir = resolve_folder(*parts);
  if (!dir) return std::nullopt;
  auto e = match_component(*dir, parts->back());
  Resolved r;
  if (!e) {
    if (!for_write) return std::nullopt;
    r.path = *dir / parts->back();
    return r;
  }
  if (!entry_inside(*e, r.is_dir)) return std::nullopt;
  r.path = std::move(e->path);
  r.exists = true;
  return r;
}

// The game changed what lies at path (written, replaced or removed): resolved folders
// may be stale, and whoever keeps what it read from there is told.
void changed(const fs::path& path) {
  ++g_change_count;
  g_folders.clear();
  for (FileChangeListener l : g_listeners) l(path);
}

void observe_open(const fs::path& path, bool write) {
  if (g_open_observer) g_open_observer(path, write);
}
}  // namespace

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int icompare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = lower(static_cast<unsigned char>(a[i]));
    int cb = lower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void set_game_dir(const fs::path& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  g_game_dir = ec ? dir : abs.lexically_normal();
  g_real_game_dir.clear();
  changed({});
}

const fs::path& game_dir() { return g_game_dir; }

bool is_placeholder_name(std::string_view name) {
  return name.empty() || iequals(name, "<None>") || iequals(name, "[None]");
}

std::optional<std::vector<std::string>> split_game_path(std::string_view name) {
  if (is_placeholder_name(name)) return std::nullopt;
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  // Absolute paths and DOS drive letters are refused.
  if (s[0] == '/' || (s.size() >= 2 && s[1] == ':')) return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= s.size()) {
    size_t slash = s.find('/', start);
    if (slash == std::string::npos) slash = s.size();
    std::string comp = s.substr(start, slash - start);
    if (comp == "..") {
      if (parts.empty()) return std::nullopt;  // leaves the game folder
      parts.pop_back();
    } else if (!comp.empty() && comp != ".") {
      if (comp.find('\0') != std::string::npos) return std::nullopt;
      parts.push_back(std::move(comp));
    }
    start = slash + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::optional<fs::path> resolve_existing(std::string_view name) {
  auto r = resolve(name, false);
  if (!r) return std::nullopt;
  return std::move(r->path);
}

fs::path real_location(const fs::path& resolved, std::error_code& ec) {
  ec.clear();
  if (g_memory) return resolved.lexically_normal();
  return fs::weakly_canonical(resolved, ec);
}

std::optional<fs::path> resolve_for_write(std::string_view name) {
  auto r = resolve(name, true);
  if (!r) return std::nullopt;
  return std::move(r->path);
}

namespace {
// Opens an existing regular file for reading; -1 for anything else (a folder, a pipe
// that would block the game, a device).
int open_regular_for_reading(const fs::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  observe_open(p, false);
  return fd;
}
}  // namespace

namespace {
// Files the game refused to write because they have other names; each is reported once.
std::vector<fs::path> g_refused_links;

// Opens a file to write in place (append, overwrite or update) without following a link
// of either kind: a symbolic link at the name is refused by the open itself, and a file
// with more than one hard link is not written, since another of its names may lie
// outside the game folder (the first refusal of each file goes to standard error).
// Truncation, when asked, comes after those checks. -1 when refused or not possible.
int open_for_writing(const fs::path& p, int access, bool create, bool truncate) {
  int flags = access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
  int fd = ::open(p.c_str(), flags, 0644);
  if (fd < 0) return -1;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && st.st_nlink > 1) {
    ok = false;
    if (std::find(g_refused_links.begin(), g_refused_links.end(), p) == g_refused_links.end()) {
      g_refused_links.push_back(p);
      std::fprintf(stderr, "%s: not written: the file has other names (hard links)\n", p.c_str());
    }
  }
  if (ok && truncate) ok = ::ftruncate(fd, 0) == 0;
  if (!ok) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
}  // namespace

namespace {
// open_file in the memory folder: a read sees the bytes as they are now; a write in
// place ("r+" only on a file that is there) goes to a buffer of its own, dropped.
FILE* open_in_memory(const Resolved& r, bool writes, const char* mode) {
  static char nothing[1];
  if (!writes) {
    MemoryFile* m = memory_file(r.path);
    if (!m) return nullptr;
    observe_open(r.path, false);
    return m->bytes.empty() ? ::fmemopen(nothing, 0, "r") : ::fmemopen(m->bytes.data(), m->bytes.size(), "r");
  }
  if (mode[0] == 'r' && !r.exists) return nullptr;
  observe_open(r.path, true);
  changed(r.path);
  return ::fmemopen(nullptr, 1 << 16, "w+");
}
}  // namespace

FILE* open_file(std::string_view name, const char* mode) {
  const bool plus = std::strchr(mode, '+') != nullptr;
  const bool writes = plus || std::strpbrk(mode, "wa") != nullptr;
  auto r = resolve(name, writes);
  if (!r || r->is_dir) return nullptr;
  if (g_memory) return open_in_memory(*r, writes, mode);
  int fd = -1;
  if (!writes) {
    fd = open_regular_for_reading(r->path);
  } else {
    const int access = plus ? O_RDWR : O_WRONLY;
    if (mode[0] == 'a')
      fd = open_for_writing(r->path, access | O_APPEND, true, false);
    else if (mode[0] == 'w')
      fd = open_for_writing(r->path, access, true, true);
    else
      fd = open_for_writing(r->path, access, false, false);  // "r+": an existing file
    if (fd >= 0) {
      observe_open(r->path, true);
      changed(r->path);
    }
  }
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, mode);
  if (!f) ::close(fd);
  return f;
}

bool read_file_into(std::string_view name, std::vector<uint8_t>& data, size_t max_bytes) {
  data.clear();
  auto r = resolve(name, false);
  if (!r || r->is_dir) return false;
  if (g_memory) {
    MemoryFile* m = memory_file(r->path);
    if (!m || m->bytes.size() > max_bytes) return false;
    observe_open(r->path, false);
    data.assign(m->bytes.begin(), m->bytes.end());
    return true;
  }
  int fd = open_regular_for_reading(r->path);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  // Room for the file's size up front: growing by doubling would copy a large picture
  // several times over and touch twice its memory.
  if (ok && uint64_t(st.st_size) <= max_bytes) data.reserve(size_t(st.st_size));
  uint8_t buf[65536];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (data.size() + size_t(n) > max_bytes) {
      ok = false;
      break;
    }
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  if (!ok) data.clear();
  return ok;
}

std::optional<std::vector<uint8_t>> read_file(std::string_view name, size_t max_bytes) {
  std::vector<uint8_t> data;
  if (!read_file_into(name, data, max_bytes)) return std::nullopt;
  return data;
}

bool write_file_atomic(std::string_view name, const void* data, size_t size) {
  auto r = resolve(name, true);
  if (!r || r->is_dir) return false;
  const fs::path& p = r->path;
  if (g_memory) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    MemoryFile& m = g_memory_files[memory_key(p)];
    if (m.name.empty()) m.name = p.lexically_relative(g_memory_root).generic_string();
    m.bytes.assign(bytes, bytes + size);
    m.serial = ++g_memory_serial;
    observe_open(p, true);
    changed(p);
    return true;
  }
  fs::path tmp = p;
  tmp += ".tmp~";
  // The temporary name is made afresh ("x": fails rather than open what is there), so
  // a link left at it cannot lead the write out of the game folder; a file left by a
  // save that stopped half-way is removed first.
  std::error_code ec;
  fs::remove(tmp, ec);
  FILE* f = std::fopen(tmp.c_str(), "wbx");
  if (!f) return false;
  observe_open(tmp, true);
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) fs::rename(tmp, p, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    changed(tmp);
    return false;
  }
  changed(p);
  return true;
}

bool remove_file(std::string_view name) {
  auto r = resolve(name, false);
  if (!r || r->is_dir) return false;
  std::error_code ec;
  bool removed = g_memory ? g_memory_files.erase(memory_key(r->path)) == 1 : fs::remove(r->path, ec);
  changed(r->path);
  return removed;
}

std::optional<FileStamp> file_stamp(const fs::path& resolved) {
  if (g_memory) {
    const MemoryFile* m = memory_file(resolved);
    if (!m) return std::nullopt;
    return FileStamp{0, m->serial, m->bytes.size(), 0, 0};
  }
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

uint64_t change_count() { return g_change_count; }

void use_memory_folder(bool on) {
  g_memory = on;
  g_memory_files.clear();
  changed({});
}

bool memory_folder_in_use() { return g_memory; }

const fs::path& memory_folder_root() { return g_memory_root; }

void add_file_change_listener(FileChangeListener listener) {
  if (std::find(g_listeners.begin(), g_listeners.end(), listener) == g_listeners.end())
    g_listeners.push_back(listener);
}

void set_file_open_observer(FileOpenObserver observer) { g_open_observer = observer; }

namespace {
// list_dir in the memory folder: the next component of every path under the folder.
std::vector<std::string> list_memory_dir(std::string_view folder, ListKind kind) {
  std::vector<std::string> names;
  std::string prefix;
  if (!(folder.empty() || folder == "." || folder == "./")) {
    auto r = resolve(folder, false);
    if (!r || !r->is_dir) return names;
    prefix = memory_key(r->path) + '/';
  }
  std::set<std::string> seen;
  for (auto it = g_memory_files.lower_bound(prefix); it != g_memory_files.end() && it->first.starts_with(prefix); ++it) {
    const std::string rest = it->second.name.substr(prefix.size());
    const size_t slash = rest.find('/');
    const bool is_dir = slash != std::string::npos;
    if ((kind == ListKind::Files && is_dir) || (kind == ListKind::Folders && !is_dir)) continue;
    std::string entry = rest.substr(0, slash);
    if (seen.insert(lowered(entry)).second) names.push_back(std::move(entry));
  }
  return names;
}
}  // namespace

std::vector<std::string> list_dir(std::string_view folder, ListKind kind) {
  if (g_memory) {
    std::vector<std::string> names = list_memory_dir(folder, kind);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return icompare(a, b) < 0; });
    return names;
  }
  std::optional<fs::path> dir;
  if (folder.empty() || folder == "." || folder == "./") {
    dir = g_game_dir;
  } else {
    auto r = resolve(folder, false);
    if (r && r->is_dir) dir = std::move(r->path);
  }
  std::vector<std::string> names;
  std::error_code ec;
  if (!dir) return names;
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    bool is_dir = it->is_directory(ec);
    if (kind == ListKind::Files && (is_dir || !it->is_regular_file(ec))) continue;
    if (kind == ListKind::Folders && !is_dir) continue;
    // The folder itself lies inside, so only a link can lead out (the game could not open it).
    if (it->is_symlink(ec) && !stays_inside_game_dir(it->path())) continue;
    names.push_back(it->path().filename().string());
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = icompare(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

}  // namespace host

#include "host/files.h"
#include "host/kept_files.h"

#include "host/durable_save.h"
#include "host/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>

namespace host {
namespace fs = std::filesystem;

constexpr std::array<unsigned char, 256> kAsciiLower = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 32) : (unsigned char)c;
  return t;
}();

namespace {
fs::path g_game_dir = ".";
// g_game_dir with every link followed; found at its first use after set_game_dir,
// since the folder may not exist yet when it is set.
fs::path g_real_game_dir;

// Folders already resolved, by the name the game gave them ("inf", "venues/HERON"):
// where they are, their link check done. Each open then checks only its last component.
// Dropped whenever the game writes, renames or deletes through here, and when the game
// folder changes.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, fs::path, NameHash, std::equal_to<>> g_folders;
// Where resolved folders really lie (weakly_canonical, every link followed), by their
// resolved path: real_game_name's answers for many files of one folder. Dropped with
// g_folders.
std::unordered_map<std::string, fs::path> g_real_folders;

// What a folder held when it was last listed: each entry's name and kind (links not
// followed), kept by the folder's path while its identity and times stay the same
// (adding, removing or renaming an entry changes them), so that a name matched without
// regard to case, or a name that is not there, costs one stat of its folder instead of
// reading the whole folder. A folder changed so recently that a later change could
// keep its times is listed again every time until it is older. A listing that holds a
// link is dropped at every change the game makes (where a link leads may change with
// any file); all are dropped with the resolved folders when the game folder changes.
struct Listed {
  std::string name;
  fs::file_type kind;  // links not followed
  // A link, once followed: whether it stays inside the game folder (a link to nothing
  // does not) and what it leads to.
  enum class Link : uint8_t { Unknown, Inside, Outside } link = Link::Unknown;
  fs::file_type target = fs::file_type::none;
};
struct Listing {
  uint64_t device = 0, inode = 0;
  int64_t modified_ns = 0, changed_ns = 0;
  bool racy = false;
  bool links = false;  // some entry is a symbolic link
  std::vector<Listed> entries;
};
std::unordered_map<std::string, Listing> g_listings;
constexpr size_t kMaxListings = 256;
constexpr int64_t kRacyListingNs = 50'000'000;

uint64_t g_change_count = 0;
uint64_t g_layout_change_count = 0;
uint64_t g_outside_moments = 0;
std::vector<FileChangeListener> g_listeners;
FileOpenObserver g_open_observer = nullptr;

unsigned char lower(unsigned char c) { return kAsciiLower[c]; }

std::string lowered(std::string s) {
  for (char& c : s) c = char(lower(static_cast<unsigned char>(c)));
  return s;
}

// The memory folder (use_memory_folder): files by their lower-case path ("inf/baits.ini").
struct MemoryFile {
  std::string name;  // the path as first written
  fs::path path;     // the path given out for it (made once, when the file is created)
  std::vector<uint8_t> bytes;
  uint64_t serial = 0;  // new at every write: the file's identity in its stamp
};
bool g_memory = false;
std::map<std::string, MemoryFile, std::less<>> g_memory_files;
uint64_t g_memory_serial = 0;
// Short enough for a string to hold in itself: every path given out holds it as a part
// of its own, and a longer name took a block more for each path made or copied.
const fs::path g_memory_root = "/quill-memory";

// The part of a path the memory folder gave out ("/quill-memory/inf/a.ini")
// after its root, when it is plain (no ".", ".." or empty parts): such paths are cut
// as strings, since this runs at every INI lookup of a fuzz target, where taking a path
// apart costs more than the lookup.
bool plain_memory_relative(const fs::path& p, std::string_view& rel) {
  const std::string& s = p.native();
  const std::string& root = g_memory_root.native();
  if (s.size() <= root.size() + 1 || s.compare(0, root.size(), root) != 0 || s[root.size()] != '/') return false;
  rel = std::string_view(s).substr(root.size() + 1);
  return rel.front() != '.' && rel.back() != '/' && rel.find("//") == std::string_view::npos &&
         rel.find("/.") == std::string_view::npos;
}

// The key of a path under the memory folder's root, or "" for anything else.
std::string memory_key(const fs::path& p) {
  std::string_view plain;
  if (plain_memory_relative(p, plain)) return lowered(std::string(plain));
  fs::path rel = p.lexically_relative(g_memory_root);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return {};
  return lowered(rel.generic_string());
}

MemoryFile* memory_file_by_key(std::string_view key) {
  auto it = g_memory_files.find(key);
  return it == g_memory_files.end() ? nullptr : &it->second;
}

// Memory files by the paths given out for them, as file_stamp is asked (at every INI
// lookup, with the path the name resolved to): one hash of the path instead of cutting
// it and searching the files by key. A path leads to the same file for as long as the
// file is there (writing a file or adding one moves no other), so only a removed
// file's paths are dropped, and every path when the whole folder goes.
std::unordered_map<std::string, const MemoryFile*, NameHash, std::equal_to<>> g_memory_by_path;
constexpr size_t kMaxMemoryPaths = 256;

MemoryFile* memory_file(const fs::path& p) {
  std::string_view plain;
  char key[256];
  if (plain_memory_relative(p, plain) && plain.size() < sizeof key) {
    for (size_t i = 0; i < plain.size(); ++i) key[i] = char(lower(static_cast<unsigned char>(plain[i])));
    return memory_file_by_key(std::string_view(key, plain.size()));
  }
  return memory_file_by_key(memory_key(p));
}

// Whether a memory file's path runs through the folder of that key ("" is the root).
bool memory_folder_exists(const std::string& key) {
  if (key.empty()) return true;
  auto it = g_memory_files.lower_bound(key + '/');
  return it != g_memory_files.end() && it->first.starts_with(key + '/');
}

// An entry found in a folder, with what lstat says of it (links not followed), and
// its record in the folder's listing (nullptr when the folder could not be listed).
struct Entry {
  fs::path path;
  fs::file_status status;
  Listed* listed = nullptr;
};

int64_t ns_of(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

fs::file_type kind_of(mode_t mode) {
  if (S_ISREG(mode)) return fs::file_type::regular;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISLNK(mode)) return fs::file_type::symlink;
  return fs::file_type::unknown;  // a device, pipe or socket: nothing the game opens
}

// The folder's listing, read again when the folder changed; nullptr when it cannot be
// read (no folder, or one that may be entered but not listed).
Listing* folder_listing(const fs::path& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  auto found = g_listings.find(folder.native());
  if (found != g_listings.end()) {
    Listing& l = found->second;
    if (!l.racy && l.device == uint64_t(st.st_dev) && l.inode == uint64_t(st.st_ino) &&
        l.modified_ns == ns_of(st.st_mtim) && l.changed_ns == ns_of(st.st_ctim))
      return &l;
    g_listings.erase(found);
  }
  DIR* d = ::opendir(folder.c_str());
  if (!d) return nullptr;
  Listing l;
  l.device = uint64_t(st.st_dev);
  l.inode = uint64_t(st.st_ino);
  l.modified_ns = ns_of(st.st_mtim);
  l.changed_ns = ns_of(st.st_ctim);
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    fs::file_type kind = fs::file_type::unknown;
    if (e->d_type == DT_REG) kind = fs::file_type::regular;
    else if (e->d_type == DT_DIR) kind = fs::file_type::directory;
    else if (e->d_type == DT_LNK) kind = fs::file_type::symlink;
    else if (struct stat es; e->d_type == DT_UNKNOWN && ::fstatat(::dirfd(d), e->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0)
      kind = kind_of(es.st_mode);
    l.entries.push_back(Listed{e->d_name, kind});
    l.links = l.links || kind == fs::file_type::symlink;
  }
  ::closedir(d);
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  l.racy = ns_of(now) - std::max(l.modified_ns, l.changed_ns) < kRacyListingNs;
  if (g_listings.size() >= kMaxListings) g_listings.clear();
  return &g_listings.emplace(folder.native(), std::move(l)).first->second;
}

// Finds the entry of folder whose name matches component without regard to case.
// An exact match wins over other case variants, then the first in sorted order.
std::optional<Entry> match_component(const fs::path& folder, const std::string& component) {
  Listing* l = folder_listing(folder);
  if (!l) {
    // A folder that cannot be listed may still be entered: the exact name alone.
    std::error_code ec;
    fs::path exact = folder / component;
    fs::file_status st = fs::symlink_status(exact, ec);
    if (fs::exists(st)) return Entry{std::move(exact), st};
    return std::nullopt;
  }
  Listed* best = nullptr;
  for (Listed& e : l->entries) {
    if (e.name == component) {
      best = &e;
      break;
    }
    if (iequals(e.name, component) && (!best || e.name < best->name)) best = &e;
  }
  if (!best) return std::nullopt;
  return Entry{folder / best->name, fs::file_status(best->kind), best};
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
// write through it would create a file wherever it points. (realpath into a buffer of
// our own: the library's canonical takes a fresh 4 KB block for every call.)
bool stays_inside_game_dir(const fs::path& p) {
  const std::string& root = real_game_dir().native();
  if (root.empty()) return false;
  char real[PATH_MAX];
  if (!::realpath(p.c_str(), real)) return false;
  const std::string_view r(real);
  return root == "/" || r == root || (r.starts_with(root) && r[root.size()] == '/');
}

// Follows a link found in a folder: whether it stays inside the game folder, and the
// kind of what it leads to; the answer is kept in the folder's listing, as the
// resolved folders keep theirs.
bool link_inside(const fs::path& p, Listed* listed, fs::file_type& target) {
  if (listed && listed->link != Listed::Link::Unknown) {
    target = listed->target;
    return listed->link == Listed::Link::Inside;
  }
  const bool inside = stays_inside_game_dir(p);
  std::error_code ec;
  target = inside ? fs::status(p, ec).type() : fs::file_type::none;
  if (listed) {
    listed->link = inside ? Listed::Link::Inside : Listed::Link::Outside;
    listed->target = target;
  }
  return inside;
}

// What a name resolves to: where it is and whether it is (after links) a folder.
struct Resolved {
  fs::path path;
  bool exists = false;
  bool is_dir = false;
  // In the memory folder: the name's key there and the name as spelled there; the
  // path is made from it only when asked for (resolved_path), as reads need none. A
  // file that is there gives its own path.
  std::string key;
  std::string name;
  MemoryFile* file = nullptr;
  bool link = false;  // on the disk: the name itself is a symbolic link
};

// An entry in a folder that lies inside the game folder is inside too unless it is a
// link; a link is followed and checked.
bool entry_inside(const Entry& e, bool& is_dir) {
  if (fs::is_symlink(e.status)) {
    fs::file_type target = fs::file_type::none;
    if (!link_inside(e.path, e.listed, target)) return false;
    is_dir = target == fs::file_type::directory;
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
// where it can be; it stays valid until the cache is next dropped.
const fs::path* resolve_folder(const std::vector<std::string>& parts) {
  const size_t folders = parts.size() - 1;
  if (folders == 0) return &g_game_dir;
  const std::string names = joined(parts, folders);
  size_t known = folders, length = names.size();
  const fs::path* dir = &g_game_dir;
  while (known > 0) {
    auto it = g_folders.find(std::string_view(names).substr(0, length));
    if (it != g_folders.end()) {
      dir = &it->second;
      break;
    }
    --known;
    length = known == 0 ? 0 : length - parts[known].size() - 1;
  }
  for (size_t i = known; i < folders; ++i) {
    auto e = match_component(*dir, parts[i]);
    bool is_dir = false;
    if (!e || !entry_inside(*e, is_dir) || !is_dir) return nullptr;
    length += (i ? 1 : 0) + parts[i].size();
    dir = &g_folders.insert_or_assign(names.substr(0, length), std::move(e->path)).first->second;
  }
  return dir;
}

// The name with each of its folders that holds files spelled as the folder's files
// spell it: a folder has one name, whatever case later names use.
std::string memory_spelling(const std::vector<std::string>& parts) {
  std::string name = joined(parts, parts.size());
  if (parts.size() == 1) return name;
  const std::string key = lowered(name);
  size_t length = 0;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    length += (i ? 1 : 0) + parts[i].size();
    // The first file under the folder, if any: key + '/' comes right after the folder's
    // key in the map's order of keys beginning so.
    auto it = g_memory_files.lower_bound(std::string_view(key).substr(0, length + 1));
    if (it == g_memory_files.end() || !it->first.starts_with(std::string_view(key).substr(0, length + 1))) break;
    name.replace(0, length, it->second.name, 0, length);
  }
  return name;
}

fs::path memory_path(std::string_view name) {
  std::string p = g_memory_root.native();
  p += '/';
  p += name;
  return fs::path(std::move(p));
}

const fs::path& resolved_path(Resolved& r) {
  if (r.file) return r.file->path;
  if (r.path.empty() && !r.name.empty()) r.path = memory_path(r.name);
  return r.path;
}

// resolve() in the memory folder: a file, a folder some file's path runs through, or
// (to write) a new name whose folders are no files.
std::optional<Resolved> resolve_in_memory(const std::vector<std::string>& parts, bool for_write) {
  std::string name = memory_spelling(parts);
  std::string key = lowered(name);
  if (auto it = g_memory_files.find(key); it != g_memory_files.end())
    return Resolved{{}, true, false, std::move(key), it->second.name, &it->second};
  if (memory_folder_exists(key)) return Resolved{{}, true, true, std::move(key), std::move(name)};
  if (!for_write) return std::nullopt;
  for (size_t i = 1; i < parts.size(); ++i)
    if (g_memory_files.count(lowered(joined(parts, i)))) return std::nullopt;
  return Resolved{{}, false, false, std::move(key), std::move(name)};
}

bool split_game_path_into(std::string_view name, std::vector<std::string>& parts);

std::string g_chosen;  // see set_chosen_path

// The chosen path: as it stands on the disk (the memory folder holds no such name).
std::optional<Resolved> resolve_chosen(bool for_write) {
  if (g_memory) return std::nullopt;
  Resolved r;
  r.path = g_chosen;
  std::error_code ec;
  const fs::file_status st = fs::status(r.path, ec);
  r.exists = !ec && fs::exists(st);
  r.is_dir = r.exists && fs::is_directory(st);
  if (!r.exists && !for_write) return std::nullopt;
  if (!r.exists && !fs::is_directory(r.path.parent_path(), ec)) return std::nullopt;
  return r;
}

std::optional<Resolved> resolve(std::string_view name, bool for_write) {
  static std::vector<std::string> parts;  // see split_game_path_into
  if (!g_chosen.empty() && name == g_chosen) return resolve_chosen(for_write);
  if (!split_game_path_into(name, parts)) return std::nullopt;
  if (g_memory) return resolve_in_memory(parts, for_write);
  if (real_game_dir().empty()) return std::nullopt;
  const fs::path* dir = resolve_folder(parts);
  if (!dir) return std::nullopt;
  auto e = match_component(*dir, parts.back());
  Resolved r;
  if (!e) {
    if (!for_write) return std::nullopt;
    r.path = *dir / parts.back();
    return r;
  }
  if (!entry_inside(*e, r.is_dir)) return std::nullopt;
  r.link = fs::is_symlink(e->status);
  r.path = std::move(e->path);
  r.exists = true;
  return r;
}

// The game changed what lies at path (written, replaced or removed): resolved folders
// may be stale, and whoever keeps what it read from there is told. names_kept: a
// memory file written over, which leads no name elsewhere.
void changed(const fs::path& path, bool names_kept = false) {
  ++g_change_count;
  if (!names_kept || !g_memory) ++g_layout_change_count;
  if (path.empty() || !g_memory) g_memory_by_path.clear();
  g_folders.clear();
  g_real_folders.clear();
  // A listing shows by its folder's times whether the folder changed; what it keeps of
  // where its links lead may change with any file, so only those listings go (all of
  // them when the whole folder may have changed).
  if (path.empty())
    g_listings.clear();
  else
    std::erase_if(g_listings, [](const auto& kept) { return kept.second.links; });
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
  durable::forget();
  changed({});
}

const fs::path& game_dir() { return g_game_dir; }

bool is_placeholder_name(std::string_view name) {
  return name.empty() || iequals(name, "<None>") || iequals(name, "[None]");
}

namespace {

// split_game_path into the caller's vector, false when refused. The resolver splits
// every name it is given into one vector kept for it, whose block (and the parts' own,
// for the short names the game uses) serves every name after.
bool split_game_path_into(std::string_view name, std::vector<std::string>& parts) {
  parts.clear();
  if (is_placeholder_name(name)) return false;
  static std::string s;
  s.assign(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  // Absolute paths and DOS drive letters are refused.
  if (s[0] == '/' || (s.size() >= 2 && s[1] == ':')) return false;
  const std::string_view all = s;
  size_t start = 0;
  while (start <= all.size()) {
    size_t slash = all.find('/', start);
    if (slash == std::string_view::npos) slash = all.size();
    const std::string_view comp = all.substr(start, slash - start);
    if (comp == "..") {
      if (parts.empty()) return false;  // leaves the game folder
      parts.pop_back();
    } else if (!comp.empty() && comp != ".") {
      if (comp.find('\0') != std::string_view::npos) return false;
      // A drive letter after "./" is one too: such a name could be written but never
      // named again.
      if (parts.empty() && comp.size() >= 2 && comp[1] == ':') return false;
      parts.emplace_back(comp);
    }
    start = slash + 1;
  }
  return !parts.empty();
}

}  // namespace

std::optional<std::vector<std::string>> split_game_path(std::string_view name) {
  std::vector<std::string> parts;
  // One block, not one per part.
  parts.reserve(size_t(std::count(name.begin(), name.end(), '/') + std::count(name.begin(), name.end(), '\\')) + 1);
  if (!split_game_path_into(name, parts)) return std::nullopt;
  return parts;
}

std::optional<fs::path> resolve_existing(std::string_view name) {
  auto r = resolve(name, false);
  if (!r) return std::nullopt;
  if (r->file) return r->file->path;
  resolved_path(*r);
  return std::move(r->path);
}

fs::path real_location(const fs::path& resolved, std::error_code& ec) {
  ec.clear();
  if (g_memory) {
    // A path the memory folder gave out is plain (no ".", ".." or empty parts), so
    // lexically normal already.
    std::string_view plain;
    if (plain_memory_relative(resolved, plain)) return resolved;
    return resolved.lexically_normal();
  }
  return fs::weakly_canonical(resolved, ec);
}

bool lies_within(const fs::path& path, const fs::path& folder) {
  // The steps of lexically_relative, up to where its first part is known.
  if (path.root_name() != folder.root_name() || path.is_absolute() != folder.is_absolute() ||
      (!path.has_root_directory() && folder.has_root_directory()))
    return false;  // no relative path
  auto [a, b] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
  if (a == path.end() && b == folder.end()) return true;  // "."
  int up = 0;  // the ".." it would begin with
  for (; b != folder.end(); ++b) {
    if (b->native() == "..")
      --up;
    else if (!b->empty() && b->native() != ".")
      ++up;
  }
  if (up != 0) return false;  // begins with "..", or no relative path
  return a == path.end() || a->empty() || a->native() != "..";
}

std::optional<fs::path> resolve_for_write(std::string_view name) {
  auto r = resolve(name, true);
  if (!r) return std::nullopt;
  if (r->file) return r->file->path;
  resolved_path(*r);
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
// A stream over a memory file, read as fmemopen(bytes, size, "r") reads (seeks within
// the bytes and to their end), or one that takes every byte written and drops it. Its
// buffer lies in the stream's own record, and closed streams' records are used again:
// a stream of fmemopen takes a fresh 8 KB buffer at its first read (64 KB to write
// into), and readers that open a file many times an input (the INI reader's scan)
// spent most of a fuzz input on them.
struct MemoryStream {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  char buffer[4096];
};
std::vector<std::unique_ptr<MemoryStream>> g_spare_streams;  // records of closed streams

ssize_t memory_stream_read(void* cookie, char* out, size_t n) {
  auto* m = static_cast<MemoryStream*>(cookie);
  const size_t count = std::min(n, m->size - m->pos);
  if (count) std::memcpy(out, m->data + m->pos, count);
  m->pos += count;
  return ssize_t(count);
}

ssize_t memory_stream_drop(void*, const char*, size_t n) { return ssize_t(n); }

int memory_stream_seek(void* cookie, off64_t* offset, int whence) {
  auto* m = static_cast<MemoryStream*>(cookie);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off64_t(m->pos) : off64_t(m->size);
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  if (*offset < -base || *offset > off64_t(m->size) - base) return -1;
  m->pos = size_t(base + *offset);
  *offset = off64_t(m->pos);
  return 0;
}

int memory_stream_close(void* cookie) {
  std::unique_ptr<MemoryStream> closed(static_cast<MemoryStream*>(cookie));
  if (g_spare_streams.size() < 8) g_spare_streams.push_back(std::move(closed));
  return 0;
}

FILE* open_memory_stream(const uint8_t* data, size_t size, bool writes) {
  std::unique_ptr<MemoryStream> m;
  if (g_spare_streams.empty()) {
    m = std::make_unique_for_overwrite<MemoryStream>();
  } else {
    m = std::move(g_spare_streams.back());
    g_spare_streams.pop_back();
  }
  m->data = data;
  m->size = writes ? 0 : size;
  m->pos = 0;
  cookie_io_functions_t calls{memory_stream_read, writes ? memory_stream_drop : nullptr, memory_stream_seek,
                              memory_stream_close};
  FILE* f = ::fopencookie(m.get(), writes ? "w+" : "r", calls);
  if (!f) {
    g_spare_streams.push_back(std::move(m));
    return nullptr;
  }
  MemoryStream* kept = m.release();  // the stream's close frees it
  ::setvbuf(f, kept->buffer, _IOFBF, sizeof kept->buffer);
  return f;
}

// open_file in the memory folder: a read sees the bytes as they are now; a write in
// place ("r+" only on a file that is there) takes the bytes and drops them.
FILE* open_in_memory(Resolved& r, bool writes, const char* mode) {
  if (!writes) {
    MemoryFile* m = memory_file_by_key(r.key);
    if (!m) return nullptr;
    if (g_open_observer) observe_open(resolved_path(r), false);
    return open_memory_stream(m->bytes.data(), m->bytes.size(), false);
  }
  if (mode[0] == 'r' && !r.exists) return nullptr;
  const fs::path& p = resolved_path(r);
  observe_open(p, true);
  changed(p, true);  // the bytes go nowhere: no file is made
  return open_memory_stream(nullptr, 0, true);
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
    MemoryFile* m = memory_file_by_key(r->key);
    if (!m || m->bytes.size() > max_bytes) return false;
    if (g_open_observer) observe_open(resolved_path(*r), false);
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

FileReader::FileReader(std::string_view name) {
  auto r = resolve(name, false);
  if (!r || r->is_dir) return;
  if (g_memory) {
    const MemoryFile* m = memory_file_by_key(r->key);
    if (!m) return;
    if (g_open_observer) observe_open(resolved_path(*r), false);
    bytes_ = m->bytes;
    size_ = bytes_.size();
    memory_ = true;
    return;
  }
  fd_ = open_regular_for_reading(r->path);
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = uint64_t(st.st_size);
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

long FileReader::read_at(uint64_t offset, void* out, size_t n) {
  if (memory_) {
    if (offset >= bytes_.size()) return 0;
    n = size_t(std::min<uint64_t>(n, bytes_.size() - offset));
    std::memcpy(out, bytes_.data() + offset, n);
    return long(n);
  }
  if (fd_ < 0 || offset > uint64_t(std::numeric_limits<off_t>::max())) return -1;
  for (;;) {
    ssize_t got = ::pread(fd_, out, n, off_t(offset));
    if (got < 0 && errno == EINTR) continue;
    return long(got);
  }
}

namespace {

// Whether the regular file at p, reached without following a link and with no other
// name, holds exactly these bytes.
bool holds_exactly(const fs::path& p, const void* data, size_t size) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && uint64_t(st.st_size) == size;
  if (same) observe_open(p, false);
  const auto* want = static_cast<const uint8_t*>(data);
  uint8_t buf[4096];
  size_t at = 0;
  while (same && at < size) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, size - at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && std::memcmp(buf, want + at, size_t(n)) == 0;
    at += n > 0 ? size_t(n) : 0;
  }
  ::close(fd);
  return same;
}

bool write_resolved(std::string_view name, Resolved& r, const void* data, size_t size) {
  if (durable::staging()) {
    durable::stage(name, data, size);
    return true;
  }
  if (!g_memory) return durable::write_disk_file(name, resolved_path(r), data, size);
  if (r.file && durable::take_keep_mark(r.key)) {
    // The old file is kept as NAME.bad first, as on the disk.
    const std::vector<uint8_t> old = r.file->bytes;
    const std::string bad = r.file->name + ".bad";
    if (auto b = resolve(bad, true); b && !b->is_dir && write_resolved(bad, *b, old.data(), old.size()))
      durable::tell_kept(name, bad);
    r.file = memory_file_by_key(r.key);
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  MemoryFile& m = g_memory_files[r.key];
  const bool made = m.name.empty();
  if (made) {
    m.name = r.name;
    m.path = memory_path(r.name);
  }
  m.bytes.assign(bytes, bytes + size);
  m.serial = ++g_memory_serial;
  observe_open(m.path, true);
  changed(m.path, !made);
  return true;
}

}  // namespace

bool write_file_atomic(std::string_view name, const void* data, size_t size) {
  auto r = resolve(name, true);
  if (!r || r->is_dir) {
    durable::refused(name, r.has_value());
    return false;
  }
  return write_resolved(name, *r, data, size);
}

bool write_file_if_changed(std::string_view name, const void* data, size_t size) {
  auto r = resolve(name, true);
  if (!r || r->is_dir) {
    durable::refused(name, r.has_value());
    return false;
  }
  if (r->exists) {
    if (g_memory) {
      const MemoryFile* m = memory_file_by_key(r->key);
      const auto* bytes = static_cast<const uint8_t*>(data);
      if (m && m->bytes.size() == size && (size == 0 || std::memcmp(m->bytes.data(), bytes, size) == 0)) return true;
    } else if (holds_exactly(r->path, data, size)) {
      return true;
    }
  }
  return write_resolved(name, *r, data, size);
}

void set_chosen_path(std::string_view path) {
  // Only an absolute path needs the exception; anything else resolves as ever.
  g_chosen = path.starts_with('/') ? std::string(path) : std::string();
}

const std::string& chosen_path() { return g_chosen; }

bool remove_file(std::string_view name) {
  auto r = resolve(name, false);
  if (!r || r->is_dir) return false;
  if (g_memory && r->file) {
    // Its paths lead nowhere from here on.
    const MemoryFile* gone = r->file;
    std::erase_if(g_memory_by_path, [gone](const auto& known) { return known.second == gone; });
    const fs::path path = std::move(r->file->path);
    g_memory_files.erase(r->key);
    changed(path);
    return true;
  }
  std::error_code ec;
  bool removed = g_memory ? g_memory_files.erase(r->key) == 1 : fs::remove(r->path, ec);
  changed(resolved_path(*r));
  return removed;
}

bool make_folders(std::string_view name, std::vector<std::string>* made) {
  auto parts = split_game_path(name);
  if (!parts) return false;
  for (size_t i = 1; i <= parts->size(); ++i) {
    const std::string prefix = joined(*parts, i);
    auto r = resolve(prefix, true);
    if (!r) return false;
    if (r->exists) {
      if (!r->is_dir) return false;
      continue;
    }
    if (g_memory) continue;  // the memory folder's folders are the names its files hold
    if (::mkdir(r->path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    changed(r->path);
    if (made) made->push_back(prefix);
  }
  return true;
}

bool remove_empty_folder(std::string_view name) {
  if (g_memory) return false;
  auto r = resolve(name, false);
  if (!r || !r->is_dir) return false;
  const bool removed = ::rmdir(r->path.c_str()) == 0;
  if (removed) changed(r->path);
  return removed;
}

std::optional<std::string> real_game_name(std::string_view name) {
  auto parts = split_game_path(name);
  if (!parts) return std::nullopt;
  if (g_memory) {
    for (size_t i = 1; i < parts->size(); ++i)
      if (g_memory_files.count(lowered(joined(*parts, i)))) return std::nullopt;
    return memory_spelling(*parts);
  }
  const fs::path& root = real_game_dir();
  if (root.empty()) return std::nullopt;
  for (size_t i = 1; i <= parts->size(); ++i) {
    auto r = resolve(joined(*parts, i), true);
    if (!r) return std::nullopt;
    if (r->exists && i < parts->size() && !r->is_dir) return std::nullopt;
    if (r->exists && i < parts->size()) continue;
    std::error_code ec;
    fs::path real;
    if (r->exists && r->link) {
      real = fs::weakly_canonical(r->path, ec);
    } else {
      // The folder's place, once for all its files; a file that is no link lies in it.
      const fs::path folder = r->path.parent_path();
      auto known = g_real_folders.find(folder.native());
      if (known == g_real_folders.end()) {
        fs::path folder_real = fs::weakly_canonical(folder, ec);
        if (ec) return std::nullopt;
        known = g_real_folders.emplace(folder.native(), std::move(folder_real)).first;
      }
      real = r->exists ? known->second / r->path.filename() : known->second;
    }
    if (ec) return std::nullopt;
    if (!r->exists) {
      real /= r->path.filename();
      for (size_t k = i; k < parts->size(); ++k) real /= (*parts)[k];
    }
    if (!lies_within(real, root) || real == root) return std::nullopt;
    return real.lexically_relative(root).generic_string();
  }
  return std::nullopt;
}

std::optional<CalendarTime> file_change_time(std::string_view name) {
  auto r = resolve(name, false);
  if (!r || r->is_dir) return std::nullopt;
  CalendarTime t;
  if (g_memory || !installed() || get().headless()) return t;
  const auto stamp = file_stamp(r->path);
  if (!stamp) return std::nullopt;
  const std::time_t secs = std::time_t(stamp->modified_ns / 1000000000);
  std::tm local{};
  if (!localtime_r(&secs, &local)) return t;
  t = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  return t;
}

std::optional<FileStamp> file_stamp(const fs::path& resolved) {
  if (g_memory) {
    const MemoryFile* m = nullptr;
    if (auto known = g_memory_by_path.find(resolved.native()); known != g_memory_by_path.end()) {
      m = known->second;
    } else {
      m = memory_file(resolved);
      if (!m) return std::nullopt;
      if (g_memory_by_path.size() >= kMaxMemoryPaths) g_memory_by_path.clear();
      g_memory_by_path.emplace(resolved.native(), m);
    }
    return FileStamp{0, m->serial, m->bytes.size(), 0, 0};
  }
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

uint64_t change_count() { return g_change_count; }
uint64_t layout_change_count() { return g_layout_change_count; }

void outside_moment() { ++g_outside_moments; }
uint64_t outside_moment_count() { return g_outside_moments; }

void use_memory_folder(bool on) {
  g_memory = on;
  g_memory_files.clear();
  durable::forget();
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
    prefix = r->key + '/';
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
  Listing* listing = dir ? folder_listing(*dir) : nullptr;
  if (!listing) return names;
  for (Listed& entry : listing->entries) {
    fs::file_type type = entry.kind;
    // The folder itself lies inside, so only a link can lead out (the game could not open it).
    if (type == fs::file_type::symlink) {
      const bool known = entry.link != Listed::Link::Unknown;
      if (!link_inside(known ? fs::path() : *dir / entry.name, &entry, type)) continue;
    }
    const bool is_dir = type == fs::file_type::directory;
    if (kind == ListKind::Files && type != fs::file_type::regular) continue;
    if (kind == ListKind::Folders && !is_dir) continue;
    names.push_back(entry.name);
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = icompare(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

namespace durable {

void note_changed(const fs::path& path) { changed(path); }

std::vector<std::string> memory_file_names() {
  std::vector<std::string> names;
  names.reserve(g_memory_files.size());
  for (const auto& [key, file] : g_memory_files) names.push_back(file.name);
  return names;
}

std::string keep_key(std::string_view name) {
  auto r = resolve(name, false);
  if (!r || r->is_dir) return {};
  if (g_memory) return r->key;
  return r->path.native();
}

}  // namespace durable

// --- Files kept aside (host/kept_files.h) ------------------------------------------------

KeptFiles::~KeptFiles() { drop_all(); }

std::vector<KeptFiles::Keep> KeptFiles::keep_each(const std::vector<std::string_view>& names) {
  std::vector<Keep> done(names.size(), Keep::Read);
  if (g_memory) return done;
  std::vector<std::optional<Resolved>> found;
  found.reserve(names.size());
  for (std::string_view name : names) found.push_back(resolve(name, false));
  for (size_t k = 0; k < names.size(); ++k) {
    const auto& r = found[k];
    if (!r || !r->exists) {
      done[k] = Keep::Absent;
      continue;
    }
    if (r->is_dir || r->link) continue;
    // Not "NAME.tmp~", the temporary a write of the name itself makes (and removes
    // first), nor one any name the game writes can make: those ending ".tmp~" are never
    // written.
    fs::path aside = r->path;
    aside += ".tmp~.tmp~";
    ::unlink(aside.c_str());  // a second name a stopped run left
    if (::link(r->path.c_str(), aside.c_str()) != 0) continue;
    // The folder's entries changed; its listing is read again by its changed times, and
    // nothing reads a second name: no one else needs to hear of it.
    kept_.push_back({std::string(names[k]), r->path, std::move(aside)});
    done[k] = Keep::Kept;
  }
  return done;
}

bool KeptFiles::put_back(std::string_view name) {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->name != name) continue;
    const bool back = ::rename(it->aside.c_str(), it->path.c_str()) == 0;
    if (back) changed(it->path);
    kept_.erase(std::next(it).base());
    return back;
  }
  return false;
}

void KeptFiles::drop_all() {
  for (const Kept& k : kept_) ::unlink(k.aside.c_str());
  kept_.clear();
}

}  // namespace host

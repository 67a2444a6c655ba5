// Saves that survive a stopped game and a power cut, save sets, NAME.bad copies of
// damaged files, and the start-up's clean-up of what a stopped save left.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/durable_save.h"
#include "host/files.h"

namespace host {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporary = ".tmp~";
constexpr const char* kSetHeader = "QUILLMERE SAVE SET 1";
// The folders whose files a set may hold: what a set's list names elsewhere is not
// touched at start-up.
constexpr const char* kSetFolders[] = {"data", "members", "records"};
// A set's list is a few lines; anything longer is not one.
constexpr size_t kMaxListBytes = 64 * 1024;
// How deep the start-up looks for temporaries left behind.
constexpr int kMaxSweepDepth = 16;

SaveListener g_listener = nullptr;
std::set<std::string> g_keep;  // keep_key of each file to keep as NAME.bad

struct Staged {
  std::string name;
  std::vector<uint8_t> bytes;
};
bool g_open = false;
std::vector<Staged> g_staged;

void tell(const std::vector<SaveNotice>& notices) {
  if (g_listener && !notices.empty()) g_listener(notices);
}

std::string error_text(int error) { return std::strerror(error); }

fs::path temporary_of(const fs::path& p) {
  fs::path tmp = p;
  tmp += kTemporary;
  return tmp;
}

// Writes the bytes to a new file at tmp and syncs them to the disk. A file left at
// that name by a save that stopped half-way is removed first, and the name is made
// afresh (O_EXCL), so a link left there cannot lead the write out of the game folder.
bool write_temporary(const fs::path& tmp, const void* data, size_t size, std::string& reason) {
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = error_text(errno);
    return false;
  }
  const auto* at = static_cast<const uint8_t*>(data);
  size_t left = size;
  int error = 0;
  while (left > 0 && error == 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    at += n;
    left -= size_t(n);
  }
  // The bytes reach the disk before the rename can: a power cut after the rename
  // finds the new file whole, not an empty one.
  if (error == 0 && ::fdatasync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    ::unlink(tmp.c_str());
    reason = error_text(error);
    return false;
  }
  return true;
}

// Makes the folder's entries (a rename, a removal) last through a power cut.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool rename_over(const fs::path& from, const fs::path& to, std::string& reason) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = error_text(errno);
  return false;
}

// The whole of a regular file (no link followed), or false.
bool read_whole(const fs::path& p, std::vector<uint8_t>& out, size_t max_bytes) {
  out.clear();
  const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= max_bytes;
  uint8_t buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (out.size() + size_t(n) > max_bytes) ok = false;
    else out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return ok;
}

// Keeps the file at p as p.bad (replacing an older copy) before it is written over: a
// second name for the file where the disk allows it (which needs no reading), else a
// copy. True when kept, or when there is no file to keep.
bool keep_as_bad(const fs::path& p, std::string& reason) {
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    reason = error_text(errno);
    return false;
  }
  fs::path bad = p;
  bad += ".bad";
  const fs::path tmp = temporary_of(bad);
  ::unlink(tmp.c_str());
  bool made = S_ISREG(st.st_mode) && ::link(p.c_str(), tmp.c_str()) == 0;
  if (!made) {
    std::vector<uint8_t> bytes;
    if (!read_whole(p, bytes, SIZE_MAX)) {
      reason = "the damaged file could not be kept as " + bad.filename().string();
      return false;
    }
    if (!write_temporary(tmp, bytes.data(), bytes.size(), reason)) return false;
  }
  if (!rename_over(tmp, bad, reason)) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

std::string bad_name(std::string_view name) { return std::string(name) + ".bad"; }

// A file of a set on its way to the disk.
struct SetFile {
  const Staged* staged = nullptr;
  fs::path path, tmp;
  bool written = false;
  std::string reason;
};

// Whether a name of a set's list is one a set may hold: in data/, members/ or
// records/, not a temporary itself.
bool may_finish(const std::string& name) {
  auto parts = split_game_path(name);
  if (!parts || parts->size() < 2 || name.ends_with(kTemporary)) return false;
  for (const char* folder : kSetFolders)
    if (iequals((*parts)[0], folder)) return true;
  return false;
}

// The names a set's list holds, or none when it is not a list.
std::vector<std::string> list_names(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> names;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (first) {
      if (line != kSetHeader) return {};
      first = false;
      continue;
    }
    if (!line.empty() && line.find('\0') == std::string_view::npos) names.emplace_back(line);
  }
  return names;
}

// Writes the set on the disk. Notices go into `notices`.
bool commit_on_disk(const std::vector<Staged>& set, std::vector<SaveNotice>& notices) {
  using Kind = SaveNotice::Kind;
  std::vector<SetFile> files;
  for (const Staged& s : set) {
    auto p = resolve_for_write(s.name);
    if (!p) {  // its folder went since it was staged
      durable::refused(s.name, false);
      continue;
    }
    files.push_back(SetFile{&s, *p, temporary_of(*p)});
  }
  // Every temporary first.
  const SetFile* failed = nullptr;
  for (SetFile& f : files) {
    f.written = write_temporary(f.tmp, f.staged->bytes.data(), f.staged->bytes.size(), f.reason);
    if (!f.written && !failed) failed = &f;
  }
  // The damaged files the set writes over, kept.
  std::vector<std::string> kept;
  for (SetFile& f : files) {
    if (failed) break;
    if (g_keep.erase(f.path.native()) == 0) continue;
    if (!keep_as_bad(f.path, f.reason)) {
      failed = &f;
      g_keep.insert(f.path.native());
    } else {
      kept.push_back(f.staged->name);
    }
  }
  // The list: once it is down, the set counts as saved.
  const auto list = resolve_for_write(kSaveSetList);
  std::string list_reason;
  if (!failed) {
    std::string text = std::string(kSetHeader) + "\n";
    for (const SetFile& f : files) text += f.path.lexically_relative(game_dir()).generic_string() + "\n";
    if (!list || !write_temporary(temporary_of(*list), text.data(), text.size(), list_reason) ||
        !rename_over(temporary_of(*list), *list, list_reason)) {
      if (list) ::unlink(temporary_of(*list).c_str());
      if (list_reason.empty()) list_reason = "the game folder cannot be written";
    } else {
      sync_folder(list->parent_path());
    }
  }
  if (failed || !list_reason.empty()) {
    for (const SetFile& f : files) {
      if (f.written) ::unlink(f.tmp.c_str());
      std::string why = f.reason;
      if (why.empty() && failed) why = "not saved, as " + failed->staged->name + " could not be";
      if (why.empty()) why = list_reason;
      notices.push_back({Kind::Failed, f.staged->name, why});
    }
    durable::note_changed({});
    return false;
  }
  // The renames, in one go.
  bool ok = true;
  std::set<fs::path> folders;
  for (SetFile& f : files) {
    if (!rename_over(f.tmp, f.path, f.reason)) {
      ::unlink(f.tmp.c_str());
      notices.push_back({Kind::Failed, f.staged->name, f.reason});
      ok = false;
    }
    folders.insert(f.path.parent_path());
  }
  for (const fs::path& folder : folders) sync_folder(folder);
  ::unlink(list->c_str());
  durable::note_changed({});
  for (const std::string& name : kept) notices.push_back({Kind::KeptAsBad, name, bad_name(name)});
  return ok;
}

// Finishes a set whose list is down: its temporaries renamed over the files.
int finish_listed_set() {
  const auto list = resolve_existing(kSaveSetList);
  if (!list) return 0;
  std::vector<uint8_t> bytes;
  const bool read = memory_folder_in_use() ? read_file_into(kSaveSetList, bytes, kMaxListBytes)
                                           : read_whole(*list, bytes, kMaxListBytes);
  int finished = 0;
  std::set<fs::path> folders;
  for (const std::string& name : read ? list_names(bytes) : std::vector<std::string>{}) {
    if (!may_finish(name)) continue;
    const std::string tmp_name = name + kTemporary;
    if (memory_folder_in_use()) {
      auto b = read_file(tmp_name);
      if (!b) continue;
      if (write_file_atomic(name, b->data(), b->size())) ++finished;
      remove_file(tmp_name);
      continue;
    }
    const auto p = resolve_for_write(name);
    if (!p) continue;
    const fs::path tmp = temporary_of(*p);
    struct stat st;
    std::string reason;
    if (::lstat(tmp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (rename_over(tmp, *p, reason)) {
      ++finished;
      folders.insert(p->parent_path());
    }
  }
  for (const fs::path& folder : folders) sync_folder(folder);
  remove_file(kSaveSetList);
  durable::note_changed({});
  return finished;
}

// Removes every temporary under folder (no link followed), depth folders down.
bool sweep_folder(int dir_fd, int depth) {
  DIR* d = ::fdopendir(dir_fd);
  if (!d) {
    ::close(dir_fd);
    return false;
  }
  bool removed = false;
  std::vector<std::string> folders;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = e->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
    }
    if (type == DT_DIR) folders.emplace_back(name);
    else if (type == DT_REG && name.ends_with(kTemporary) && ::unlinkat(::dirfd(d), e->d_name, 0) == 0)
      removed = true;
  }
  if (depth > 0) {
    for (const std::string& folder : folders) {
      const int fd = ::openat(::dirfd(d), folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) removed = sweep_folder(fd, depth - 1) || removed;
    }
  }
  ::closedir(d);
  return removed;
}

void sweep_temporaries() {
  if (memory_folder_in_use()) {
    for (const std::string& name : durable::memory_file_names())
      if (name.ends_with(kTemporary)) remove_file(name);
    return;
  }
  const int fd = ::open(game_dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && sweep_folder(fd, kMaxSweepDepth)) durable::note_changed({});
}

}  // namespace

namespace durable {

bool staging() { return g_open; }

void stage(std::string_view name, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (Staged& s : g_staged) {
    if (iequals(s.name, name)) {
      s.bytes.assign(bytes, bytes + size);
      return;
    }
  }
  g_staged.push_back(Staged{std::string(name), std::vector<uint8_t>(bytes, bytes + size)});
}

bool write_disk_file(std::string_view name, const fs::path& path, const void* data, size_t size) {
  using Kind = SaveNotice::Kind;
  const fs::path tmp = temporary_of(path);
  std::string reason;
  bool ok = write_temporary(tmp, data, size, reason);
  bool kept = false;
  if (ok && g_keep.count(path.native())) {
    ok = keep_as_bad(path, reason);
    if (ok) {
      g_keep.erase(path.native());
      kept = true;
    }
  }
  ok = ok && rename_over(tmp, path, reason);
  if (ok) {
    sync_folder(path.parent_path());
    durable::note_changed(path);
  } else {
    ::unlink(tmp.c_str());
    durable::note_changed(tmp);
  }
  std::vector<SaveNotice> notices;
  if (!ok) notices.push_back({Kind::Failed, std::string(name), reason});
  if (kept) notices.push_back({Kind::KeptAsBad, std::string(name), bad_name(name)});
  tell(notices);
  return ok;
}

void refused(std::string_view name, bool is_folder) {
  if (is_placeholder_name(name)) return;
  std::string reason;
  if (is_folder) reason = "a folder has that name";
  else if (!split_game_path(name)) reason = "the name leads outside the game folder";
  else reason = "its folder is missing or lies outside the game folder";
  tell({{SaveNotice::Kind::Failed, std::string(name), reason}});
}

bool take_keep_mark(const std::string& key) { return g_keep.erase(key) != 0; }

void forget() {
  g_keep.clear();
  g_open = false;
  g_staged.clear();
}

void tell_kept(std::string_view name, std::string bad) {
  tell({{SaveNotice::Kind::KeptAsBad, std::string(name), std::move(bad)}});
}

}  // namespace durable

void set_save_listener(SaveListener listener) { g_listener = listener; }

void keep_before_save(std::string_view name) {
  std::string key = durable::keep_key(name);
  if (!key.empty()) g_keep.insert(std::move(key));
}

bool marked_to_keep(std::string_view name) {
  const std::string key = durable::keep_key(name);
  return !key.empty() && g_keep.count(key) != 0;
}

void save_set_begin() {
  g_open = true;
  g_staged.clear();
}

bool save_set_open() { return g_open; }

void save_set_abandon() {
  g_open = false;
  g_staged.clear();
}

bool save_set_commit() {
  if (!g_open) return true;
  g_open = false;
  const std::vector<Staged> set = std::move(g_staged);
  g_staged.clear();
  // One file needs no list; the memory folder cannot be stopped half-way.
  if (set.size() <= 1 || memory_folder_in_use()) {
    bool ok = true;
    for (const Staged& s : set) ok = write_file_atomic(s.name, s.bytes.data(), s.bytes.size()) && ok;
    return ok;
  }
  std::vector<SaveNotice> notices;
  const bool ok = commit_on_disk(set, notices);
  tell(notices);
  return ok;
}

int finish_interrupted_saves() {
  const int finished = finish_listed_set();
  sweep_temporaries();
  return finished;
}

}  // namespace host

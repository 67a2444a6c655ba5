#include "host/files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace host {
namespace fs = std::filesystem;

namespace {
fs::path g_game_dir = ".";
// g_game_dir with every link followed; found at its first use after set_game_dir,
// since the folder may not exist yet when it is set.
fs::path g_real_game_dir;

unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Finds the entry of folder whose name matches component without regard to case.
// An exact match wins over other case variants, then the first in sorted order.
std::optional<fs::path> match_component(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  fs::path exact = folder / component;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (iequals(name, component) && (!best || name < *best)) best = name;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// Whether the real location of p, every symbolic link on the way followed, lies inside
// the real game folder. A link to something that does not exist is refused too: a
// write through it would create a file wherever it points.
bool stays_inside_game_dir(const fs::path& p) {
  std::error_code ec;
  if (g_real_game_dir.empty()) {
    fs::path root = fs::canonical(g_game_dir, ec);
    if (ec) return false;
    g_real_game_dir = std::move(root);
  }
  if (fs::is_symlink(fs::symlink_status(p, ec)) && !fs::exists(fs::status(p, ec))) return false;
  fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  fs::path rel = real.lexically_relative(g_real_game_dir);
  return !rel.empty() && *rel.begin() != "..";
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
  auto parts = split_game_path(name);
  if (!parts) return std::nullopt;
  fs::path p = g_game_dir;
  for (const auto& comp : *parts) {
    auto next = match_component(p, comp);
    if (!next) return std::nullopt;
    p = *next;
  }
  if (!stays_inside_game_dir(p)) return std::nullopt;
  return p;
}

std::optional<fs::path> resolve_for_write(std::string_view name) {
  auto parts = split_game_path(name);
  if (!parts) return std::nullopt;
  fs::path p = g_game_dir;
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    auto next = match_component(p, (*parts)[i]);
    std::error_code ec;
    if (!next || !fs::is_directory(*next, ec)) return std::nullopt;
    p = *next;
  }
  auto existing = match_component(p, parts->back());
  fs::path target = existing ? *existing : p / parts->back();
  if (!stays_inside_game_dir(target)) return std::nullopt;
  return target;
}

FILE* open_file(std::string_view name, const char* mode) {
  bool writes = std::strpbrk(mode, "wa+") != nullptr;
  auto p = writes ? resolve_for_write(name) : resolve_existing(name);
  if (!p) return nullptr;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return nullptr;
  return std::fopen(p->c_str(), mode);
}

bool read_file_into(std::string_view name, std::vector<uint8_t>& data, size_t max_bytes) {
  data.clear();
  auto p = resolve_existing(name);
  if (!p) return false;
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return false;
  FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) return false;
  // Room for the file's size up front: growing by doubling would copy a large picture
  // several times over and touch twice its memory.
  auto expected = fs::file_size(*p, ec);
  if (!ec && expected <= max_bytes) data.reserve(size_t(expected));
  uint8_t buf[65536];
  size_t n;
  bool too_big = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (data.size() + n > max_bytes) {
      too_big = true;
      break;
    }
    data.insert(data.end(), buf, buf + n);
  }
  std::fclose(f);
  if (too_big) data.clear();
  return !too_big;
}

std::optional<std::vector<uint8_t>> read_file(std::string_view name, size_t max_bytes) {
  std::vector<uint8_t> data;
  if (!read_file_into(name, data, max_bytes)) return std::nullopt;
  return data;
}

bool write_file_atomic(std::string_view name, const void* data, size_t size) {
  auto p = resolve_for_write(name);
  if (!p) return false;
  fs::path tmp = *p;
  tmp += ".tmp~";
  // The temporary name is made afresh ("x": fails rather than open what is there), so
  // a link left at it cannot lead the write out of the game folder; a file left by a
  // save that stopped half-way is removed first.
  std::error_code ec;
  fs::remove(tmp, ec);
  FILE* f = std::fopen(tmp.c_str(), "wbx");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) fs::rename(tmp, *p, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool remove_file(std::string_view name) {
  auto p = resolve_existing(name);
  if (!p) return false;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return false;
  return fs::remove(*p, ec);
}

std::vector<std::string> list_dir(std::string_view folder, ListKind kind) {
  std::optional<fs::path> dir;
  if (folder.empty() || folder == "." || folder == "./")
    dir = g_game_dir;
  else
    dir = resolve_existing(folder);
  std::vector<std::string> names;
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return names;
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

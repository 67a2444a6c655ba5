// The temporary game folder copy and its file and INI edits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/game_run.h"

namespace quill_test {
namespace fs = std::filesystem;

namespace {

// Folds only ASCII 'A' to 'Z' to lower case by adding 32, so "LOG" and "log" match; every other
// byte must be equal, and strings of different lengths never match.
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Strips spaces and tabs from both ends and a CR from the end only, so "  Log = 0\r" gives "Log =
// 0".
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Every line, the last one included, gets a CR LF, so a file written back always ends in a line
// end, even when the file that was read did not.
std::string join_crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The section name of a section line, or nullopt for other lines.
std::optional<std::string_view> section_of(std::string_view line) {
  // "[ Fishing ] ; x" gives "Fishing", and "[]" gives an empty name; a line that opens with '['
  // but has no ']' counts as an ordinary line.
  std::string_view t = trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

// Comment lines (';') and section lines never count. The key is the trimmed text before the first
// '=', compared without case, so "LOG=1" is a line of key "log"; a line with no '=' is no key
// line.
bool is_key_line(std::string_view line, std::string_view key) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  size_t eq = t.find('=');
  return eq != std::string_view::npos && iequal(trim(t.substr(0, eq)), key);
}

}  // namespace

// The copying constructor runs first, so the marker goes into the fresh copy, replacing any marker
// there, and the built folder is never touched.
GameCopy::GameCopy() : GameCopy(game_dir()) {
  // A player of this copy has seen the Windows program's controls before: its sessions
  // start without them. The introduction's own tests remove the marker.
  write("data/imin.dat", std::string(4, '\0'));
}

GameCopy::GameCopy(const fs::path& game_folder) {
  // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a writable buffer;
  // root_ then takes the name it chose.
  std::string tmpl = (fs::temp_directory_path() / "quill-e2e-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = tmpl;
  game_ = root_ / "game";
  work_ = root_ / "work";
  fs::create_directories(work_);
  // The game target does not exist yet, so the recursive copy creates it; a failed copy throws a
  // filesystem error out of the constructor.
  fs::copy(game_folder, game_, fs::copy_options::recursive);
}

// Only the exact value "1" keeps the root, which holds both the game copy and the work folder with
// its shots. Removal errors go into ec, so this never throws.
GameCopy::~GameCopy() {
  const char* keep = std::getenv("QUILL_KEEP_TEMP");
  if (keep && std::string_view(keep) == "1") {
    std::fprintf(stderr, "kept the game copy in %s\n", root_.c_str());
    return;
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

bool GameCopy::exists(std::string_view rel) const {
  std::error_code ec;
  // The error_code overload makes a path that cannot be checked read as absent instead of
  // throwing.
  return fs::exists(path(rel), ec);
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> GameCopy::read(std::string_view rel) const {
  std::ifstream in(path(rel), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string GameCopy::read_text(std::string_view rel) const {
  auto bytes = read(rel);
  // A missing file and an empty one both give "".
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void GameCopy::write(std::string_view rel, std::string_view bytes) {
  fs::path p = path(rel);
  fs::create_directories(p.parent_path());
  // trunc replaces the whole file. The check after the write also catches a failed open, because
  // the write then leaves the stream failed too.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void GameCopy::remove(std::string_view rel) {
  std::error_code ec;
  // Works on a file or a whole folder; a path that is missing is not an error.
  fs::remove_all(path(rel), ec);
}

void GameCopy::set_ini(std::string_view section, std::string_view key, std::string_view value,
                       std::string_view file) {
  // A missing file reads as "", so the file gets created holding only the new section header and
  // entry.
  std::vector<std::string> lines = lines_of(read_text(file));
  // The key is written as the caller spelled it, so setting "LOG" over "Log = 0" leaves "LOG = 1".
  std::string entry = std::string(key) + " = " + std::string(value);
  std::optional<size_t> section_line;
  bool in_section = false;
  // in_section is set again at every section line, so a later section with the same name is
  // searched too; section_line keeps only the first header.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto s = section_of(lines[i])) {
      in_section = iequal(*s, section);
      if (in_section && !section_line) section_line = i;
    } else if (in_section && is_key_line(lines[i], key)) {
      lines[i] = entry;
      write(file, join_crlf(lines));
      return;
    }
  }
  if (section_line) {
    // Inserted directly under the header, so the new key becomes the first entry of its section.
    lines.insert(lines.begin() + std::ptrdiff_t(*section_line + 1), entry);
  } else {
    // No section by that name: the header, spelled as given, and the entry are appended at the end
    // of the file.
    std::string header(1, '[');
    lines.push_back(header.append(section).append(1, ']'));
    lines.push_back(entry);
  }
  // The whole file is written back with CR LF, even where it used bare LF ends before.
  write(file, join_crlf(lines));
}

// Drops every line of that key in each section with that name, duplicates included; headers,
// comments and all other lines are kept in their order.
void GameCopy::remove_ini(std::string_view section, std::string_view key, std::string_view file) {
  std::vector<std::string> lines = lines_of(read_text(file));
  std::vector<std::string> kept;
  bool in_section = false;
  for (auto& l : lines) {
    if (auto s = section_of(l)) in_section = iequal(*s, section);
    else if (in_section && is_key_line(l, key)) continue;
    kept.push_back(std::move(l));
  }
  write(file, join_crlf(kept));
}

}  // namespace quill_test

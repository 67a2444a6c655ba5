// Bytes as game file names (split at NUL bytes) given to the path resolver, on a game
// folder holding links inward, outward and dangling, beside a folder outside it. The
// resolver's promise is checked for every name: whatever it resolves, opens or lists
// lies inside the game folder once every link is followed.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/files.h"

namespace fs = std::filesystem;

namespace {

struct Folders {
  fs::path top = fs::temp_directory_path() / ("quill_fuzz_resolver_" + std::to_string(::getpid()));
  fs::path game = top / "game";
  fs::path real_game;
  fs::path outside = top / "outside";
  ino_t secret = 0;

  Folders() {
    fs::create_directories(game / "inf");
    fs::create_directories(game / "Sub" / "deeper");
    fs::create_directories(outside / "inf");
    write(game / "inf" / "fishing.ini", "[Fishing]\r\n");
    write(game / "Sub" / "deeper" / "roach.gsf", "REF ROACH\r\n");
    write(outside / "secret.txt", "outside");
    write(outside / "inf" / "fishing.ini", "outside");
    fs::create_directory_symlink("inf", game / "inward");              // a folder inside
    fs::create_symlink("../inf/fishing.ini", game / "Sub" / "in.ini");  // a file inside
    fs::create_directory_symlink("..", game / "Sub" / "up");            // the game folder itself
    fs::create_directory_symlink(outside, game / "outward");            // a folder outside
    fs::create_symlink(outside / "secret.txt", game / "secret.txt");    // a file outside
    fs::create_directory_symlink("../..", game / "Sub" / "upup");       // leaves by ".."
    fs::create_symlink("missing/nowhere", game / "dangling");           // nothing
    fs::create_symlink(outside / "new.txt", game / "new.txt");          // nothing yet, outside
    fs::create_symlink("loop", game / "loop");                          // itself
    real_game = fs::canonical(game);
    struct stat st;
    if (::stat((outside / "secret.txt").c_str(), &st) == 0) secret = st.st_ino;
    host::set_game_dir(game);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(top, ec);
  }
  static void write(const fs::path& p, const char* text) {
    if (std::FILE* f = std::fopen(p.c_str(), "wb")) {
      std::fputs(text, f);
      std::fclose(f);
    }
  }
  // Whether p, every link followed, lies inside the game folder: p itself when it is
  // there (a link that leads nowhere is not inside), else the folder p would be made in.
  bool inside(const fs::path& p) const {
    char real[PATH_MAX];
    std::string at;
    if (::realpath(p.c_str(), real)) {
      at = real;
    } else {
      struct stat st;
      if (::lstat(p.c_str(), &st) == 0 || !::realpath(p.parent_path().c_str(), real)) return false;
      at = std::string(real) + "/" + p.filename().string();
    }
    const std::string& root = real_game.native();
    return at == root || (at.starts_with(root) && at[root.size()] == '/');
  }
};

const Folders& folders() {
  static const Folders f;
  return f;
}

void check(const Folders& f, std::string_view name) {
  if (auto p = host::resolve_existing(name); p && !f.inside(*p)) __builtin_trap();
  if (auto p = host::resolve_for_write(name); p && !f.inside(*p)) __builtin_trap();
  if (std::FILE* file = host::open_file(name, "rb")) {
    struct stat st;
    if (::fstat(::fileno(file), &st) == 0 && st.st_ino == f.secret) __builtin_trap();
    std::fclose(file);
  }
  if (auto bytes = host::read_file(name, 4096); bytes && std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) == "outside")
    __builtin_trap();
  for (const std::string& entry : host::list_dir(name, host::ListKind::All)) {
    if (entry == "secret.txt" && name.find("outward") != std::string_view::npos) __builtin_trap();
    std::string path = std::string(name) + "/" + entry;
    if (auto p = host::resolve_existing(path); p && !f.inside(*p)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folders& f = folders();
  std::string_view rest(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  for (int n = 0; n < 8; ++n) {
    size_t nul = rest.find('\0');
    check(f, rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  return 0;
}

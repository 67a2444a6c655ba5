// Bytes as a mark-up page: read through the page reader and the help index's
// title reader. Clean under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "lib/help_titles.h"
#include "lib/markup_reader.h"

namespace {

// A game folder of its own, removed when the run ends.
struct FuzzGameDir {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill_fuzz_page_" + std::to_string(::getpid()));
  FuzzGameDir() {
    std::filesystem::create_directories(dir / "gsn");
    host::set_game_dir(dir);
  }
  ~FuzzGameDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void game_dir() { static FuzzGameDir d; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game_dir();
  if (!host::write_file_atomic("gsn/fuzz.gsn", data, size)) return 0;
  for (bool windows : {false, true}) {
    FILE* f = host::open_file("gsn/fuzz.gsn", "r");
    if (!f) return 0;
    PageCommand cmd;
    do {
      page_read_command(f, windows, cmd);
    } while (cmd.op != PAGE_OP_EOF);
    std::fclose(f);
  }
  std::string title;
  help_read_title("gsn/fuzz.gsn", title);
  return 0;
}

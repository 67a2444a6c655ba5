// Bytes as a mark-up page: read through the page reader and the help index's
// title reader. Clean under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"
#include "lib/help_titles.h"
#include "lib/markup_reader.h"

namespace {
void game_dir() { static const FuzzGameFolder f("page", {{"gsn/fuzz.gsn", ""}}); }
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

// Swim spots drawn from an arbitrary peg map file (any length, any bytes).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "lib/rnd.h"
#include "world/angler.h"

namespace {
struct Folder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill_fuzz_swim_" + std::to_string(::getpid()));
  Folder() {
    std::filesystem::create_directories(dir / "inf");
    host::set_game_dir(dir);
    std::FILE* f = std::fopen((dir / "inf/venues.ini").c_str(), "wb");
    if (f) {
      std::fputs("[venue(0)]\r\nname=F\r\nPegs=1\r\npegdir=pegs.ini\r\n", f);
      std::fclose(f);
    }
    f = std::fopen((dir / "pegs.ini").c_str(), "wb");
    if (f) {
      std::fputs("[peg(1)]\r\ndata=peg1.map\r\n", f);
      std::fclose(f);
    }
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
const std::filesystem::path& folder() {
  static const Folder f;
  return f.dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& dir = folder();
  std::FILE* f = std::fopen((dir / "peg1.map").c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  PegAnglerState a;
  a.venue = 0;
  a.peg = 1;
  rnd_seed(uint32_t(size));
  angler_draw_swim_spots(&a);
  for (const SwimSpot& s : a.swim_spots) {
    if (s.x < 0 || s.x > 127 || s.y < 0 || s.y > 90) __builtin_trap();
    size_t offset = size_t(s.x * PEGMAP_ROWS + s.y) * 4;
    // A dry spot past the end of the file, never a cell read from beyond it.
    if (offset + 4 > size && s.cell.bytes[3] != 0) __builtin_trap();
  }
  return 0;
}

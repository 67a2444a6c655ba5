// pegmapgen DESCRIPTION MAP PREVIEW.png: writes a peg's water map and a 640 by 480
// preview (depth in blues, features tinted, land green) from its description.
// A bad description is reported as file:line and nothing is written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/venues/peg_description.h"
#include "host/host.h"
#include "world/pegmap.h"

namespace {

// Each map cell fills a 5 by 5 block of the preview. Cells are read column by column, PEGMAP_ROWS
// cells to a column and 4 bytes to a cell, so pixel (12, 7) reads cell 2 * PEGMAP_ROWS + 1.
host::RgbImage preview(const std::vector<uint8_t>& map) {
  host::RgbImage img;
  img.width = 640;
  img.height = 480;
  img.rgb.assign(size_t(640) * 480 * 3, 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t* cell = &map[size_t((x / 5) * PEGMAP_ROWS + y / 5) * 4];
      int r, g, b;
      // The fourth byte of a cell is its depth, and 0 marks land.
      const int depth = cell[3];
      if (depth == 0) {
        r = 70, g = 120, b = 50;
      } else {
        r = 20;
        // Deeper water is darker: a depth of 200 gives green 40 and blue 150.
        g = 140 - depth / 2;
        b = 250 - depth / 2;
        if (cell[0] & 0x04) g += 50;             // weed
        if (cell[1] & 0x02) r += 60, g += 60;    // lilies
        if (cell[0] & 0x08) r += 90, g += 70;    // reeds
        if (cell[1] & 0x08) r += 80;             // snags
        if (cell[1] & 0x04) r += 60, g += 20;    // roots
        if (cell[0] & 0x10) r += 40, g += 40, b += 40;  // rock
        // Two bits of the second byte each add 20 blue, capped at 255.
        if ((cell[1] >> 4) & 3) b = std::min(255, b + 20 * ((cell[1] >> 4) & 3));
      }
      uint8_t* p = &img.rgb[(size_t(y) * 640 + size_t(x)) * 3];
      // The tints can add up past 255, as in red 20+60+90+80+60+40 = 350, so each channel is
      // clamped.
      p[0] = uint8_t(std::clamp(r, 0, 255));
      p[1] = uint8_t(std::clamp(g, 0, 255));
      p[2] = uint8_t(std::clamp(b, 0, 255));
    }
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // It exits 2 on a wrong argument count and 1 on any failure to read, parse or write.
  if (argc != 4) {
    std::fprintf(stderr, "usage: pegmapgen DESCRIPTION MAP PREVIEW.png\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s:0: cannot read the description\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto d = content::parse_peg_description(text.str(), argv[1], error);
  if (!d) {
    // The parser has already put the file:line in the message.
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<uint8_t> map = content::build_peg_map(*d);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
  // A failed write shows in the stream's state and stops the run before the preview.
  if (!out) return 1;
  out.close();
  // If the PNG fails, the map file has already been written.
  if (!host::write_png(argv[3], preview(map))) return 1;
  return 0;
}

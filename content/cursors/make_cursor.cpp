// Writes a mouse cursor file (.OVC) from text art.
//
//   make_cursor ART.txt OUTPUT.OVC
//
// One character per pixel, every row as wide as the first (see legend.txt).
// The file: 2 tag bytes, pixel offset 10 (i32), width, height (i16), then the
// 5:5:5 pixels row by row; 0 is transparent.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
bool colour_of(char c, uint16_t& out) {
  switch (c) {
    case '.': out = 0; return true;
    case '#': out = 0x0421; return true;
    case 'o': out = 0x7FFF; return true;
    case '+': out = (14 << 10) | (8 << 5) | 3; return true;
    case ':': out = (29 << 10) | (25 << 5) | 12; return true;
    default: return false;
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_cursor ART.txt OUTPUT.OVC\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) rows.push_back(line);
  }
  if (rows.empty() || rows.size() > 128 || rows[0].size() > 128) {
    std::fprintf(stderr, "%s: art must be 1 to 128 rows and columns\n", argv[1]);
    return 1;
  }
  std::string out = "OC";
  auto put = [&](uint32_t v, int n) {
    for (int k = 0; k < n; ++k) out += char((v >> (8 * k)) & 0xFF);
  };
  put(10, 4);
  put(uint32_t(rows[0].size()), 2);
  put(uint32_t(rows.size()), 2);
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != rows[0].size()) {
      std::fprintf(stderr, "%s: row %zu is %zu wide, not %zu\n", argv[1], y + 1, rows[y].size(), rows[0].size());
      return 1;
    }
    for (char c : rows[y]) {
      uint16_t v;
      if (!colour_of(c, v)) {
        std::fprintf(stderr, "%s: row %zu: unknown pixel '%c'\n", argv[1], y + 1, c);
        return 1;
      }
      put(v, 2);
    }
  }
  std::ofstream f(argv[2], std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  return f ? 0 : 1;
}

// Writes the game's .OVF bitmap fonts from outline or bitmap faces with FreeType.
//
//   make_fonts FONTS.INI OUTPUT_FOLDER
//
// Each font: monochrome, hinted glyphs for codes 32..255 (Latin-1; 127..159 empty,
// 160 a blank as wide as the font's blank) on one baseline, cropped to their ink
// (left 0), glyph prefix 4 bytes. Ink that would leave the cell is cut off at its
// edges; the size is chosen so that no ASCII glyph needs that.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 32, kCount = 224, kPrefix = 4;

// A glyph drawn by hand in place of the face's: its rows top to bottom, '#' for ink,
// the last row on the baseline.
struct DrawnGlyph {
  int code = 0;
  std::vector<std::string> rows;
};

struct Row {
  std::string name;
  int cell = 0;
  std::string face;
  int pixel_size = 0;  // 0: find the largest that fits
  int baseline = 0;    // the cell row the baseline lies on; 0: the ASCII ink centred
  std::vector<DrawnGlyph> drawn;
};

struct Bitmap {
  int width = 0, rows = 0, top = 0, left = 0;  // top: rows above the baseline
  std::vector<uint8_t> ink;                    // rows * width, 0 or 1
  bool empty() const { return width == 0 || rows == 0; }
};

std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// [Fonts]: one row per font. [Glyphs NAME]: "C = ROW ROW ..." draws the glyph of the
// character C of the font NAME by hand.
bool read_rows(const char* path, std::vector<Row>& rows) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line, section;
  std::vector<std::pair<std::string, DrawnGlyph>> drawn;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = trim(line.substr(1, line.find(']') - 1));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    if (section.rfind("Glyphs ", 0) == 0) {
      const std::string key = trim(line.substr(0, eq));
      if (key.size() != 1) return false;
      DrawnGlyph g;
      g.code = uint8_t(key[0]);
      std::stringstream ss(line.substr(eq + 1));
      for (std::string r; ss >> r;) {
        if (r.find_first_not_of("#.") != std::string::npos) return false;
        g.rows.push_back(r);
      }
      if (g.rows.empty()) return false;
      drawn.push_back({trim(section.substr(7)), g});
      continue;
    }
    Row r;
    r.name = trim(line.substr(0, eq));
    std::stringstream ss(line.substr(eq + 1));
    std::string cell, face, size, baseline;
    std::getline(ss, cell, ',');
    std::getline(ss, face, ',');
    std::getline(ss, size, ',');
    std::getline(ss, baseline, ',');
    r.cell = std::atoi(trim(cell).c_str());
    r.face = trim(face);
    r.pixel_size = std::atoi(trim(size).c_str());
    r.baseline = std::atoi(trim(baseline).c_str());
    if (r.name.empty() || r.cell <= 0 || r.face.empty() || r.baseline < 0 || r.baseline > r.cell) return false;
    rows.push_back(r);
  }
  for (const auto& entry : drawn) {
    const std::string& font = entry.first;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == font; });
    if (it == rows.end()) return false;
    it->drawn.push_back(entry.second);
  }
  return !rows.empty();
}

// A hand-drawn glyph as a bitmap cropped to its ink, its last row on the baseline.
Bitmap drawn_bitmap(const DrawnGlyph& g) {
  Bitmap b;
  b.rows = int(g.rows.size());
  for (const std::string& r : g.rows) b.width = std::max(b.width, int(r.size()));
  b.top = b.rows;
  b.ink.assign(size_t(b.width) * size_t(b.rows), 0);
  for (int y = 0; y < b.rows; ++y)
    for (int x = 0; x < int(g.rows[size_t(y)].size()); ++x) b.ink[size_t(y) * b.width + x] = g.rows[size_t(y)][size_t(x)] == '#';
  return b;
}

bool render(FT_Face face, uint32_t code, Bitmap& out) {
  out = Bitmap{};
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return false;
  FT_GlyphSlot g = face->glyph;
  if (g->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(g, FT_RENDER_MODE_MONO)) return false;
  const FT_Bitmap& b = g->bitmap;
  out.top = g->bitmap_top;
  out.left = g->bitmap_left;
  int w = int(b.width), h = int(b.rows);
  // Crop to the ink.
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  auto bit = [&](int x, int y) {
    const uint8_t* row = b.buffer + y * b.pitch;
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7))) & 1;
    return row[x] > 127 ? 1 : 0;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (bit(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return true;  // no ink
  out.width = x1 - x0 + 1;
  out.rows = y1 - y0 + 1;
  out.top -= y0;
  out.ink.assign(size_t(out.width) * out.rows, 0);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.width; ++x) out.ink[size_t(y) * out.width + x] = uint8_t(bit(x0 + x, y0 + y));
  return true;
}

bool set_size(FT_Face face, int px) {
  if (FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)) == 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i)
    if (face->available_sizes[i].height == px) return FT_Select_Size(face, i) == 0;
  return false;
}

// Rows above the baseline and below it that the ASCII ink needs at the current size.
void ascii_extent(FT_Face face, int& above, int& below) {
  above = below = 0;
  Bitmap b;
  for (uint32_t c = 33; c < 127; ++c) {
    if (!render(face, c, b) || b.empty()) continue;
    above = std::max(above, b.top);
    below = std::max(below, b.rows - b.top);
  }
}

bool write_font(const Row& row, FT_Library lib, const std::string& out_dir) {
  FT_Face face;
  if (FT_New_Face(lib, row.face.c_str(), 0, &face)) {
    std::fprintf(stderr, "%s: cannot open %s\n", row.name.c_str(), row.face.c_str());
    return false;
  }
  int px = row.pixel_size;
  int above = 0, below = 0;
  if (px == 0) {
    for (int s = row.cell * 2; s >= 4; --s) {
      if (!set_size(face, s)) continue;
      ascii_extent(face, above, below);
      if (above + below <= row.cell) {
        px = s;
        break;
      }
    }
  }
  if (px == 0 || !set_size(face, px)) {
    std::fprintf(stderr, "%s: no size fits a cell of %d\n", row.name.c_str(), row.cell);
    FT_Done_Face(face);
    return false;
  }
  ascii_extent(face, above, below);
  // One baseline for every glyph: where the row puts it, else with the ASCII ink
  // centred in any spare rows.
  int baseline = row.baseline > 0 ? row.baseline : above + (row.cell - above - below) / 2;

  std::vector<Bitmap> glyphs(kCount);
  int blank = std::max(row.cell / 5, 1);
  int max_width = 1;
  for (int i = 0; i < kCount; ++i) {
    int code = kFirst + i;
    if (code >= 127 && code < 160) continue;
    render(face, uint32_t(code), glyphs[i]);
    for (const DrawnGlyph& g : row.drawn)
      if (g.code == code) glyphs[i] = drawn_bitmap(g);
    max_width = std::max(max_width, glyphs[i].width);
  }
  int bytes_per_row = (max_width + 7) / 8;

  std::string out(69, '\0');
  std::memcpy(&out[0], "OVF\x1A", 4);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) out[at + k] = char((v >> (8 * k)) & 0xFF);
  };
  put(7, 69, 4);
  put(11, uint32_t(row.cell), 2);
  put(13, uint32_t(bytes_per_row), 2);
  put(15, kCount, 1);
  put(16, kFirst, 1);
  put(67, kPrefix, 2);
  for (int i = 0; i < kCount; ++i) {
    int code = kFirst + i;
    const Bitmap& b = glyphs[i];
    int right;
    if (code >= 127 && code < 160)
      right = -1;  // no glyph: advance 0
    else if (b.empty())
      right = blank - 1;  // a blank as wide as the font's blank
    else
      right = b.width - 1;
    std::string pre(kPrefix, '\0');
    pre[2] = char(right & 0xFF);
    pre[3] = char((right >> 8) & 0xFF);
    out += pre;
    std::string cells(size_t(row.cell) * bytes_per_row, '\0');
    for (int y = 0; y < b.rows; ++y) {
      int cy = baseline - b.top + y;
      if (cy < 0 || cy >= row.cell) continue;  // cut at the cell's edges
      for (int x = 0; x < b.width; ++x)
        if (b.ink[size_t(y) * b.width + x]) cells[size_t(cy) * bytes_per_row + x / 8] |= char(0x80 >> (x % 8));
    }
    out += cells;
  }
  FT_Done_Face(face);
  std::string path = out_dir + "/" + row.name + ".OVF";
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fonts FONTS.INI OUTPUT_FOLDER\n");
    return 2;
  }
  std::vector<Row> rows;
  if (!read_rows(argv[1], rows)) {
    std::fprintf(stderr, "%s: cannot read the font rows\n", argv[1]);
    return 1;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return 1;
  bool ok = true;
  for (const Row& r : rows) ok = write_font(r, lib, argv[2]) && ok;
  FT_Done_FreeType(lib);
  return ok ? 0 : 1;
}

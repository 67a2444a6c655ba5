// make_contact_sheets GAME_DIR OUT_DIR: contact sheets of the game's pictures, so that a
// reviewer sees all the art at once. One sheet per water of all its pegs at half size
// (the peg pictures are graphics/<five letters><two digits>.pcx: heron.png, tollg.png,
// wendl.png), in peg order, and pictures.png of every other picture of graphics/ at its
// own size, row after row. Keyed pixels show in magenta, as the previews do.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGap = 6;
constexpr uint8_t kBack[3] = {48, 48, 52};

struct Sheet {
  host::RgbImage img;
  Sheet(int w, int h) {
    img.width = w;
    img.height = h;
    img.rgb.resize(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < img.rgb.size(); i += 3) std::copy(kBack, kBack + 3, &img.rgb[i]);
  }
  void put(int x, int y, uint16_t c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = &img.rgb[(size_t(y) * size_t(img.width) + size_t(x)) * 3];
    const unsigned r = c >> 10 & 31, g = c >> 5 & 31, b = c & 31;
    p[0] = uint8_t(r << 3 | r >> 2);
    p[1] = uint8_t(g << 3 | g >> 2);
    p[2] = uint8_t(b << 3 | b >> 2);
  }
};

bool is_peg_picture(const std::string& name) {
  if (name.size() != 11 || name.substr(7) != ".pcx") return false;
  for (int i = 0; i < 5; ++i)
    if (!std::isalpha(uint8_t(name[size_t(i)]))) return false;
  return std::isdigit(uint8_t(name[5])) && std::isdigit(uint8_t(name[6]));
}

// The pegs of one water at half size (each output pixel the top-left of its 2 by 2), three
// to a row.
bool peg_sheet(const std::vector<std::string>& files, const fs::path& out) {
  const int cols = 3, cw = 320, ch = 240;
  const int rows = int(files.size() + cols - 1) / cols;
  Sheet s(cols * (cw + kGap) + kGap, rows * (ch + kGap) + kGap);
  for (size_t k = 0; k < files.size(); ++k) {
    const ImageRecord* p = img_load(("graphics/" + files[k]).c_str());
    if (!p) return false;
    const int ox = kGap + int(k % cols) * (cw + kGap), oy = kGap + int(k / cols) * (ch + kGap);
    for (int y = 0; y < std::min(ch, p->height / 2); ++y)
      for (int x = 0; x < std::min(cw, p->width / 2); ++x) s.put(ox + x, oy + y, p->pixels[size_t(2 * y) * p->width + 2 * x]);
  }
  return host::write_png(out, s.img);
}

// Every other picture at its size, packed in rows up to 1280 pixels wide.
bool other_sheet(const std::vector<std::string>& files, const fs::path& out) {
  const int width = 1280;
  struct At {
    const ImageRecord* p;
    int x, y;
  };
  std::vector<At> at;
  int x = kGap, y = kGap, row_h = 0;
  for (const std::string& f : files) {
    const ImageRecord* p = img_load(("graphics/" + f).c_str());
    if (!p) return false;
    if (x + p->width + kGap > width && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    at.push_back({p, x, y});
    x += p->width + kGap;
    row_h = std::max(row_h, int(p->height));
  }
  Sheet s(width, y + row_h + kGap);
  for (const At& a : at)
    for (int py = 0; py < a.p->height; ++py)
      for (int px = 0; px < a.p->width; ++px) s.put(a.x + px, a.y + py, a.p->pixels[size_t(py) * a.p->width + px]);
  return host::write_png(out, s.img);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_contact_sheets GAME_DIR OUT_DIR\n");
    return 2;
  }
  host::set_game_dir(argv[1]);
  const fs::path out = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  std::map<std::string, std::vector<std::string>> pegs;
  std::vector<std::string> others;
  for (const auto& e : fs::directory_iterator(fs::path(argv[1]) / "graphics", ec)) {
    std::string name = e.path().filename().string();
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".pcx" && ext != ".gph" && ext != ".ovg") continue;
    if (is_peg_picture(name)) pegs[name.substr(0, 5)].push_back(name);
    else others.push_back(name);
  }
  bool ok = true;
  for (auto& [water, files] : pegs) {
    std::sort(files.begin(), files.end());
    ok = peg_sheet(files, out / (water + ".png")) && ok;
  }
  std::sort(others.begin(), others.end());
  ok = other_sheet(others, out / "pictures.png") && ok;
  img_free_all();
  if (!ok) std::fprintf(stderr, "make_contact_sheets: a picture could not be read or a sheet written\n");
  return ok ? 0 : 1;
}

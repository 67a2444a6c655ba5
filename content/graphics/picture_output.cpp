/*
 * Turns painted canvases into files: paint_pcx_main paints each named picture, converts it to a
 * content::Picture, encodes it as PCX and hands the bytes to save_picture, optionally also writing
 * a PNG preview through save_preview. A failed picture is reported but later pictures still run;
 * an exception ends the run with status 1.
 */
#include "content/graphics/picture_output.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "content/graphics/paint_canvas.h"
#include "host/host.h"

namespace paint {

bool save_picture(const char* tool, const std::filesystem::path& dir, const std::string& name,
                  const std::optional<std::vector<uint8_t>>& bytes, const std::string& error) {
  // Empty bytes mean the encoder failed; error then holds its reason.
  if (!bytes) {
    std::fprintf(stderr, "%s: %s: %s\n", tool, name.c_str(), error.c_str());
    return false;
  }
  std::ofstream f(dir / name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  f.close();  // a short file sits in the stream's buffer until here
  // Checking after close catches failures to open, write or flush.
  if (f) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", tool, (dir / name).c_str());
  return false;
}

bool save_preview(const std::filesystem::path& dir, const std::string& name, const content::Picture& p) {
  host::RgbImage img;
  img.width = p.width;
  img.height = p.height;
  for (uint16_t c : p.pixels) {
    // Each pixel packs three 5-bit channels; repeating the top bits widens them to 8 bits, so 31
    // becomes 255 and 16 becomes 132.
    unsigned r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
    img.rgb.push_back(uint8_t(r << 3 | r >> 2));
    img.rgb.push_back(uint8_t(g << 3 | g >> 2));
    img.rgb.push_back(uint8_t(b << 3 | b >> 2));
  }
  return host::write_png(dir / (name + ".png"), img);
}

int paint_pcx_main(const char* tool, int argc, char** argv, std::initializer_list<PaintedPicture> pictures,
                   bool dither) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [PREVIEW_DIR]\n", tool);
    // Status 2 marks a usage error, apart from the 1 of a failed picture.
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  bool ok = true;
  std::string error;
  try {
    for (const PaintedPicture& it : pictures) {
      const content::Picture p = it.paint().to_picture(dither);
      ok &= save_picture(tool, out, it.name, content::write_pcx(p, error), error);
      if (argc > 2) save_preview(argv[2], it.name, p);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", tool, e.what());
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace paint

// pegpaint DESCRIPTION PICTURE.pcx [PREVIEW.png [WITHOUT_FEATURES.pcx]]: paints a peg's
// 640 by 480 picture from the same description its water map is made from
// (content/venues/peg_painter.h), seeded from the picture's file name; and, for the
// tests, the same peg without its features.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/graphics/picture_output.h"
#include "content/graphics/picture_writers.h"
#include "content/venues/peg_description.h"
#include "content/venues/peg_painter.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: pegpaint DESCRIPTION PICTURE.pcx [PREVIEW.png [WITHOUT_FEATURES.pcx]]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pegpaint: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto d = content::parse_peg_description(text.str(), argv[1], error);
  if (!d) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path out = argv[2];
  paint::Canvas without(1, 1);
  content::Picture pic = pegpaint::paint_peg(*d, out.filename().string(), &without).to_picture();
  if (!paint::save_picture("pegpaint", out.parent_path(), out.filename().string(), content::write_pcx(pic, error),
                           error))
    return 1;
  if (argc >= 4) {
    const std::filesystem::path preview = argv[3];
    if (!paint::save_preview(preview.parent_path(), preview.stem().string(), pic)) return 1;
  }
  if (argc == 5) {
    const std::filesystem::path ref = argv[4];
    if (!paint::save_picture("pegpaint", ref.parent_path(), ref.filename().string(),
                             content::write_pcx(without.to_picture(), error), error))
      return 1;
  }
  return 0;
}

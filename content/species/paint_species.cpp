// Paints the fish species' pictures and the baits' pictures into graphics/:
//   f<ref>.pcx  the large picture of each species (130 by 60)
//   s<ref>.pcx  its small picture (96 by 48)
//   b<name>.pcx each bait's picture (28 by 28)
// all on the transparent key.
//   paint_species OUT_DIR [PREVIEW_DIR]
// With a preview folder it also writes each picture as a PNG (magenta where keyed).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/graphics/picture_output.h"
#include "content/species/bait_painter.h"
#include "content/species/fish_painter.h"

namespace {

bool write(const std::filesystem::path& out, const char* preview, const std::string& name, const paint::Canvas& c) {
  std::string error;
  content::Picture p = c.to_picture(true);
  bool ok = paint::save_picture("paint_species", out, name, content::write_pcx(p, error), error);
  if (preview) paint::save_preview(preview, name, p);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint_species OUT_DIR [PREVIEW_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const char* preview = argc > 2 ? argv[2] : nullptr;
  std::filesystem::create_directories(out);
  if (preview) std::filesystem::create_directories(preview);
  bool ok = true;
  try {
    for (const species_art::FishLook& f : species_art::fish_looks()) {
      ok &= write(out, preview, "f" + f.ref + ".pcx", species_art::paint_fish(f, 130, 60));
      ok &= write(out, preview, "s" + f.ref + ".pcx", species_art::paint_fish(f, 96, 48));
    }
    for (const species_art::BaitArt& b : species_art::bait_art()) {
      paint::Canvas c = b.paint();
      species_art::darken_rim(c, 0.6f);
      ok &= write(out, preview, b.file, c);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "paint_species: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}

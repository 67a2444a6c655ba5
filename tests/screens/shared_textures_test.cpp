// The textures the sheets and dialogs share, as the texts drawn on them need them: the
// wood behind white captions, the night water behind the results tables' light rows,
// the paper of a catch card behind black, blue and red ink. The two tiles meet their
// own copies without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/files.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "tests/screens/caption_check.h"

namespace {

namespace cc = caption_check;

double mean_luminance(const ImageRecord& r) {
  double sum = 0;
  for (uint16_t p : r.pixels) sum += cc::luminance(p);
  return sum / double(r.pixels.size());
}

// Contrast of a text colour with a face of that mean luminance.
double contrast_on(uint16_t text, double face) {
  const double t = cc::luminance(text);
  return (std::max(t, face) + 0.05) / (std::min(t, face) + 0.05);
}

// The mean step in luminance between neighbouring columns (or rows) of the picture:
// across the tile's wrap (the last to the first), and the largest over its inside.
struct Steps {
  double seam = 0, largest_inside = 0;
};
Steps steps(const ImageRecord& r, bool across) {
  const int lines = across ? r.width : r.height, length = across ? r.height : r.width;
  auto at = [&](int line, int i) {
    return cc::luminance(across ? r.pixels[size_t(i) * r.width + line] : r.pixels[size_t(line) * r.width + i]);
  };
  auto step = [&](int a, int b) {
    double sum = 0;
    for (int i = 0; i < length; ++i) sum += std::abs(at(a, i) - at(b, i));
    return sum / length;
  };
  Steps s;
  s.seam = step(lines - 1, 0);
  for (int l = 0; l + 1 < lines; ++l) s.largest_inside = std::max(s.largest_inside, step(l, l + 1));
  return s;
}

class SharedTextures : public ::testing::Test {
 protected:
  void SetUp() override { host::set_game_dir(QUILL_GAME_DIR); }
  void TearDown() override { img_free_all(); }
};

TEST_F(SharedTextures, WoodAndWaterTileWithoutASeamAndCarryTheirTexts) {
  struct Tile {
    const char* path;
    double max_mean;
    std::vector<uint16_t> texts;
  } tiles[] = {
      {"graphics/wood.pcx", 0.30, {GFX_WHITE}},
      {"graphics/ocean.pcx", 0.035,
       {gfx_rgb(31, 31, 0), gfx_rgb(16, 16, 0), GFX_WHITE, gfx_rgb(20, 20, 20), gfx_rgb(0, 31, 31)}},
  };
  for (const Tile& t : tiles) {
    SCOPED_TRACE(t.path);
    const ImageRecord* r = img_load(t.path);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::count(r->pixels.begin(), r->pixels.end(), r->transparent), 0) << "opaque";
    const double mean = mean_luminance(*r);
    EXPECT_LE(mean, t.max_mean);
    for (uint16_t text : t.texts) EXPECT_GE(contrast_on(text, mean), cc::kMinContrast) << "text colour " << text;
    for (bool across : {true, false}) {
      const Steps s = steps(*r, across);
      EXPECT_LE(s.seam, s.largest_inside) << (across ? "left and right edges" : "top and bottom edges");
    }
  }
}

TEST_F(SharedTextures, ThePaperIsLightAndWhole) {
  const ImageRecord* r = img_load("graphics/page.pcx");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 510);
  EXPECT_EQ(r->height, 300);
  EXPECT_EQ(std::count(r->pixels.begin(), r->pixels.end(), r->transparent), 0) << "opaque";
  const double mean = mean_luminance(*r);
  for (uint16_t ink : {uint16_t(0), gfx_rgb(0, 0, 24), gfx_rgb(24, 0, 0)})
    EXPECT_GE(contrast_on(ink, mean), cc::kMinContrast) << ink;
}

}  // namespace

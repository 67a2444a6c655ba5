// The painted pictures as a player sees them, checked by machine: every peg picture
// agrees with its water map (each feature cell's centre shows its feature, as the same
// peg painted without its features does not), its water has no straight seams (no cell
// edge shows), things on the water shrink with distance, and the rising fish leaps
// beside the record notice's marker at the sizes and places the game draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/graphics/paint_canvas.h"
#include "content/venues/peg_description.h"
#include "content/venues/peg_feature_colours.h"
#include "content/venues/peg_painter.h"
#include "host/files.h"
#include "lib/image.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

struct Peg {
  std::string name;  // e.g. "venue 0 peg 1"
  std::string picture, map;
};

std::vector<Peg> all_pegs() {
  std::vector<Peg> pegs;
  for (int v = 0; v < venue_count(); ++v)
    for (int p = 1; p <= std::atoi(venue_get_key(v, "Pegs", "0").c_str()); ++p)
      pegs.push_back({"venue " + std::to_string(v) + " peg " + std::to_string(p),
                      venue_get_peg_key(p, v, "pic", "<None>"), venue_get_peg_key(p, v, "data", "<None>")});
  return pegs;
}

content::RgbPixel rgb_of(uint16_t c) {
  auto widen = [](int v) { return uint8_t(v << 3 | v >> 2); };
  return {widen(c >> 10 & 31), widen(c >> 5 & 31), widen(c & 31), true};
}

// The rows of the map's water: [first, last] in pixels.
std::pair<int, int> water_rows() {
  int first = PEGMAP_ROWS, last = -1;
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r)
      if (pegmap_depth(c, r) > 0) first = std::min(first, r), last = std::max(last, r);
  return {first * 5, last * 5 + 4};
}

// Straight seams: runs of 24 or more pixels along a row (or a column) of the water across
// which the colour steps by 3 or more 5-bit steps in a channel at every pixel.
int straight_seams(const ImageRecord& p, int top, int bottom) {
  auto steps = [](uint16_t a, uint16_t b) {
    for (int shift : {10, 5, 0})
      if (std::abs((a >> shift & 31) - (b >> shift & 31)) >= 3) return true;
    return false;
  };
  auto px = [&](int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; };
  int seams = 0;
  for (int y = top; y < bottom; ++y) {
    int run = 0;
    for (int x = 0; x <= p.width; ++x) {
      if (x < p.width && steps(px(x, y), px(x, y + 1))) {
        ++run;
        continue;
      }
      seams += run >= 24;
      run = 0;
    }
  }
  for (int x = 0; x + 1 < p.width; ++x) {
    int run = 0;
    for (int y = top; y <= bottom + 1; ++y) {
      if (y <= bottom && steps(px(x, y), px(x + 1, y))) {
        ++run;
        continue;
      }
      seams += run >= 24;
      run = 0;
    }
  }
  return seams;
}

class PegPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(QUILL_GAME_DIR);
    img_free_all();
  }
  void TearDown() override { img_free_all(); }
};

TEST_F(PegPictures, EveryFeatureCellOfTheMapShowsItsFeature) {
  const std::vector<Peg> pegs = all_pegs();
  ASSERT_GE(pegs.size(), 20u);
  for (const Peg& peg : pegs) {
    SCOPED_TRACE(peg.name);
    // The picture, then the same peg without its features (written beside the game
    // folder at build; the cache keeps one picture of a name, so each is copied out).
    const ImageRecord* loaded = img_load(peg.picture.c_str());
    ASSERT_NE(loaded, nullptr) << peg.picture;
    const ImageRecord picture = *loaded;
    img_free_all();
    const std::string base = std::filesystem::path(peg.picture).filename().string();
    host::set_game_dir(QUILL_BINARY_DIR);
    loaded = img_load(("peg-reference/" + base).c_str());
    host::set_game_dir(QUILL_GAME_DIR);
    ASSERT_NE(loaded, nullptr) << base;
    const ImageRecord bare = *loaded;
    const ImageRecord* pic = &picture;
    const ImageRecord* without = &bare;
    ASSERT_EQ(pegmap_load_file(peg.map.c_str()), 1);
    // A feature on every water cell is the water's bed, shown as its bottom.
    std::vector<int> shown;
    for (int f : pegpaint::kShownFeatures) {
      int water = 0, with = 0;
      for (int c = 0; c < PEGMAP_COLUMNS; ++c)
        for (int r = 0; r < PEGMAP_ROWS; ++r)
          if (pegmap_depth(c, r) > 0) ++water, with += pegmap_has_feature(c, r, f) != 0;
      if (with < water) shown.push_back(f);
    }
    int cells = 0, faults = 0;
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r) {
        if (pegmap_depth(c, r) == 0) continue;
        bool has = false, ok = false;
        const size_t i = size_t(r * 5 + 2) * 640 + size_t(c * 5 + 2);
        for (int f : shown) {
          if (!pegmap_has_feature(c, r, f)) continue;
          has = true;
          ok = ok || pegpaint::shows_feature(f, rgb_of(pic->pixels[i]), rgb_of(without->pixels[i]));
        }
        cells += has;
        if (has && !ok && ++faults <= 5) ADD_FAILURE() << "cell " << c << "," << r << " does not show its feature";
      }
    EXPECT_EQ(faults, 0) << "of " << cells << " feature cells";
    img_free_all();
  }
}

TEST_F(PegPictures, NoStraightSeamsInTheWater) {
  for (const Peg& peg : all_pegs()) {
    SCOPED_TRACE(peg.name);
    const ImageRecord* pic = img_load(peg.picture.c_str());
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(pegmap_load_file(peg.map.c_str()), 1);
    const auto [top, bottom] = water_rows();
    // A handful at most, from things that are straight (a stem, a stone's water line).
    EXPECT_LE(straight_seams(*pic, top, bottom - 1), 5);
    img_free_all();
  }
}

// A lily bed from the far bank to the near one: its pads in the bottom quarter of the water
// at least 2.5 times as wide as those in the top quarter.
TEST_F(PegPictures, LilyPadsShrinkWithDistance) {
  std::string error;
  const auto d = content::parse_peg_description(
      "water LAKE\nland_top 20\nland_bottom 90\ndepth 24 60\narea LILLY 60 20 61 89\n", "lilies", error);
  ASSERT_TRUE(d) << error;
  paint::Canvas without(1, 1);
  const paint::Canvas with = pegpaint::paint_peg(*d, "lilies.pcx", &without);
  // Runs of pixels the pads changed, across each row and down each column of the bed.
  auto changed = [&](int x, int y) {
    return pegpaint::steps_apart(with.quantised(x, y), without.quantised(x, y)) >= 2;
  };
  auto mean_width = [&](int y0, int y1) {
    double sum = 0;
    int runs = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0, run = 0; x <= 640; ++x) {
        if (x < 640 && changed(x, y)) {
          ++run;
        } else if (run > 0) {
          sum += run, ++runs, run = 0;
        }
      }
    return runs ? sum / runs : 0.0;
  };
  const int top = 100, bottom = 450, quarter = (bottom - top) / 4;
  const double far = mean_width(top, top + quarter), near = mean_width(bottom - quarter, bottom);
  EXPECT_GT(far, 0);
  EXPECT_GE(near, 2.5 * far) << "near " << near << ", far " << far;
}

// The record notice's marker stands 46 pixels left of the point the frames are drawn at;
// the fish keeps clear of it (and of its foot's ring, 9 pixels round it). Each frame's
// picture is as large as the band the game saves and presents for it.
TEST_F(PegPictures, TheRisingFishLeapsBesideTheMarker) {
  const int at[7][2] = {{-42, -42}, {-52, -52}, {-72, -62}, {-92, -67}, {-112, -62}, {-122, -52}, {-127, -42}};
  const int size[7][2] = {{85, 85}, {95, 85}, {115, 85}, {135, 86}, {155, 85}, {165, 85}, {170, 85}};
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const ImageRecord* p = img_load(("graphics/fish" + std::to_string(f + 1) + ".pcx").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, size[f][0]);
    EXPECT_EQ(p->height, size[f][1]);
    int fish = 0;
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) {
        if (p->pixels[size_t(y) * size_t(p->width) + size_t(x)] == p->transparent) continue;
        ++fish;
        EXPECT_GE(x + at[f][0], -36) << "at " << x << "," << y;
      }
    EXPECT_GT(fish, 100);
  }
}

}  // namespace

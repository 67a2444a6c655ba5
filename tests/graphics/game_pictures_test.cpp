// The pictures the build paints: each loads at its size, with the magenta key; opaque
// ones use no key pixel, keyed ones are transparent where the game expects it.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/graphics/picture_writers.h"
#include "host/files.h"
#include "lib/image.h"

namespace {

struct Expect {
  const char* path;
  int width, height;
  bool opaque;
};

TEST(GamePictures, LoadAtTheirSizesAndKey) {
  host::set_game_dir(QUILL_GAME_DIR);
  const Expect pictures[] = {
      {"graphics/bground.pcx", 640, 480, true},  {"graphics/msgbox1.pcx", 398, 396, false},
      {"graphics/fishop2.pcx", 158, 58, false},  {"graphics/book2.pcx", 400, 280, false},
      {"graphics/logo.pcx", 0, 0, false},        {"graphics/pen.pcx", 26, 28, false},
      {"graphics/brick.pcx", 64, 64, true},      {"graphics/mbtex.pcx", 64, 64, true},
      {"graphics/mercury.gph", 64, 32, true},    {"graphics/mercury.ovg", 64, 32, true},
      {"graphics/credits.pcx", 640, 480, true},  {"graphics/fscreen.pcx", 530, 330, true},
      {"graphics/clouds.pcx", 481, 291, true},   {"graphics/pagtex.pcx", 64, 64, true},
      {"graphics/wood.pcx", 128, 64, true},      {"graphics/ocean.pcx", 128, 128, true},
      {"graphics/page.pcx", 510, 300, true},
  };
  for (const Expect& e : pictures) {
    ImageRecord* r = img_load(e.path);
    ASSERT_NE(r, nullptr) << e.path;
    if (e.width) {
      EXPECT_EQ(r->width, e.width) << e.path;
      EXPECT_EQ(r->height, e.height) << e.path;
    } else {
      EXPECT_LE(r->width, 240) << e.path;
      EXPECT_LE(r->height, 44) << e.path;
    }
    EXPECT_EQ(r->transparent, content::kKey) << e.path;
    bool any_key = std::find(r->pixels.begin(), r->pixels.end(), content::kKey) != r->pixels.end();
    EXPECT_EQ(any_key, !e.opaque) << e.path;
    if (!e.opaque) {
      EXPECT_EQ(r->pixels[0], content::kKey) << e.path << ": top-left corner keyed";
    }
  }
  // The two metal tiles are the same picture.
  EXPECT_EQ(img_find("mercury.gph")->pixels, img_find("mercury.ovg")->pixels);
  img_free_all();
}

}  // namespace

// Picture decoders, writer round trips, the image cache and the drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "content/graphics/picture_writers.h"
#include "host/files.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/picture_decode.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"

using namespace graphics_test;

namespace {

content::Picture gradient(int w, int h, int colours_hint = 0) {
  content::Picture p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t c = colours_hint ? uint16_t((x * 7 + y * 131) % colours_hint + 1) : uint16_t((x + y * 3) % 200 + 1);
      p.pixels.push_back(c);
    }
  return p;
}

std::vector<uint8_t> must(std::optional<std::vector<uint8_t>> v) {
  EXPECT_TRUE(v.has_value());
  return v.value_or(std::vector<uint8_t>{});
}

void expect_same(const content::Picture& p, const std::optional<DecodedPicture>& d) {
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->width, p.width);
  EXPECT_EQ(d->height, p.height);
  EXPECT_EQ(d->pixels, p.pixels);
  EXPECT_EQ(d->transparent, content::kKey);
}

TEST(PictureRoundTrip, WritersAndDecodersAgreeExactly) {
  std::string error;
  auto small = gradient(31, 7);
  small.pixels[3] = content::kKey;
  expect_same(small, picture_decode_pcx(must(content::write_pcx(small, error))));
  expect_same(small, picture_decode_gph(must(content::write_gph(small, error))));
  expect_same(small, picture_decode_ovg(must(content::write_ovg(small, error))));
  // 256 wide (x1 = 255) in GPH.
  auto wide = gradient(256, 3);
  expect_same(wide, picture_decode_gph(must(content::write_gph(wide, error))));
  // Width 639 at 640 bytes per line: no drift from row to row.
  auto odd = gradient(639, 5);
  auto pcx = must(content::write_pcx(odd, error));
  EXPECT_EQ(pcx[66] | pcx[67] << 8, 640);
  expect_same(odd, picture_decode_pcx(pcx));
  // More than 255 colours: three planes, still exact, and the key is defined.
  auto many = gradient(100, 40, 30000);
  auto pcx3 = must(content::write_pcx(many, error));
  EXPECT_EQ(pcx3[65], 3);
  expect_same(many, picture_decode_pcx(pcx3));
}

TEST(PictureRoundTrip, WriterRefusesColoursThatTruncateToTheKey) {
  std::string error;
  std::vector<content::RgbPixel> rgb(4, {10, 20, 30, true});
  rgb[1] = {255, 0, 255, false};  // the key itself, transparent: fine
  EXPECT_TRUE(content::picture_from_rgb(2, 2, rgb, error));
  rgb[2] = {250, 5, 252, true};  // opaque, truncates to (31, 0, 31)
  EXPECT_FALSE(content::picture_from_rgb(2, 2, rgb, error));
  EXPECT_NE(error.find("key"), std::string::npos);
}

TEST(PictureDecode, RunCrossingALineEnd) {
  std::vector<uint8_t> f(128, 0);
  f[3] = 8;
  f[8] = 3;  // width 4
  f[10] = 1;  // height 2
  f[65] = 1;
  f[66] = 4;
  f.insert(f.end(), {0xC8, 0x05, 0xC0, 0x07});  // eight 5s over both lines; a run of 0 writes nothing
  std::vector<uint8_t> pal(768, 0);
  pal[15] = 8;  // entry 5 red 8 -> 1
  f.insert(f.end(), pal.begin(), pal.end());
  auto d = picture_decode_pcx(f);
  ASSERT_TRUE(d);
  for (uint16_t p : d->pixels) EXPECT_EQ(p, 1 << 10);
}

// PCX pixel data that ends early: the rows it does not reach read as zero bytes (black
// with three planes, palette entry 0 with one). The pixels may take over a dirty buffer;
// none of its old contents may show.
TEST(PictureDecode, ShortPcxDataReadsZeroBytes) {
  std::string error;
  auto three = must(content::write_pcx(gradient(30, 30, 30000), error));  // over 256 colours
  ASSERT_EQ(three[65], 3);
  auto full = picture_decode_pcx(three);
  ASSERT_TRUE(full);
  const std::vector<uint16_t> dirty(5000, 0x7FFF);
  auto half = picture_decode_pcx(std::vector<uint8_t>(three.begin(), three.end() - 768 - 600), dirty);
  ASSERT_TRUE(half);
  ASSERT_EQ(half->pixels.size(), 900u);
  EXPECT_EQ(half->pixels.front(), full->pixels.front());
  EXPECT_EQ(half->pixels.back(), 0);
  EXPECT_EQ(std::count(half->pixels.begin(), half->pixels.end(), 0x7FFF), 0);

  // One plane, 40 by 40, no data: the palette (the end of the stream) gives the first
  // 768 bytes, entry 0 the rest.
  std::vector<uint8_t> f(128, 0);
  f[3] = 8;
  f[8] = 39;
  f[10] = 39;
  f[65] = 1;
  f[66] = 40;
  std::vector<uint8_t> pal(768, 0);
  pal[0] = pal[1] = pal[2] = 8;  // entry 0: 1, 1, 1
  f.insert(f.end(), pal.begin(), pal.end());
  auto one = picture_decode_pcx(f, dirty);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->pixels.size(), 1600u);
  EXPECT_EQ(one->transparent, 1 << 10 | 1 << 5 | 1);
  EXPECT_EQ(one->pixels[2], 0);  // byte 8: entry 8, black
  for (size_t i = 3; i < one->pixels.size(); ++i) ASSERT_EQ(one->pixels[i], one->transparent) << i;
}

TEST(PictureDecode, ShortPixelDataLoadsBlack) {
  std::string error;
  auto p = gradient(20, 20);
  auto ovg = must(content::write_ovg(p, error));
  ovg.resize(40 + 20 * 2 * 3);  // three rows left
  auto d = picture_decode_ovg(ovg, std::vector<uint16_t>(1000, 0x7FFF));  // over a dirty buffer
  ASSERT_TRUE(d);
  EXPECT_EQ(d->pixels[20 * 3 - 1], p.pixels[20 * 3 - 1]);
  EXPECT_EQ(d->pixels[20 * 3], 0);
  // A dirty buffer smaller than the picture: its pixels cleared, the rest added clear.
  auto e = picture_decode_ovg(ovg, std::vector<uint16_t>(100, 0x7FFF));
  ASSERT_TRUE(e);
  ASSERT_EQ(e->pixels.size(), 400u);
  EXPECT_TRUE(std::all_of(e->pixels.begin() + 60, e->pixels.end(), [](uint16_t p) { return p == 0; }));
}

TEST(PictureDecode, MalformedFilesGiveNothing) {
  std::string error;
  auto p = gradient(8, 8);
  auto gph = must(content::write_gph(p, error));
  auto ovg = must(content::write_ovg(p, error));
  auto pcx = must(content::write_pcx(p, error));
  auto pcx3 = must(content::write_pcx(gradient(30, 30, 30000), error));
  struct Case {
    const char* what;
    PictureFormat format;
    std::vector<uint8_t> bytes;
  };
  auto edit = [](std::vector<uint8_t> v, size_t at, std::initializer_list<uint8_t> b) {
    for (uint8_t x : b) v[at++] = x;
    return v;
  };
  std::vector<Case> cases = {
      {"gph short", PictureFormat::Gph, std::vector<uint8_t>(gph.begin(), gph.begin() + 774)},
      {"gph x reversed", PictureFormat::Gph, edit(gph, 770, {5, 0, 4, 7})},
      {"gph y reversed", PictureFormat::Gph, edit(gph, 770, {0, 5, 7, 4})},
      {"ovg magic", PictureFormat::Ovg, edit(ovg, 0, {'O', 'V', 'X'})},
      {"ovg header 22", PictureFormat::Ovg, edit(ovg, 3, {22, 0, 0, 0})},
      {"ovg offset past end", PictureFormat::Ovg, edit(ovg, 9, {0xFF, 0xFF, 0, 0})},
      {"ovg offset negative", PictureFormat::Ovg, edit(ovg, 9, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"ovg too wide", PictureFormat::Ovg, edit(ovg, 17, {0x00, 0x08})},
      {"ovg zero height", PictureFormat::Ovg, edit(ovg, 19, {0xFF, 0xFF})},
      {"pcx short", PictureFormat::Pcx, std::vector<uint8_t>(pcx.begin(), pcx.begin() + 127)},
      {"pcx 4 bpp", PictureFormat::Pcx, edit(pcx, 3, {4})},
      {"pcx 2 planes", PictureFormat::Pcx, edit(pcx, 65, {2})},
      {"pcx bytes per line", PictureFormat::Pcx, edit(pcx, 66, {7, 0})},
      {"pcx too tall", PictureFormat::Pcx, edit(pcx, 10, {0x00, 0x08})},
      {"pcx reversed", PictureFormat::Pcx, edit(pcx, 4, {9, 0})},
      {"pcx one plane without palette", PictureFormat::Pcx, std::vector<uint8_t>(pcx.begin(), pcx.begin() + 128 + 767)},
      {"empty", PictureFormat::Pcx, {}},
  };
  for (const Case& c : cases) EXPECT_FALSE(picture_decode(c.format, c.bytes)) << c.what;
  // Three planes too short for a trailer: loads, key 0.
  std::vector<uint8_t> bare(pcx3.begin(), pcx3.begin() + 300);
  auto d = picture_decode_pcx(bare);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->transparent, 0);
}

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "a");
    std::filesystem::create_directories(folder_ / "b");
    host::set_game_dir(folder_.path());
    img_free_all();
    ASSERT_TRUE(set_mode(0x110, false));
    screen_clear(DRAW_BACK);
  }
  void TearDown() override { img_free_all(); }
  void write(const std::string& rel, const std::vector<uint8_t>& bytes) { folder_.write(rel, bytes); }
  // A 4x4 picture of 16 colours drawn as 'a'..'p'.
  void write_letters(const std::string& rel) {
    content::Picture p;
    p.width = p.height = 4;
    for (int i = 0; i < 16; ++i) p.pixels.push_back(uint16_t(i + 1));
    std::string error;
    write(rel, must(content::write_pcx(p, error)));
  }
  static std::string map(int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint16_t v = back(x, y);
        s += v == 0 ? '.' : (v <= 16 ? char('a' + v - 1) : '?');
      }
      s += '\n';
    }
    return s;
  }
  quill_test::ScratchFolder folder_;
};

TEST_F(ImageCacheTest, SameBaseNameSharesOneEntry) {
  write_letters("a/Pic.PCX");
  ImageRecord* first = img_load("a\\Pic.PCX");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(img_load("b/pic.pcx"), first);  // no such file there: the cached one
  EXPECT_EQ(img_find("PIC.pcx"), first);
  EXPECT_EQ(first->width, 4);
  EXPECT_EQ(img_load("b/nothing"), nullptr);  // no extension
  EXPECT_EQ(img_load("a/pic.bmp"), nullptr);
  EXPECT_EQ(img_load("a/missing.pcx"), nullptr);
  EXPECT_EQ(image_cache, first);  // failures leave no record behind
  EXPECT_EQ(first->next, nullptr);
  EXPECT_NE(img_load("a/Pic.PCXX"), nullptr);  // long extension cut to three when opened
}

TEST_F(ImageCacheTest, DropFlagReloadsNextTime) {
  write_letters("a/pic.pcx");
  EXPECT_NE(img_draw(0, 0, IMG_SKIP_TRANSPARENT | IMG_DROP_AFTER, "a/pic.pcx", DRAW_BACK), nullptr);
  EXPECT_EQ(img_find("pic.pcx"), nullptr);
  EXPECT_EQ(map(5, 2), "abcd.\nefgh.\n");
  EXPECT_NE(img_draw(0, 0, 0, "a/pic.pcx", DRAW_BACK), nullptr);
  EXPECT_NE(img_find("pic.pcx"), nullptr);
  EXPECT_EQ(img_free("pic.pcx"), 1);
  EXPECT_EQ(img_free("pic.pcx"), 0);
}

TEST_F(ImageCacheTest, ADroppedPictureLeavesNothingInTheNext) {
  // The large picture's memory is reused for the next load; the small one must come out
  // exactly as drawn alone.
  std::string error;
  write("a/big.pcx", must(content::write_pcx(gradient(64, 64, 30000), error)));
  write_letters("a/pic.pcx");
  ASSERT_NE(img_draw(0, 0, IMG_DROP_AFTER, "a/big.pcx", DRAW_BACK), nullptr);
  screen_clear(DRAW_BACK);
  ImageRecord* small = img_load("a/pic.pcx");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->pixels.size(), 16u);
  img_draw(0, 0, 0, "a/pic.pcx", DRAW_BACK);
  EXPECT_EQ(map(5, 5), "abcd.\nefgh.\nijkl.\nmnop.\n.....\n");
}

TEST_F(ImageCacheTest, ASmallPictureAfterADroppedOneHoldsOnlyItsOwnMemory) {
  // A cached picture must not keep a dropped large one's memory for as long as it
  // stays; that memory waits for the next large picture instead.
  std::string error;
  write("a/big.pcx", must(content::write_pcx(gradient(64, 64, 30000), error)));
  write_letters("a/pic.pcx");
  ImageRecord* big = img_load("a/big.pcx");
  ASSERT_NE(big, nullptr);
  const uint16_t* big_memory = big->pixels.data();
  ASSERT_EQ(img_free("big.pcx"), 1);
  ImageRecord* small = img_load("a/pic.pcx");
  ASSERT_NE(small, nullptr);
  EXPECT_LE(small->pixels.capacity(), 2 * small->pixels.size());
  big = img_load("a/big.pcx");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->pixels.data(), big_memory);
}

// Pictures are decoded as their files are read, a piece at a time; a picture drawn once
// and dropped goes straight onto the screen. Files of many pieces (an OVG whose words
// straddle them, PCX runs across them), on disk and in the memory folder, come out as
// the whole file decoded at once.
TEST_F(ImageCacheTest, PicturesReadInPiecesMatchTheWholeFileDecoded) {
  std::string error;
  const content::Picture many = gradient(300, 150, 30000);
  std::vector<uint8_t> ovg = must(content::write_ovg(gradient(300, 150), error));
  ovg[9] = 41;  // the pixels start a byte later: every word crosses a piece's end
  ovg.insert(ovg.begin() + 40, 0xEE);
  struct Case {
    const char* name;
    PictureFormat format;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"a/many.pcx", PictureFormat::Pcx, must(content::write_pcx(many, error))},
      {"a/few.pcx", PictureFormat::Pcx, must(content::write_pcx(gradient(300, 150), error))},
      {"a/wide.gph", PictureFormat::Gph, must(content::write_gph(gradient(250, 200), error))},
      {"a/odd.ovg", PictureFormat::Ovg, ovg},
  };
  for (bool memory : {false, true}) {
    host::use_memory_folder(memory);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (memory ? " in memory" : " on disk"));
      ASSERT_GT(c.bytes.size(), 40000u);  // more than one piece of 32 KB
      if (memory) ASSERT_TRUE(host::write_file_atomic(c.name, c.bytes.data(), c.bytes.size()));
      else write(c.name, c.bytes);
      auto whole = picture_decode(c.format, c.bytes);
      ASSERT_TRUE(whole);
      screen_clear(DRAW_BACK);
      ASSERT_NE(img_draw(0, 0, IMG_DROP_AFTER, c.name, DRAW_BACK), nullptr);
      EXPECT_EQ(img_find(c.name), nullptr);
      int wrong = 0;
      for (int y = 0; y < whole->height; ++y)
        for (int x = 0; x < whole->width; ++x) wrong += back(x, y) != whole->pixels[size_t(y) * whole->width + x];
      EXPECT_EQ(wrong, 0);
      ImageRecord* kept = img_load(c.name);
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->pixels, whole->pixels);
      EXPECT_EQ(kept->transparent, whole->transparent);
      img_free(c.name);
    }
  }
  host::use_memory_folder(false);
}

TEST_F(ImageCacheTest, ScaleColoursKeepsTheKey) {
  content::Picture p;
  p.width = 2;
  p.height = 1;
  p.pixels = {content::kKey, uint16_t(20 << 10 | 12 << 5 | 8)};
  std::string error;
  write("a/s.ovg", must(content::write_ovg(p, error)));
  ASSERT_EQ(img_scale_colours("a/s.ovg", 0.5f), 1);
  ASSERT_EQ(img_scale_colours("s.ovg", 0.5f), 1);
  ImageRecord* r = img_find("s.ovg");
  EXPECT_EQ(r->pixels[0], content::kKey);
  EXPECT_EQ(r->pixels[1], 5 << 10 | 3 << 5 | 2);
  EXPECT_EQ(img_scale_colours("a/none.ovg", 0.5f), 0);
  EXPECT_EQ(gfx_scale_colour(uint16_t(1 << 10 | 1 << 5 | 1), -1.0f), 0x7FFF);  // no lower limit: -1 masked
  EXPECT_EQ(gfx_scale_colour(uint16_t(1 << 10 | 2 << 5 | 3), 1e20f), 0x7FFF);
}

TEST_F(ImageCacheTest, SkipFlagLeavesTransparentPixels) {
  content::Picture p;
  p.width = 3;
  p.height = 1;
  p.pixels = {1, content::kKey, 3};
  std::string error;
  write("a/k.gph", must(content::write_gph(p, error)));
  gfx_fill_rect(0, 0, 5, 0, 9, DRAW_BACK);
  img_draw(0, 0, IMG_SKIP_TRANSPARENT, "a/k.gph", DRAW_BACK);
  EXPECT_EQ(back(1, 0), 9);
  img_draw(0, 0, 0, "a/k.gph", DRAW_BACK);
  EXPECT_EQ(back(1, 0), content::kKey);
}

TEST_F(ImageCacheTest, ScaledAndFlippedGoldens) {
  write_letters("a/l.pcx");
  img_draw_scaled(0, 0, 0, 0.25f, "a/l.pcx", DRAW_BACK);
  EXPECT_EQ(map(3, 2), "a..\n...\n");
  screen_clear(DRAW_BACK);
  img_draw_scaled(1, 1, 0, 0.5f, "a/l.pcx", DRAW_BACK);
  EXPECT_EQ(map(4, 4), "....\n.ac.\n.ik.\n....\n");
  screen_clear(DRAW_BACK);
  img_draw_scaled(0, 0, 0, 2.0f, "a/l.pcx", DRAW_BACK);
  EXPECT_EQ(map(11, 10),
            "aabbccdddd.\n"
            "aabbccdddd.\n"
            "eeffgghhhh.\n"
            "eeffgghhhh.\n"
            "iijjkkllll.\n"
            "iijjkkllll.\n"
            "mmnnoopppp.\n"
            "mmnnoopppp.\n"
            "mmnnoopppp.\n"
            "...........\n");
  screen_clear(DRAW_BACK);
  img_draw_flipped_stretched(0, 0, 2.0f, 0, "a/l.pcx", DRAW_BACK);
  EXPECT_EQ(map(6, 12),
            "......\n"
            "......\n"
            "mnopp.\n"
            "mnopp.\n"
            "mnopp.\n"
            "ijkll.\n"
            "ijkll.\n"
            "efghh.\n"
            "efghh.\n"
            "abcdd.\n"
            "abcdd.\n"
            "......\n");
  // Partly off the top-left: cells overlap by one pixel and later cells win.
  screen_clear(DRAW_BACK);
  img_draw_scaled(-1, -1, 0, 1.5f, "a/l.pcx", DRAW_BACK);
  EXPECT_EQ(back(0, 0), 6);
  img_draw_scaled(0, 0, 0, 1e30f, "a/l.pcx", DRAW_BACK);  // huge factors stay bounded
  img_draw_scaled(0, 0, 0, -2.0f, "a/l.pcx", DRAW_BACK);  // nothing
}

// The scaled and the flipped drawing visit only what reaches the screen (and the flipped
// one paints each pixel once); the result must be the plain cell-by-cell drawing's, pixel
// for pixel, wherever the picture lies and whatever the factor.
namespace reference {
int trunc_coord(float v) {
  if (!(v > -100000.0f)) return -100000;
  if (!(v < 100000.0f)) return 100000;
  return int(v);
}
void cell(int x1, int y1, int x2, int y2, uint16_t c) {
  if (x2 + 1 < 0 || x1 >= 640 || y2 < 0 || y1 >= 480) return;
  gfx_fill_rect(std::max(x1, -1), std::max(y1, 0), std::min(x2, 640), std::min(y2, 479), c, DRAW_BACK);
}
void scaled(int x, int y, bool skip, float f, const ImageRecord& r) {
  auto at = [&](size_t j, size_t k) { return r.pixels[j * size_t(r.width) + k]; };
  if (f > 0.0f && f <= 1.0f) {
    float step = 1.0f / f;
    for (int vi = 0; float(vi) * step < float(r.height); ++vi)
      for (int ui = 0; float(ui) * step < float(r.width); ++ui) {
        float v = float(vi) * step, u = float(ui) * step;
        uint16_t p = at(size_t(v), size_t(u));
        if (!(skip && p == r.transparent)) screen_put_pixel(x + trunc_coord(f * u), y + trunc_coord(f * v), p, DRAW_BACK);
      }
  } else if (f > 1.0f) {
    for (int j = 0; j < r.height; ++j)
      for (int k = 0; k < r.width; ++k)
        if (!(skip && at(size_t(j), size_t(k)) == r.transparent))
          cell(trunc_coord(float(x) + f * float(k)), trunc_coord(float(y) + f * float(j)),
               trunc_coord(float(x) + f * float(k + 1)), trunc_coord(float(y) + f * float(j + 1)), at(size_t(j), size_t(k)));
  }
}
void flipped(int x, int y, float f, const ImageRecord& r) {
  float bottom = float(y) + f * float(r.height);
  for (int j = 0; j < r.height; ++j)
    for (int k = 0; k < r.width; ++k) {
      uint16_t p = r.pixels[size_t(j) * size_t(r.width) + size_t(k)];
      if (p != r.transparent)
        cell(x + k, trunc_coord(bottom - 2.0f * float(j)), x + k, trunc_coord(bottom - f * float(j - 1)), p);
    }
}
}  // namespace reference

TEST_F(ImageCacheTest, ScaledAndFlippedDrawAsCellByCell) {
  content::Picture p;
  p.width = 9;
  p.height = 7;
  for (int i = 0; i < 63; ++i) p.pixels.push_back(i % 5 == 2 ? content::kKey : uint16_t(i * 523 % 0x7FFF + 1));
  std::string error;
  write("a/c.ovg", must(content::write_ovg(p, error)));
  const ImageRecord* rec = img_load("a/c.ovg");
  ASSERT_NE(rec, nullptr);
  const float factors[] = {0.0f, 0.3f, 1.0f, 1.5f, 2.0f, 3.9f, 40.0f, -1.0f, std::nanf("")};
  const std::array<int, 2> places[] = {{100, 100}, {-4, 470}, {634, -20}, {-300, 200}, {300, 900}, {-5, -5}};
  auto drawn = [] { return std::vector<uint16_t>(screen_back_buffer(), screen_back_buffer() + 640 * 480); };
  for (float f : factors)
    for (auto [x, y] : places)
      for (int kind = 0; kind < 3; ++kind) {
        screen_clear(DRAW_BACK);
        if (kind == 2) reference::flipped(x, y, f, *rec);
        else reference::scaled(x, y, kind == 1, f, *rec);
        const auto want = drawn();
        screen_clear(DRAW_BACK);
        if (kind == 2) img_draw_flipped_stretched(x, y, f, 0, "a/c.ovg", DRAW_BACK);
        else img_draw_scaled(x, y, kind, f, "a/c.ovg", DRAW_BACK);
        ASSERT_TRUE(drawn() == want) << "kind " << kind << " factor " << f << " at " << x << "," << y;
      }
}

TEST_F(ImageCacheTest, TileCutsAtTheEdges) {
  write_letters("a/t.pcx");
  img_tile(1, 1, 6, 6, "a/t.pcx", DRAW_BACK);  // columns 1..6, rows 1..5
  EXPECT_EQ(map(8, 7),
            "........\n"
            ".abcdab.\n"
            ".efghef.\n"
            ".ijklij.\n"
            ".mnopmn.\n"
            ".abcdab.\n"
            "........\n");
}

}  // namespace

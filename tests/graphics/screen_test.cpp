// Pixel coverage of the screen layer on the three surfaces, presenting, saved
// rectangles, and the banked window against the linear frame buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "tests/graphics/display_fixture.h"

using namespace graphics_test;

namespace {

enum class Surface { LinearScreen, BankedScreen, BackBuffer };

struct SurfaceCase {
  const char* name;
  Surface surface;
};
// Test listings name the case, not its bytes.
void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

class CoverageTest : public ::testing::TestWithParam<SurfaceCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(set_mode(0x110, GetParam().surface == Surface::BankedScreen));
    // Start from a black back buffer so reads are defined.
    screen_clear(DRAW_BACK);
  }
  DrawTarget target() const { return GetParam().surface == Surface::BackBuffer ? DRAW_BACK : DRAW_SCREEN; }
  bool banked() const { return GetParam().surface == Surface::BankedScreen; }
  uint16_t at(int x, int y) const { return target() == DRAW_BACK ? back(x, y) : vram(x, y); }
  int count_set() const {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += at(x, y) != 0;
    return n;
  }
};

TEST_P(CoverageTest, PutPixelOffEachEdgeWritesNothing) {
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {-5, -5}, {700, 500}})
    EXPECT_EQ(screen_put_pixel(x, y, 0x7FFF, target()), 0) << x << "," << y;
  EXPECT_EQ(count_set(), 0);
  EXPECT_EQ(screen_get_pixel(-1, 3, target()), 0);
  EXPECT_EQ(screen_put_pixel(639, 479, 0x1234, target()), 0);
  EXPECT_EQ(screen_put_pixel(639, 479, 0x0001, target()), 0x1234);
  EXPECT_EQ(screen_get_pixel(639, 479, target()), 0x0001);
}

TEST_P(CoverageTest, HorizontalLinesReachOnePastTheirEnd) {
  screen_hline(10, 5, 20, 0x7FFF, target());
  for (int x = 0; x < 30; ++x) EXPECT_EQ(at(x, 5) != 0, x >= 10 && x <= 21) << x;
  screen_hline(0, 7, 639, 0x7FFF, target());
  EXPECT_NE(at(639, 7), 0);
  EXPECT_EQ(at(0, 8), 0);  // no spill into the next row
  screen_hline(50, 9, 49, 0x7FFF, target());  // x1 = x0 - 1: one pixel
  EXPECT_NE(at(50, 9), 0);
  EXPECT_EQ(at(49, 9), 0);
  EXPECT_EQ(at(51, 9), 0);
  screen_hline(50, 11, 48, 0x7FFF, target());  // x1 + 1 < x0: nothing
  screen_hline(-20, 13, -3, 0x7FFF, target());  // all off the left edge... reaches -2
  EXPECT_EQ(count_set(), 12 + 640 + 1);
}

// Runs of every length class the fill takes (short, doubling copies, a byte-repeated
// value) hold exactly the colour and stop where they should.
TEST_P(CoverageTest, HorizontalLinesHoldTheirColourExactly) {
  const uint16_t colours[] = {0x1234, 0x0101, 0x7FFF};
  const int lengths[] = {1, 15, 16, 17, 33, 100, 639};
  int y = 0;
  for (uint16_t colour : colours)
    for (int n : lengths) {
      screen_hline(3, y, 3 + n - 2, colour, target());
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(at(x, y), x >= 3 && x < 3 + n ? pixel_from_555(colour) : 0) << n << " at " << x;
      y += 2;
    }
}

TEST_P(CoverageTest, VerticalLineOfOneRow) {
  screen_vline(5, 5, 5, 0x7FFF, target());
  EXPECT_EQ(at(5, 5) != 0, !banked());
  screen_vline(8, 10, 20, 0x7FFF, target());
  EXPECT_NE(at(8, 19), 0);
  EXPECT_EQ(at(8, 20) != 0, !banked());
  EXPECT_EQ(at(8, 21), 0);
}

TEST_P(CoverageTest, PutBlockColumnsAndRows) {
  std::vector<uint16_t> block(10 * 4, 0x5555);
  screen_put_block(100, 200, 104, 203, 10, block.data(), target());
  for (int y = 198; y < 206; ++y)
    for (int x = 98; x < 108; ++x) {
      bool in = y >= 200 && y <= 202 && x >= 100 && x <= (banked() ? 103 : 104);
      EXPECT_EQ(at(x, y), in ? 0x5555 : 0) << x << "," << y;
    }
  // Clipped at the left edge: the source advances by the clipped columns.
  std::vector<uint16_t> ramp(8);
  for (int i = 0; i < 8; ++i) ramp[i] = uint16_t(i + 1);
  screen_put_block(-3, 300, 4, 301, 8, ramp.data(), target());
  EXPECT_EQ(at(0, 300), 4);
  EXPECT_EQ(at(2, 300), 6);
}

TEST_P(CoverageTest, PictureRowsClipLikeSinglePixels) {
  const uint16_t row[6] = {1, 2, 9, 4, 5, 6};
  screen_put_row(-2, 3, 6, row, true, 9, target());   // clipped left, 9 skipped
  screen_put_row(636, 4, 6, row, false, 9, target());  // clipped right, no wrap
  screen_put_row(0, 480, 6, row, false, 9, target());  // below: nothing
  EXPECT_EQ(at(0, 3), 0);  // the skipped key
  EXPECT_EQ(at(1, 3), 4);
  EXPECT_EQ(at(3, 3), 6);
  EXPECT_EQ(at(636, 4), 1);
  EXPECT_EQ(at(639, 4), 4);
  EXPECT_EQ(at(0, 5), 0);
  EXPECT_EQ(count_set(), 3 + 4);
}

// A letter's runs land exactly where a pixel (a run of one) or a line (longer) would:
// cut at every edge, nothing beyond.
TEST_P(CoverageTest, RunsPaintAsPixelsAndLines) {
  const ScreenRun runs[] = {{0, 0, 1}, {0, 2, 4}, {1, -5, 7}, {2, 630, 20}, {3, 641, 3}, {-9, 1, 3}, {4, -1, 1}, {9, 0, 2}};
  const std::pair<int, int> origins[] = {{100, 100}, {-3, 0}, {8, 472}, {632, 2}};
  // Cleared row by row: a banked screen has no clear of its own.
  auto wipe = [&] {
    for (int j = 0; j < 480; ++j) screen_hline(0, j, 638, 0, target());
  };
  for (auto [x, y] : origins) {
    wipe();
    for (const ScreenRun& r : runs) {
      if (r.length == 1) screen_put_pixel(x + r.column, y + r.row, 0x1234, target());
      else screen_hline(x + r.column, y + r.row, x + r.column + r.length - 2, 0x1234, target());
    }
    std::vector<uint16_t> want;
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) want.push_back(at(i, j));
    wipe();
    screen_put_runs(x, y, runs, std::size(runs), 0x1234, target());
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) ASSERT_EQ(at(i, j), want[size_t(j) * 640 + i]) << i << "," << j << " from " << x << "," << y;
  }
}

// A box fills exactly the rows and columns its lines would: inside, cut at every edge,
// reaching far off the surface, one row or column, and empty either way.
TEST_P(CoverageTest, BoxesFillAsTheirRowsOfLines) {
  const std::array<int, 4> boxes[] = {{10, 20, 30, 40},       {-5, -7, 3, 2},  {600, 470, 700, 600},
                                      {-32768, -32768, 32767, 32767}, {0, 5, 638, 5}, {7, 0, 6, 479},
                                      {50, 60, 48, 70},       {50, 60, 55, 59}, {-9, 100, -3, 110}};
  auto wipe = [&] {
    for (int j = 0; j < 480; ++j) screen_hline(0, j, 638, 0, target());
  };
  for (const auto& [x1, y1, x2, y2] : boxes) {
    wipe();
    for (int y = std::max(y1, -1); y <= std::min(y2, 480); ++y) screen_hline(x1, y, x2, 0x1234, target());
    std::vector<uint16_t> want;
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) want.push_back(at(i, j));
    wipe();
    screen_fill_rect(x1, y1, x2, y2, 0x1234, target());
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i)
        ASSERT_EQ(at(i, j), want[size_t(j) * 640 + i]) << i << "," << j << " in " << x1 << "," << y1 << "," << x2 << "," << y2;
  }
}

// The key is left out wherever it falls in a picture's row, the rest copied: rows of
// every length up to three groups of four, with the key at every place of the group.
TEST_P(CoverageTest, PictureRowsSkipTheKeyWhereverItFalls) {
  constexpr uint16_t kKey = 0x0203;
  int y = 0;
  for (int n = 1; n <= 12; ++n)
    for (int mask = 0; mask < 16; ++mask, ++y) {
      uint16_t row[12];
      for (int i = 0; i < n; ++i) row[i] = mask >> (i % 4) & 1 ? kKey : uint16_t(0x100 + i);
      screen_hline(0, y, 20, 0x7FFF, target());
      screen_put_row(2, y, n, row, true, kKey, target());
      for (int i = 0; i < 22; ++i) {
        const bool painted = i >= 2 && i < 2 + n && row[i - 2] != kKey;
        ASSERT_EQ(at(i, y), pixel_from_555(painted ? row[i - 2] : 0x7FFF)) << n << " " << mask << " at " << i;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CoverageTest,
                         ::testing::Values(SurfaceCase{"linear", Surface::LinearScreen},
                                           SurfaceCase{"banked", Surface::BankedScreen},
                                           SurfaceCase{"back", Surface::BackBuffer}),
                         [](const auto& info) { return std::string(info.param.name); });

void fill_back_rows() {
  for (int y = 0; y < 480; ++y) screen_hline(0, y, 638, uint16_t(y + 1), DRAW_BACK);
}

class PresentTest : public ::testing::TestWithParam<bool> {};

TEST_P(PresentTest, RowPresents) {
  ASSERT_TRUE(set_mode(0x110, GetParam()));
  fill_back_rows();
  screen_present_rows(100, 100);
  EXPECT_EQ(vram(0, 100), 0);
  screen_present_rows(0, 1);
  EXPECT_EQ(vram(639, 0), 1);
  EXPECT_EQ(vram(639, 1), 2);
  if (!GetParam()) {
    EXPECT_EQ(vram(0, 2), 0);  // banked copies whole pieces
  }
  screen_present_rows(479, 0);
  EXPECT_EQ(vram_copy(), std::vector<uint16_t>(screen_back_buffer(), screen_back_buffer() + 640 * 480));
}

INSTANTIATE_TEST_SUITE_P(LinearAndBanked, PresentTest, ::testing::Bool());

TEST(BankedWindow, MatchesLinearAtEveryGranularity) {
  // The same drawing on the linear buffer and through the window at 4, 16 and 64 KB.
  // Row presents copy whole pieces, so the back buffer outside the rows matches the
  // screen before each one (as in the game, where the back buffer holds the frame).
  auto draw = [] {
    std::mt19937 rng(7);
    screen_clear(DRAW_BACK);
    for (int i = 0; i < 3000; ++i)
      screen_put_pixel(int(rng() % 640), int(rng() % 480), uint16_t(rng() & 0x7FFF), DRAW_BACK);
    screen_present();
    for (int i = 0; i < 2000; ++i)
      screen_put_pixel(int(rng() % 640), 130 + int(rng() % 121), uint16_t(rng() & 0x7FFF), DRAW_BACK);
    screen_present_rows(130, 250);  // crosses pieces, moves the window
    for (int i = 0; i < 500; ++i)
      screen_put_pixel(int(rng() % 640), 400 + int(rng() % 80), uint16_t(rng() & 0x7FFF), DRAW_BACK);
    screen_present_rows(479, 400);
    for (int i = 0; i < 500; ++i) screen_put_pixel(int(rng() % 640), int(rng() % 480), 0x1111, DRAW_SCREEN);
    screen_hline(0, 102, 639, 0x2222, DRAW_SCREEN);  // crosses the bank edge at 65536 bytes
    ScreenBlock* b = screen_save_rect(0, 95, 639, 110, DRAW_SCREEN);
    screen_restore_rect(3, 300, b, RESTORE_FREE, DRAW_SCREEN);
  };
  ASSERT_TRUE(set_mode(0x110, false));
  draw();
  const auto linear = vram_copy();
  for (uint16_t gran : {4, 16, 64}) {
    dos::VbeProfile p;
    p.granularity_kb = gran;
    ASSERT_TRUE(set_mode(0x110, true, p));
    draw();
    EXPECT_EQ(vram_copy(), linear) << gran << " KB";
  }
  // A whole present through the window equals the back buffer.
  for (uint16_t gran : {4, 16, 64}) {
    dos::VbeProfile p;
    p.granularity_kb = gran;
    ASSERT_TRUE(set_mode(0x110, true, p));
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) screen_put_pixel(x, y, uint16_t((x * 31 + y * 17) & 0x7FFF), DRAW_BACK);
    screen_present();
    EXPECT_EQ(vram_copy(), std::vector<uint16_t>(screen_back_buffer(), screen_back_buffer() + 640 * 480));
  }
}

TEST(SavedRect, PastTheRightEdgeRestoresTheSameBits) {
  for (int mode : {0x110, 0x111}) {
    ASSERT_TRUE(set_mode(mode, false));
    // Raw bits that 5:5:5 cannot express (the low green bit of 5:6:5).
    for (int y = 0; y < 480; ++y)
      for (int x = 600; x < 640; ++x) screen_state.linear[y * 640 + x] = uint16_t(x * 97 + y * 13 + 0x21);
    auto before = vram_copy();
    ScreenBlock* b = screen_save_rect(610, 40, 700, 60, DRAW_SCREEN);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 30);
    EXPECT_EQ(b->height, 21);
    for (int y = 40; y <= 60; ++y) screen_hline(600, y, 639, 0, DRAW_SCREEN);
    screen_restore_rect(0, 0, b, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);  // freed: ASan sees no leak
    auto after = vram_copy();
    for (int y = 40; y <= 60; ++y)
      for (int x = 600; x < 610; ++x) after[size_t(y) * 640 + x] = before[size_t(y) * 640 + x];
    EXPECT_EQ(after, before) << std::hex << mode;
  }
}

TEST(SavedRect, RestoreSkipsWhatFallsOffEveryEdge) {
  ASSERT_TRUE(set_mode(0x110, false));
  std::vector<uint16_t> tile(20 * 4);
  for (int i = 0; i < 80; ++i) tile[i] = uint16_t(i + 1);
  screen_put_block(0, 0, 19, 4, 20, tile.data(), DRAW_BACK);
  ScreenBlock* b = screen_save_rect(0, 0, 19, 3, DRAW_BACK);
  screen_restore_rect(630, 478, b, 0, DRAW_SCREEN);
  // Each row is read from its own start in the block (20 pixels apart).
  EXPECT_EQ(vram(630, 478), 1);
  EXPECT_EQ(vram(639, 478), 10);
  EXPECT_EQ(vram(630, 479), 21);
  EXPECT_EQ(vram(0, 479), 0);  // no wrap
  screen_restore_rect(-5, -2, b, RESTORE_FREE, DRAW_SCREEN);
  EXPECT_EQ(vram(0, 0), 2 * 20 + 6);
  screen_restore_rect(0, 0, nullptr, RESTORE_FREE, DRAW_SCREEN);  // nothing
}

// Blocks let go lend their memory to later ones: a later block, smaller or larger, holds
// its own area and nothing of an earlier one.
TEST(SavedRect, ReusedMemoryHoldsOnlyTheNewArea) {
  ASSERT_TRUE(set_mode(0x110, false));
  auto paint = [](uint16_t base) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) screen_put_pixel(x, y, uint16_t((base + x * 3 + y * 7) & 0x7FFF), DRAW_BACK);
  };
  paint(100);
  screen_free_block(screen_save_rect(0, 0, 639, 479, DRAW_BACK));
  screen_free_block(screen_save_rect(0, 0, 99, 99, DRAW_BACK));
  paint(5000);
  for (auto [x0, y0, x1, y1] : {std::array{10, 10, 49, 29}, std::array{0, 0, 639, 479}, std::array{5, 400, 200, 479}}) {
    ScreenBlock* b = screen_save_rect(x0, y0, x1, y1, DRAW_BACK);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->pixels.size(), size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        ASSERT_EQ(b->pixels[size_t(y - y0) * b->width + size_t(x - x0)], pixel_from_555(screen_get_pixel(x, y, DRAW_BACK)));
    screen_free_block(b);
  }
}

TEST(BackBuffer, AbsentMeansNothingHappens) {
  fresh_machine();
  ASSERT_EQ(vbe_set_mode(0x110, 0), VBE_SET);
  EXPECT_FALSE(screen_has_back_buffer());
  EXPECT_EQ(screen_put_pixel(1, 1, 0x7FFF, DRAW_BACK), 0);
  EXPECT_EQ(screen_get_pixel(1, 1, DRAW_BACK), 0);
  screen_hline(0, 0, 100, 0x7FFF, DRAW_BACK);
  EXPECT_EQ(screen_save_rect(0, 0, 10, 10, DRAW_BACK), nullptr);
  screen_present();
  screen_present_rows(0, 479);
  EXPECT_EQ(vram(0, 0), 0);
}

TEST(ArrayOperations, ClampAndConvert) {
  ASSERT_TRUE(set_mode(0x111, false));
  std::vector<uint16_t> pic(640 * 480);
  for (size_t i = 0; i < pic.size(); ++i) pic[i] = uint16_t(i & 0x7FFF);
  EXPECT_EQ(screen_array_get_pixel(-4, 900, pic.data()), pic[479 * 640]);
  EXPECT_EQ(screen_array_get_pixel(700, 2, pic.data()), pic[2 * 640 + 639]);
  ScreenBlock* b = screen_save_rect_from_array(630, 470, 800, 600, pic.data());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 10);
  EXPECT_EQ(b->pixels[0], pixel_from_555(pic[470 * 640 + 630]));
  screen_free_block(b);
}

TEST(ScaleColour, ChannelsTruncateAndLimit) {
  EXPECT_EQ(pixel_scale_555(0x7FFF, 0.5f), (15 << 10) | (15 << 5) | 15);
  EXPECT_EQ(pixel_scale_555((20 << 10) | (10 << 5) | 1, 2.0f), (31 << 10) | (20 << 5) | 2);
  EXPECT_EQ(pixel_scale_555(0x1234, 1e30f), 0x7FFF);
}

}  // namespace

// The Windows display: pixel formats, the edge rules of its pixel operations, presents,
// locks, flips and lost surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "lib/screen.h"
#include "tests/win/win_fixture.h"
#include "win/pixel_table.h"

namespace {

using win::screen_state;

// The four layouts a surface may report, by their masks.
struct Layout {
  // white and mid are the channel values (31,31,31) and (16,8,4) packed in this layout. A 6-bit
  // channel holds the 5-bit value shifted up one place: in 5:6:5, green 31 becomes 62, so white is
  // 0xF800 | 0x07C0 | 0x1F = 0xFFDF.
  const char* name;
  uint32_t red, green, blue;
  uint16_t white, mid;  // (31,31,31) and (16,8,4)
};
const Layout kLayouts[] = {
    {"5:5:5", 0x7C00, 0x03E0, 0x001F, 0x7FFF, 16 << 10 | 8 << 5 | 4},
    {"5:6:5", 0xF800, 0x07E0, 0x001F, 0xFFDF, 16 << 11 | 16 << 5 | 4},
    {"6:5:5", 0xFC00, 0x03E0, 0x001F, 0xFBFF, 32 << 10 | 8 << 5 | 4},
    {"5:5:6", 0xF800, 0x07C0, 0x003F, 0xFFFE, 16 << 11 | 8 << 6 | 8},
};

void use_masks(const Layout& l) {
  // Each channel's width and shift are derived from its mask before the format is stored and the
  // conversion table is built, and pixel_from_555 and pixel_to_555 then rely on that table.
  win::PixelFormat f;
  for (auto [c, mask] : {std::pair{&f.red, l.red}, {&f.green, l.green}, {&f.blue, l.blue}}) {
    c->mask = mask;
    win::pixel_derive_shifts(mask, &c->width, &c->shift);
  }
  screen_state.format = f;
  win::pixel_table_build(f);
}

TEST(PixelFormat, EveryLayoutConvertsExactlyBothWays) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    use_masks(l);
    EXPECT_EQ(win::screen_make_pixel(31, 31, 31), l.white);
    EXPECT_EQ(win::screen_make_pixel(16, 8, 4), l.mid);
    EXPECT_EQ(pixel_from_555(0x7FFF), l.white);
    int wrong = 0;
    // All 32768 values must survive the round trip; a 6-bit channel keeps the 5-bit value with a
    // zero low bit, so nothing is lost.
    for (uint32_t c = 0; c < 0x8000; ++c) wrong += pixel_to_555(pixel_from_555(uint16_t(c))) != c;
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PixelFormat, AnUnknownMaskLeavesItsChannelAlone) {
  uint32_t width = 7, shift = 9;
  // 0x0F00 is a 4-bit mask, which matches no layout, so the outputs keep their earlier values.
  win::pixel_derive_shifts(0x0F00, &width, &shift);
  EXPECT_EQ(width, 7u);
  EXPECT_EQ(shift, 9u);
}

class Display : public win_test::WinPlatform {
 protected:
  // The work surface holds a different colour in every row and column; the primary black.
  void pattern_on_work() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) screen_put_pixel(x, y, colour_at(x, y), DRAW_BACK);
  }
  // Masking to 0x7FFE and setting bit 0 keeps the colour within 15 bits and never 0, so a copied
  // pixel differs from the black primary; at (0,0) the colour is 1.
  static uint16_t colour_at(int x, int y) { return uint16_t(((x * 7 + y * 13) & 0x7FFE) | 1); }
  // The rows and columns of the primary that show the work surface's pattern.
  int shown(int x0, int y0, int x1, int y1) {
    // Returns -1 as soon as any pixel outside the rectangle is not black; otherwise it counts the
    // pixels inside that show the pattern.
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        uint16_t c = screen_get_pixel(x, y, DRAW_SCREEN);
        if (inside) n += c == colour_at(x, y);
        else if (c != 0) return -1;  // something outside was copied
      }
    return n;
  }
};

TEST_F(Display, PresentRowsAndRects) {
  struct Case {
    const char* what;
    void (*present)();
    int x0, y0, x1, y1;  // what must show (inclusive); x0 > x1 for nothing
  } cases[] = {
      {"rows 0, 480", [] { screen_present_rows(0, 480); }, 0, 0, 639, 479},
      {"rows 479, 480", [] { screen_present_rows(479, 480); }, 0, 479, 639, 479},
      {"rows 100, 100", [] { screen_present_rows(100, 100); }, 1, 0, 0, 0},
      {"rows 300, 200", [] { screen_present_rows(300, 200); }, 1, 0, 0, 0},
      {"rect 630, 470, 700, 500", [] { win::screen_present_rect(630, 470, 700, 500); }, 630, 470, 639, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen_clear(DRAW_SCREEN);
    pattern_on_work();
    c.present();
    const int want = c.x0 > c.x1 ? 0 : (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
    EXPECT_EQ(shown(c.x0, c.y0, c.x1, c.y1), want);
  }
}

TEST_F(Display, LinesBlocksAndRestoresKeepTheDisplaysEdges) {
  // The vertical line covers y0 up to y1 - 1, so 10, 10 paints nothing and 10, 11 paints one
  // pixel.
  screen_vline(5, 10, 10, 0x7FFF, DRAW_BACK);
  EXPECT_EQ(screen_get_pixel(5, 10, DRAW_BACK), 0) << "a vertical line stops before y1";
  screen_vline(5, 10, 11, 0x7FFF, DRAW_BACK);
  EXPECT_EQ(screen_get_pixel(5, 10, DRAW_BACK), 0x7FFF);
  EXPECT_EQ(screen_get_pixel(5, 11, DRAW_BACK), 0);
  screen_hline(636, 3, 639, 0x1234, DRAW_BACK);  // x1 + 1 is off the surface
  EXPECT_EQ(screen_get_pixel(639, 3, DRAW_BACK), 0x1234);

  // A 20 by 3 block restored at x 630: its first 10 columns, each row from its own start.
  ScreenBlock block;
  block.width = 20;
  block.height = 3;
  // Blocks hold surface-format pixels, while screen_get_pixel reads back 5:5:5 values. Only
  // columns 630..639 fit, and row r reads from offset r * 20, which gives 100 + r * 20 + c.
  for (int i = 0; i < 60; ++i) block.pixels.push_back(pixel_from_555(uint16_t(100 + i)));
  screen_restore_rect(630, 200, &block, 0, DRAW_BACK);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) EXPECT_EQ(screen_get_pixel(630 + c, 200 + r, DRAW_BACK), 100 + r * 20 + c);

  // Saving and restoring gives back the same bits in a 6-bit channel too.
  screen_put_pixel(50, 50, 0x03FF, DRAW_SCREEN);
  ScreenBlock* saved = screen_save_rect(40, 40, 60, 60, DRAW_SCREEN);
  ASSERT_NE(saved, nullptr);
  screen_clear(DRAW_SCREEN);
  // RESTORE_AT_SAVED puts the block back at 40,40 rather than at the given 0,0, and RESTORE_FREE
  // releases it.
  screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  EXPECT_EQ(screen_get_pixel(50, 50, DRAW_SCREEN), 0x03FF);
}

// A letter's runs land where a pixel (a run of one) or a line (longer) would, cut at
// the display's edges.
TEST_F(Display, RunsPaintAsPixelsAndLines) {
  const ScreenRun runs[] = {{0, 0, 1}, {0, 2, 4}, {1, -5, 7}, {2, 630, 20}, {3, 641, 3}, {-9, 1, 3}, {4, -1, 1}};
  for (auto [x, y] : {std::pair{100, 100}, std::pair{-3, 0}, std::pair{632, 474}}) {
    screen_clear(DRAW_BACK);
    for (const ScreenRun& r : runs) {
      if (r.length == 1) screen_put_pixel(x + r.column, y + r.row, 0x1234, DRAW_BACK);
      else screen_hline(x + r.column, y + r.row, x + r.column + r.length - 2, 0x1234, DRAW_BACK);
    }
    std::vector<uint16_t> want;
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) want.push_back(screen_get_pixel(i, j, DRAW_BACK));
    screen_clear(DRAW_BACK);
    screen_put_runs(x, y, runs, std::size(runs), 0x1234, DRAW_BACK);
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i)
        ASSERT_EQ(screen_get_pixel(i, j, DRAW_BACK), want[size_t(j) * 640 + i]) << i << "," << j << " from " << x << "," << y;
  }
}

// A box fills the rows and columns its lines would, cut at the display's edges.
TEST_F(Display, BoxesFillAsTheirRowsOfLines) {
  // The boxes include the full 16-bit range and boxes whose x2 lies left of x1.
  const int boxes[][4] = {{10, 20, 30, 40}, {-5, -7, 3, 2}, {600, 470, 700, 600}, {-32768, -32768, 32767, 32767},
                          {50, 60, 48, 70}, {7, 0, 6, 479}};
  for (const auto& [x1, y1, x2, y2] : boxes) {
    screen_clear(DRAW_BACK);
    // Rows are clamped to -1..480 so that the extreme box does not loop over 65536 rows; rows -1
    // and 480 still go through screen_hline, like any other row off the surface.
    for (int y = std::max(y1, -1); y <= std::min(y2, 480); ++y) screen_hline(x1, y, x2, 0x1234, DRAW_BACK);
    std::vector<uint16_t> want;
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) want.push_back(screen_get_pixel(i, j, DRAW_BACK));
    screen_clear(DRAW_BACK);
    screen_fill_rect(x1, y1, x2, y2, 0x1234, DRAW_BACK);
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i)
        ASSERT_EQ(screen_get_pixel(i, j, DRAW_BACK), want[size_t(j) * 640 + i]) << i << "," << j << " in " << x1 << "," << y1;
  }
}

TEST_F(Display, AFailedLockDrawsNothingAndReadsZero) {
  win::SurfaceDesc desc;
  ASSERT_TRUE(win::screen_lock(&desc, screen_state.work_surface.get()));
  // The lock's description, passed as a DrawTarget, draws straight into the locked work surface,
  // and DRAW_BACK reads it after the unlock.
  screen_put_pixel(3, 4, 0x7C00, reinterpret_cast<DrawTarget>(&desc));
  win::screen_unlock(screen_state.work_surface.get());
  EXPECT_EQ(screen_get_pixel(3, 4, DRAW_BACK), 0x7C00) << "drawn through the lock's description";

  win::screen_lose_surfaces();
  win::SurfaceDesc lost;
  // A lost surface fails to lock, leaves the pixels null and records no lock, and drawing or
  // reading through that description gives 0.
  EXPECT_FALSE(win::screen_lock(&lost, screen_state.primary_surface.get()));
  EXPECT_EQ(lost.pixels, nullptr);
  EXPECT_EQ(screen_state.lock_records[0], nullptr);
  const DrawTarget t = reinterpret_cast<DrawTarget>(&lost);
  EXPECT_EQ(screen_put_pixel(1, 1, 0x7FFF, t), 0);
  EXPECT_EQ(screen_get_pixel(1, 1, t), 0);
  win::screen_unlock(screen_state.primary_surface.get());  // nothing to undo
}

TEST_F(Display, ALostSurfaceSkipsOnePresent) {
  pattern_on_work();
  win::screen_lose_surfaces();
  screen_present_rows(0, 480);
  // An empty rectangle gives 0 only if the primary stayed entirely black.
  EXPECT_EQ(shown(0, 0, -1, -1), 0) << "the present restored the surface instead";
  screen_present_rows(0, 480);
  EXPECT_EQ(shown(0, 0, 639, 479), 640 * 480);
}

TEST_F(Display, AFlipShowsTheBackSurface) {
  win::SurfaceDesc desc;
  ASSERT_TRUE(win::screen_lock(&desc, screen_state.flip_surface.get()));
  // The pixel goes onto the flip surface, and after screen_flip it is the one the primary shows.
  screen_put_pixel(7, 7, 0x001F, reinterpret_cast<DrawTarget>(&desc));
  win::screen_unlock(screen_state.flip_surface.get());
  const uint8_t* before = host::get().display().frame.pixels;
  win::screen_flip();
  EXPECT_EQ(screen_get_pixel(7, 7, DRAW_SCREEN), 0x001F);
  EXPECT_NE(host::get().display().frame.pixels, before) << "the host shows the new primary";
  EXPECT_EQ(host::get().display().frame.layout, host::PixelLayout::RGB565);
}

TEST_F(Display, TheScreenIsSavedAsRawRgbOfItsFiveBitColours) {
  screen_put_pixel(0, 0, 31 << 10, DRAW_SCREEN);
  screen_put_pixel(639, 479, 16 << 10 | 8 << 5 | 4, DRAW_SCREEN);
  ASSERT_EQ(screen_save_raw_rgb("shot.raw"), 1);
  const std::vector<uint8_t> rgb = folder_.read("shot.raw");
  ASSERT_EQ(rgb.size(), 640u * 480 * 3);
  // Three bytes per pixel, with each 5-bit channel shifted left by 3: 31 gives 0xF8, and 16, 8 and
  // 4 give 128, 64 and 32.
  EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 6), (std::vector<uint8_t>{0xF8, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(rgb.end() - 3, rgb.end()), (std::vector<uint8_t>{128, 64, 32}));
  EXPECT_EQ(screen_save_raw_rgb("../outside.raw"), 0) << "only inside the game folder";
}

class WidePitch : public Display {
 protected:
  win::PlatformOptions platform() override {
    win::PlatformOptions o;
    // 1344 bytes is 672 two-byte pixels, which leaves padding past the 1280 bytes of 640 pixels.
    o.pitch = 1344;
    o.layout_565 = false;
    return o;
  }
};

TEST_F(WidePitch, RowsAreThePitchApart) {
  pattern_on_work();
  screen_present_rows(0, 480);
  EXPECT_EQ(shown(0, 0, 639, 479), 640 * 480);
  const host::FrameView& f = host::get().display().frame;
  EXPECT_EQ(f.pitch, 1344);
  EXPECT_EQ(f.layout, host::PixelLayout::RGB555);
  uint16_t px = 0;
  // Pixel (5,2) starts two pitches in, plus two bytes for each pixel before it.
  std::memcpy(&px, f.pixels + 2 * 1344 + 2 * 5, 2);
  EXPECT_EQ(px, colour_at(5, 2));
}

TEST(PlatformOptions, ParsesItsItemsAndRefusesOthers) {
  // Items are separated by commas, and a space after a comma is accepted.
  auto o = win::parse_platform_options("layout=555, pitch=1344,sound=none,mouse=none");
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->layout_565);
  EXPECT_EQ(o->pitch, 1344);
  EXPECT_FALSE(o->sound);
  EXPECT_FALSE(o->mouse);
  EXPECT_FALSE(o->display_fails);
  // Each refused string must appear in the error text.
  for (const char* bad : {"layout=444", "pitch=1279", "pitch=1281", "pitch=9000", "pitch=x", "display=ok", "colour"}) {
    std::string error;
    EXPECT_FALSE(win::parse_platform_options(bad, &error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

}  // namespace

/*
 * Tests the font library against small fonts written by make_ovf into a temporary game folder. The
 * tests cover where glyph ink lands and how far it advances, widths and the return values of the
 * text and number draws, aligned placement, the order kept by font_select, the rejection of
 * malformed files, and what happens with no font loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/environ.h"
#include "lib/font.h"
#include "ovf_fixture.h"
#include "tests/graphics/display_fixture.h"
#include "tests/utilities/temp_game_dir.h"

namespace {

using font_test::Glyph;
using font_test::make_ovf;

class FontTest : public ::testing::Test {
 protected:
  // Every font is freed first, so each test starts with none loaded. The font folder is "fonts/",
  // where dir_ writes its files.
  void SetUp() override {
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    font_free_all();
    env_set_font_dir("fonts/");
    dir_.write("fonts/ascii.OVF", font_test::ascii_font());
    // "ink": codes 32..34; '!' has ink columns 2..4 on row 0 and column 9 on row 2.
    Glyph blank;
    // Row 0 byte 0x38 lights columns 2..4. Row 2's second byte, 0x40, lights column 9, because
    // each row takes two bytes and the second byte covers columns 8..15.
    Glyph bang{2, 9, {0x38, 0x00, 0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0}};
    Glyph quote{0, 0, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    dir_.write("fonts/ink.ovf", make_ovf(5, 2, 32, {blank, bang, quote}));
    // "from33": first code 33, so a blank is out of range.
    dir_.write("fonts/from33.ovf", make_ovf(10, 1, 33, {bang}));
  }
  void TearDown() override {
    font_free_all();
    env_set_font_dir(nullptr);
  }
  // The scan is row-major, so pairs come sorted by y and then x, the order the expected vectors
  // use.
  std::vector<std::pair<int, int>> lit(uint16_t colour) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x)
        if (screen_get_pixel(x, y, DRAW_BACK) == colour) out.push_back({x, y});
    return out;
  }
  TempGameDir dir_;
};

TEST_F(FontTest, GlyphInkLandsAtXPlusOneAndAdvances) {
  ASSERT_EQ(font_load("INK"), 1);
  screen_clear(DRAW_BACK);
  // Column 9 minus column 2 plus 1 gives 8.
  EXPECT_EQ(font_draw_char(10, 20, 0x7C00, DRAW_BACK, '!'), 8);  // right - left + 1
  // Ink column 2 (the glyph's left) lands on x + 1; column 9 on x + 8.
  std::vector<std::pair<int, int>> want = {{11, 20}, {12, 20}, {13, 20}, {18, 22}};
  // With x 10, column 2 lands on 11 and column 9 on 18; row 2 lands on y 22.
  EXPECT_EQ(lit(0x7C00), want);
  EXPECT_EQ(font_char_width(' '), 1);  // height 5 / 5
  // '#' is code 35, and the glyphs cover only 32..34.
  EXPECT_EQ(font_char_width('#'), 0);  // just past the last glyph
  screen_clear(DRAW_BACK);
  EXPECT_EQ(font_draw_char(10, 20, 0x7C00, DRAW_BACK, '#'), 0);
  // Code 200 is far past the last glyph, so it draws nothing as well.
  EXPECT_EQ(font_draw_char(10, 20, 0x7C00, DRAW_BACK, 200), 0);
  EXPECT_TRUE(lit(0x7C00).empty());
  EXPECT_EQ(font_height(), 5);

  ASSERT_EQ(font_load("from33"), 1);
  EXPECT_EQ(font_char_width(' '), 0);  // below the first code: no blank advance
  EXPECT_EQ(font_char_width('!'), 8);
}

TEST_F(FontTest, WidthAndDrawReturns) {
  ASSERT_EQ(font_load("ascii"), 1);
  int a = font_char_width('A'), b = font_char_width('B');
  // The ascii font's widths follow code % 7 + 1: 'A' (65) is 3 wide and 'B' (66) is 4 wide.
  EXPECT_EQ(a, 65 % 7 + 1);
  EXPECT_EQ(font_text_width(1, "AB"), a + 1 + b);
  EXPECT_EQ(font_text_width(3, ""), 0);
  // The returned x includes the spacing after the last glyph: 100 + 3 + 1 + 4 + 1 = 109.
  EXPECT_EQ(font_draw_text(100, 10, 0x1F, 1, DRAW_BACK, "AB"), 100 + a + 1 + b + 1);  // last spacing counted
  // The shadowed text reaches one column further, so it returns 101 + 3 + 2 + 4 + 2 = 112.
  EXPECT_EQ(font_draw_shadowed(100, 10, 0x1F, 0x3E0, 2, DRAW_BACK, "AB"), 101 + a + 2 + b + 2);
  // Number draws match a plain text draw at spacing 1.
  EXPECT_EQ(font_draw_int(0, 0, 1, DRAW_BACK, -42), font_draw_text(0, 0, 1, 1, DRAW_BACK, "-42"));
  EXPECT_EQ(font_draw_long(0, 0, 1, DRAW_BACK, 1234567L), font_draw_text(0, 0, 1, 1, DRAW_BACK, "1234567"));
  EXPECT_EQ(font_draw_hex(0, 0, 1, DRAW_BACK, 0xBEEF), font_draw_text(0, 0, 1, 1, DRAW_BACK, "BEEF"));
}

TEST_F(FontTest, FloatUsesSignificantDigits) {
  ASSERT_EQ(font_load("ascii"), 1);
  struct Case {
    double v;
    int digits;
    const char* text;
  } cases[] = {{3.14159, 3, "3.14"}, {0.00001234, 3, "1.23e-05"}, {123456, 3, "1.23e+05"},
               {2.5, 0, "2"},       {1.0 / 3, 40, "0.33333333333333331"}};
  for (const Case& c : cases)
    EXPECT_EQ(font_draw_float(0, 0, 1, DRAW_BACK, c.v, c.digits), font_draw_text(0, 0, 1, 1, DRAW_BACK, c.text))
        << c.text;
}

TEST_F(FontTest, AlignedPlacement) {
  ASSERT_EQ(font_load("ink"), 1);
  // "!!" is 8 + 1 + 8 = 17 wide at spacing 1, 5 high.
  struct Case {
    int flags, x, y;
  } cases[] = {{3 | 12, 100 + 101 / 2 - 17 / 2, 50 + 51 / 2 - 5 / 2}, {2, 200 - 17 + 1, 50}, {8, 100, 100 - 5 + 1},
               {0, 100, 50}};
  for (const Case& c : cases) {
    screen_clear(DRAW_BACK);
    font_draw_aligned(100, 50, 200, 100, 1, c.flags, 0x7FFF, DRAW_BACK, "!!");
    // The first ink pixel of the first '!' sits at x + 1, row y.
    bool found = false;
    for (int y = 0; y < 480 && !found; ++y)
      for (int x = 0; x < 640 && !found; ++x)
        if (screen_get_pixel(x, y, DRAW_BACK) == 0x7FFF) {
          EXPECT_EQ(x, c.x + 1) << "flags " << c.flags;
          EXPECT_EQ(y, c.y) << "flags " << c.flags;
          found = true;
        }
    EXPECT_TRUE(found);
  }
}

// The return codes are -2 with no font loaded, -1 for a font not found, 0 when the font is current
// afterwards (just loaded or already at the head), and 1 when an older font moves to the head.
TEST_F(FontTest, SelectMovesToFrontAndKeepsCurrentOnFailure) {
  EXPECT_EQ(font_select("ink"), -2);  // nothing loaded yet
  ASSERT_EQ(font_load("ink"), 1);
  EXPECT_EQ(font_select("ascii"), 0);  // loaded now, and current
  EXPECT_STREQ(font_current()->name, "ascii");
  EXPECT_EQ(font_select("ASCII"), 0);  // already current
  EXPECT_EQ(font_select("Ink"), 1);    // an older one moves to the head
  EXPECT_STREQ(font_current()->name, "ink");
  EXPECT_EQ(font_select("nosuch"), -1);
  EXPECT_STREQ(font_current()->name, "ink");
  EXPECT_EQ(font_loaded_count(), 2);
}

TEST_F(FontTest, MalformedFilesLoadNothing) {
  // ink is loaded first, so each failed load can be checked to leave it current.
  ASSERT_EQ(font_load("ink"), 1);
  Glyph g{0, 0, {0x80}};
  std::string good = make_ovf(1, 1, 65, {g});
  // with overwrites bytes in place, so the file keeps the good file's length.
  auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The byte offsets hold the header size (4 bytes at 7), the height (11), the bytes per row (13),
  // the glyph count (15) and the prefix (67). huge_rows writes 4 bytes over both the height and
  // the bytes per row.
  const std::pair<const char*, std::string> bad[] = {
      {"short_header", good.substr(0, 60)},
      {"header_below_69", with(7, std::string("\x44\0\0\0", 4))},
      {"header_past_end", with(7, std::string("\xFF\0\0\0", 4))},
      {"header_negative", with(7, std::string("\0\0\0\x80", 4))},
      {"height_0", with(11, std::string("\0\0", 2))},
      {"bytes_per_row_0", with(13, std::string("\0\0", 2))},
      {"count_0", with(15, std::string("\0", 1))},
      {"prefix_3", with(67, std::string("\3\0", 2))},
      {"glyphs_past_end", with(15, std::string("\xFF", 1))},
      {"huge_rows", with(11, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"empty", ""},
  };
  // Each bad file must load nothing, stay unselectable and leave ink current.
  for (const auto& [name, bytes] : bad) {
    dir_.write(std::string("fonts/") + name + ".ovf", bytes);
    EXPECT_EQ(font_load(name), 0) << name;
    EXPECT_EQ(font_select(name), -1) << name;
    EXPECT_STREQ(font_current()->name, "ink") << name;
  }
  // A count still at 1 shows that no bad file was added to the list.
  EXPECT_EQ(font_loaded_count(), 1);
  dir_.write("fonts/good.ovf", good);
  EXPECT_EQ(font_load("good"), 1);
  EXPECT_EQ(font_load("missing"), 0);
}

// SetUp freed every font, so draw_text returns its x unchanged and nothing is lit.
TEST_F(FontTest, NoFontDrawsAndMeasuresNothing) {
  screen_clear(DRAW_BACK);
  EXPECT_EQ(font_draw_text(5, 5, 0x7FFF, 1, DRAW_BACK, "abc"), 5);
  EXPECT_EQ(font_text_width(1, "abc"), 0);
  EXPECT_EQ(font_height(), 0);
  EXPECT_EQ(font_draw_char(5, 5, 0x7FFF, DRAW_BACK, 'a'), 0);
  EXPECT_TRUE(lit(0x7FFF).empty());
}

}  // namespace

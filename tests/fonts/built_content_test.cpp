#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

namespace {

class BuiltFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    host::set_game_dir(QUILL_GAME_DIR);
    ASSERT_GE(env_read_file(), 0) << "ENVIRON.INF in the game folder";
    font_free_all();
  }
  void TearDown() override { font_free_all(); }
};

TEST_F(BuiltFonts, EveryFontLoadsWithItsCellHeightAndInkInside) {
  // tm10 has 9 rows, not the 10 of its name: a blank is a fifth of the cell, and the
  // control panel's clock needs blanks of 1 pixel to fit its face (fonts.ini).
  const std::pair<const char*, int> fonts[] = {
      {"sys10", 10}, {"sys10b", 10}, {"sys13", 13}, {"sys16", 16},  {"sys16b", 16}, {"hlv10", 10},
      {"hlv15", 15}, {"tm10", 9},    {"tm15", 15},  {"tm20", 20},   {"tm26", 26},   {"cour16", 16},
      {"cour20", 20}, {"sf13", 13},  {"sf19", 19},  {"ssf13", 13},  {"ssf20", 20},  {"dos", 14}};
  for (const auto& [name, height] : fonts) {
    ASSERT_EQ(font_load(name), 1) << name;
    const FontRecord* f = font_current();
    EXPECT_EQ(f->height, height) << name;
    EXPECT_EQ(f->first_char, 32) << name;
    EXPECT_EQ(f->glyph_count, 224) << name;
    for (int c = 32; c < 256; ++c) {
      if (c >= 127 && c < 160) continue;
      EXPECT_GE(font_char_width(uint8_t(c)), 1) << name << " code " << c;
      // Ink stays inside the cell and the glyph's advance.
      screen_clear(DRAW_BACK);
      int adv = font_draw_char(100, 100, 0x7FFF, DRAW_BACK, uint8_t(c));
      for (int y = 90; y < 100 + height + 10; ++y)
        for (int x = 90; x < 100 + 40; ++x)
          if (screen_get_pixel(x, y, DRAW_BACK)) {
            ASSERT_TRUE(y >= 100 && y < 100 + height && x >= 101 && x <= 100 + adv)
                << name << " code " << c << " ink at " << x - 100 << "," << y - 100;
          }
    }
  }
  // Names match whatever their letter case.
  for (const char* n : {"TM20", "Tm26", "SYS16"}) EXPECT_EQ(font_select(n), 1) << n;
}

TEST_F(BuiltFonts, LabelsFitTheirFaces) {
  // x is where the last copy of the text starts; a shadowed text reaches one column more.
  struct Fit {
    const char* font;
    const char* text;
    int spacing;
    bool shadowed;
    int x, right_edge;
  } fits[] = {
      {"tm10", "23 : 59 . 59", 1, true, 588, 634},
      {"sys16", "Features", 1, false, 16, 70},
      {"sys16b", "CLOSE", 1, false, 742, 790},
      {"tm26", "Illegal cast, you can't fish outside of your peg water", 1, true, 8, 639},
      {"tm26", "Illegal cast, you can't catch anything on land", 1, true, 24, 639},
      // The casting panel's style name before the compass; the panel's bale-arm field.
      {"sys10b", "Float fishing", 1, false, 490, 580},
      {"tm10", "OFF", 1, true, 131, 157},
      // The tips page's longest row caption, before the bars at 280.
      {"sys10b", "Water depth", 1, false, 180, 275},
      {"sf13", "Members", 1, false, 180, 230},
      {"dos", "Continue", 1, false, 286, 355},
      // The members list: button captions and the title bar.
      {"tm15", "Delete member", 2, false, 268, 379},
      {"tm15", "New member", 2, false, 134, 239},
      {"tm15", "Angling association members list", 3, false, 186, 504},
      // The association's message boxes at 170,160: inside the tiled panel (to x 467).
      {"tm15", "Welcome to the world of fishing on your PC", 1, true, 179, 467},
      {"tm15", "Angling association membership application", 1, true, 179, 467},
      {"tm15", "Terminate angling association membership", 1, true, 179, 467},
      {"tm15", "You are about to terminate the membership", 1, true, 182, 467},
      {"tm15", "Please enter or select your name from the", 1, true, 192, 467},
      {"tm20", "Finish this fishing session ?", 1, true, 205, 467},
      // The catch page: the heaviest weight beside the picture inside the 320-wide card
      // (to x 518), the longest record text inside its 250-wide band.
      {"sf19", "35 lb, 15 oz, 15 dr", 1, true, 350, 518},
      {"sf13", "[Invalid] Venue record and personal record", 1, true, 200, 449},
      // The catch line inside its button face; the lost-fish banners across the screen.
      {"tm10", "You have caught 99 fish, with a total weight of 99 lb, 15 oz, 15 dr", 1, false, 238, 528},
      {"tm26", "Your line has snapped !!!!", 1, true, 164, 639},
      {"tm26", "The fish has got off your hook !!", 1, true, 124, 639},
      // The match preparation box's title, its second pass two pixels right.
      {"tm20", "Preparing match - Please wait", 1, true, 171, 489},
      // The tournament's refusal box at 170,160: inside its tiled panel (to x 467); the
      // body in hlv15, where tm15 runs the last line past the box.
      {"tm15", "Invalid tackle selection for tournament", 1, true, 195, 467},
      {"hlv15", "The tournament you are fishing does not", 1, true, 180, 467},
      {"hlv15", "ledger fishing", 1, true, 218, 467},
      {"hlv15", "Please consult the rules for the tournament.", 1, true, 180, 467},
      {"tm15", "Continue", 1, true, 295, 379},
  };
  for (const Fit& f : fits) {
    ASSERT_EQ(font_load(f.font), 1) << f.font;
    int end = f.x + font_text_width(uint8_t(f.spacing), f.text) + (f.shadowed ? 1 : 0);
    EXPECT_LE(end, f.right_edge) << f.font << " \"" << f.text << "\"";
  }
  // Every computer angler's longest status line stays inside the session's status strip.
  ASSERT_EQ(font_load("tm10"), 1);
  const int anglers = std::atoi(ini_read_string("Header", "Anglers", "0", "inf/anglers.ini"));
  EXPECT_GE(anglers, 1);
  for (int n = 1; n <= anglers; ++n) {
    const std::string line = ini_read_numbered("Angler", "Name", n, "", "inf/anglers.ini") + std::string(" changes tactics");
    EXPECT_LE(236 + font_text_width(1, line.c_str()), 528) << line;
  }
}

// The control panel's values are tm10, drawn black with the value's colour one pixel to
// the right over it: each digit so drawn differs from every other character so drawn by
// 3 pixels or more (a one is no l, a zero no O, an eight no B).
TEST_F(BuiltFonts, TheControlPanelsDigitsCannotBeTakenForOtherCharacters) {
  ASSERT_EQ(font_load("tm10"), 1);
  const int h = font_current()->height;
  auto drawn = [&](char c) {
    screen_clear(DRAW_BACK);
    font_draw_shadowed(100, 100, 0x7FFF, 0x7FFF, 1, DRAW_BACK, std::string(1, c).c_str());
    std::vector<bool> ink;
    for (int y = 100; y < 100 + h; ++y)
      for (int x = 100; x < 112; ++x) ink.push_back(screen_get_pixel(x, y, DRAW_BACK) != 0);
    return ink;
  };
  for (char d = '0'; d <= '9'; ++d) {
    const std::vector<bool> digit = drawn(d);
    for (char c = 33; c < 127; ++c) {
      if (c == d) continue;
      const std::vector<bool> other = drawn(c);
      int differ = 0;
      for (size_t i = 0; i < digit.size(); ++i) differ += digit[i] != other[i];
      EXPECT_GE(differ, 3) << "'" << d << "' and '" << c << "'";
    }
  }
}

TEST_F(BuiltFonts, CursorsLoadWithTheirShapes) {
  mouse_reset_for_test();
  struct Want {
    const char* name;
    int width, height;
  } cursors[] = {{"mscur1", 12, 19}, {"finger", 16, 20}, {"Busy", 14, 20}};
  for (const Want& w : cursors) {
    CursorRecord* c = cursor_load(w.name);
    ASSERT_NE(c, nullptr) << w.name;
    EXPECT_EQ(c->width, w.width) << w.name;
    EXPECT_EQ(c->height, w.height) << w.name;
  }
  // The arrow's tip and the fingertip are the top-left pixels: the pointer has no hot spot.
  EXPECT_EQ(cursor_find("MSCUR1")->pixels[0], 0x0421);
  EXPECT_EQ(cursor_find("finger")->pixels[0], 0x0421);
  EXPECT_EQ(cursor_find("finger")->pixels[1], 0x0421);
  EXPECT_EQ(cursor_find("finger")->pixels[2], 0);
  mouse_reset_for_test();
}

}  // namespace

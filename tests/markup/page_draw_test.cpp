// Drawing pages: the command table, run on the emulated display's back buffer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/markup_page.h"
#include "tests/graphics/display_fixture.h"

namespace fs = std::filesystem;

namespace {

class PageDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_page_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "gsn");
    host::set_game_dir(root_);
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  }
  void TearDown() override {
    page_free_saved();
    screen_free_back_buffer();
    fs::remove_all(root_);
  }
  // Draws a page held in text; returns the saved area (owned by the test).
  ScreenBlock* draw(const std::string& text, int x = 0, int y = 0) {
    std::ofstream(root_ / "gsn" / "t.gsn") << text;
    return page_draw(x, y, "gsn/t.gsn", DRAW_BACK);
  }
  // page_do_command's results for each command of a page, in order.
  std::vector<int> results(const std::string& text, int viewer = 0) {
    std::ofstream(root_ / "gsn" / "t.gsn") << text;
    FILE* f = host::open_file("gsn/t.gsn", "r");
    std::vector<int> out;
    int r;
    do {
      r = page_do_command(0, 0, viewer, f, DRAW_BACK);
      out.push_back(r);
    } while (r != 2);
    std::fclose(f);
    return out;
  }
  static uint16_t px(int x, int y) { return screen_get_pixel(x, y, DRAW_BACK); }
  fs::path root_;
};

TEST_F(PageDraw, CommandResults) {
  struct Case {
    const char* page;
    std::vector<int> results;
  };
  const Case cases[] = {
      {"SETCOL 1 1 1 1 ADD 3 3 FOO PIXEL 1 1 1 END", {1, 1, 1, 0, 2}},
      {"REM anything\nINDEX Title\nCHANGEFONT none\nPIXEL 0 0 0", {0, 0, 0, 0, 2}},  // no END: the file's end
      {"CONTAINER 10 10 5 5\nPIXEL 0 0 0\nEND", {2}},                                 // empty CONTAINER
      {"CONTAINER 700 10 800 20\nPIXEL 0 0 0\nEND", {2}},                             // off the screen
      {"CONTAINER 630 470 700 500\nEND", {0, 2}},                                     // partly on: clipped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results(c.page), c.results) << c.page;
    page_free_saved();
  }
}

TEST_F(PageDraw, PaletteOriginAndBoxes) {
  // SETCOL limits each channel to 31.
  draw("SETCOL 5 40 10 0\nEND");
  EXPECT_EQ(page_palette[5], 31 * 1024 + 10 * 32);
  // An index outside 0..255 changes nothing and draws colour 0.
  draw("SETCOL 256 1 1 1\nSETCOL -1 1 1 1\nSETCOL 0 31 0 0\nBOX 0 0 3 0 300\nEND");
  EXPECT_EQ(page_palette[0], 31 * 1024);
  EXPECT_EQ(px(0, 0), 0);
  // BOX with x2 at or left of the page's left edge counts from the right edge.
  draw("SETCOL 7 0 31 0\nBOX 10 10 -10 20 7\nEND");
  EXPECT_EQ(px(9, 10), 0);
  EXPECT_EQ(px(10, 10), 31 * 32);
  EXPECT_EQ(px(631, 20), 31 * 32);
  EXPECT_EQ(px(632, 20), 0);
  EXPECT_EQ(px(100, 21), 0);
  // ADD replaces the origin (it does not accumulate) and survives the page's own commands.
  draw("SETCOL 7 0 31 0\nADD 5 5\nADD 100 0\nPIXEL 1 2 7\nEND");
  EXPECT_EQ(px(101, 2), 31 * 32);
  EXPECT_EQ(px(106, 7), 0);
  // page_draw starts every page at origin 0; the page position adds to it.
  draw("SETCOL 7 0 31 0\nPIXEL 1 2 7\nEND", 200, 300);
  EXPECT_EQ(px(201, 302), 31 * 32);
  // The palette outlives a page.
  draw("PIXEL 3 3 5\nEND");
  EXPECT_EQ(px(3, 3), 31 * 1024 + 10 * 32);
}

TEST_F(PageDraw, ContainerSavesWhatThePageCovers) {
  draw("SETCOL 7 0 31 0\nBOX 0 0 639 479 7\nEND");
  ScreenBlock* saved = draw("SETCOL 8 31 0 0\nCONTAINER 100 100 199 149\nBOX 100 100 198 149 8\nEND");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->x, 100);
  EXPECT_EQ(saved->width, 100);
  EXPECT_EQ(saved->height, 50);
  EXPECT_EQ(px(150, 120), 31 * 1024);
  screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  EXPECT_EQ(px(150, 120), 31 * 32);
  // A page without CONTAINER hands back nothing; a missing page too.
  EXPECT_EQ(draw("PIXEL 0 0 0\nEND"), nullptr);
  EXPECT_EQ(page_draw(0, 0, "gsn/missing.gsn", DRAW_BACK), nullptr);
  EXPECT_EQ(page_draw(0, 0, "../outside.gsn", DRAW_BACK), nullptr);
  // A second CONTAINER frees the first: the page hands back the last.
  saved = draw("CONTAINER 0 0 9 9\nCONTAINER 20 20 29 39\nEND");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->x, 20);
  EXPECT_EQ(saved->height, 20);
  screen_free_block(saved);
}

TEST_F(PageDraw, ButtonsRegisterLinksOnlyInTheViewer) {
  std::string page = "ADD 10 20\n";
  for (int i = 0; i < 21; ++i) page += "BUTTON " + std::to_string(i) + " 0 5 5 1 2 3 gsn/p" + std::to_string(i) + ".gsn\r\n";
  page += "BUTTON 0 0 5 5 1 2 3 [DISP]\nBUTTON 0 0 5 5 1 2 3 " + std::string(150, 'x') + "\nEND\n";
  page_link_count = 0;
  results(page, 0);
  EXPECT_EQ(page_link_count, 0);
  page_origin_x = page_origin_y = 0;  // the origin outlives a page
  results("SETCOL 2 1 2 3\nSETCOL 3 4 5 6\nBUTTON 1 2 30 40 1 2 3 " + std::string(150, 'x') + "\nEND\n", 1);
  ASSERT_EQ(page_link_count, 1);
  EXPECT_EQ(std::string(page_links[0].text).size(), 99u);  // cut to 99 characters
  EXPECT_EQ(page_links[0].light, 1 * 1024 + 2 * 32 + 3);
  EXPECT_EQ(page_links[0].x2, 30);
  page_link_count = 0;
  page_origin_x = page_origin_y = 0;
  results(page, 1);
  ASSERT_EQ(page_link_count, 20);  // the 21st is drawn but not registered; [DISP] never is
  EXPECT_STREQ(page_links[0].text, "gsn/p0.gsn");  // the CR ends the text
  EXPECT_EQ(page_links[19].x1, 10 + 19);
  EXPECT_EQ(page_links[19].y1, 20);
}

TEST_F(PageDraw, DialogWithoutFillLeavesTheInsideAlone) {
  draw("SETCOL 7 0 31 0\nBOX 0 0 639 479 7\nEND");
  draw("SETCOL 1 31 31 31\nDIALOG 100 100 200 200 4 20 -1 1 1 1\nEND");
  EXPECT_EQ(px(150, 150), 31 * 32);
  draw("SETCOL 1 31 31 31\nSETCOL 9 0 0 9\nDIALOG 100 100 200 200 4 20 9 1 1 1\nEND");
  EXPECT_EQ(px(150, 150), 9);
}

TEST_F(PageDraw, HugeNumbersAreClippedNotLooped) {
  // Coordinates far off the screen are taken as 16-bit and clipped.
  EXPECT_EQ(draw("SETCOL 1 31 31 31\nBOX -99999999 -99999999 99999999 99999999 1\n"
                 "LINE -2147483647 0 2147483647 0 1\nEND"),
            nullptr);
  EXPECT_EQ(px(320, 240), 0x7FFF);
}

}  // namespace

namespace {

std::vector<std::string> g_sounds;
void record_sound(const char* path) { g_sounds.emplace_back(path); }

}  // namespace

// A SOUND line hands its wave file to the hook in the Windows program only; without a
// hook it is passed over.
TEST_F(PageDraw, SoundLinesReachTheHookInTheWindowsProgram) {
  const std::string page = "CONTAINER 0 0 10 10\nSOUND 3 sounds/coot.wav\nBOX 1 1 2 2 0\nEND\n";
  struct Case {
    lib::Edition edition;
    bool hooked;
    std::vector<std::string> heard;
  } cases[] = {{lib::Edition::Windows, true, {"sounds/coot.wav"}},
               {lib::Edition::Dos, true, {}},
               {lib::Edition::Windows, false, {}}};
  for (const Case& c : cases) {
    g_sounds.clear();
    lib::set_edition(c.edition);
    page_sound_hook = c.hooked ? record_sound : nullptr;
    screen_free_block(draw(page));
    EXPECT_EQ(g_sounds, c.heard);
  }
  page_sound_hook = nullptr;
  lib::set_edition(lib::Edition::Dos);
}

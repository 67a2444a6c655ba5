// The page viewer, driven by queued mouse and keyboard input on the emulated machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"

namespace fs = std::filesystem;

namespace {

class PageView : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_view_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "gsn");
    host::set_game_dir(root_);
    script("");
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    ASSERT_EQ(mouse_init(), 1);
    lib::set_edition(lib::Edition::Dos);
  }
  void TearDown() override {
    lib::set_edition(lib::Edition::Dos);
    screen_free_back_buffer();
    host::uninstall();
    fs::remove_all(root_);
  }
  void page(const std::string& name, const std::string& text) { std::ofstream(root_ / "gsn" / name) << text; }
  // A page with a CONTAINER and buttons at x 10, 110, 210 ... leading to the given links.
  void linked_page(const std::string& name, std::initializer_list<const char*> links, bool container = true) {
    std::string text = "ADD 0 0\nSETCOL 1 20 20 20\n";
    if (container) text += "CONTAINER 0 0 400 100\n";
    int x = 10;
    for (const char* l : links) {
      if (*l) text += "BUTTON " + std::to_string(x) + " 10 " + std::to_string(x + 50) + " 40 1 1 1 " + l + "\n";
      x += 100;
    }
    page(name, text + "END\n");
  }
  // A fresh headless host playing the script on its virtual clock; a run that
  // would wait for ever ends (ScriptEnded) once the script is done.
  void script(const std::string& text) { graphics_test::play_script(root_ / "script.txt", text); }
  fs::path root_;
};

TEST_F(PageView, EscapeClosesAndGivesTheScreenBack) {
  gfx_fill_rect(0, 0, 639, 479, 0x1234, DRAW_SCREEN);
  mouse_hide();
  auto before = graphics_test::vram_copy();
  mouse_show();
  linked_page("a.gsn", {"gsn/b.gsn"});
  script("wait 100\nkey Escape\n");
  EXPECT_EQ(page_view(0, 0, "gsn/a.gsn", DRAW_SCREEN), PAGE_VIEW_CLOSED);
  mouse_hide();
  EXPECT_EQ(graphics_test::vram_copy(), before);
}

TEST_F(PageView, ResultsForMissingPagesAndPagesWithoutContainer) {
  EXPECT_EQ(page_view(0, 0, "gsn/none.gsn", DRAW_SCREEN), PAGE_VIEW_MISSING);
  linked_page("nocont.gsn", {"[CLOSE]"}, false);
  script("wait 100\nkey Escape\n");
  EXPECT_EQ(page_view(0, 0, "gsn/nocont.gsn", DRAW_SCREEN), PAGE_VIEW_NO_CONTAINER);
  // A link to a missing page, or one leaving the game folder, reports the missing page.
  linked_page("a.gsn", {"gsn/none.gsn", "../a.gsn"});
  script("click 30 20\n");
  EXPECT_EQ(page_view(0, 0, "gsn/a.gsn", DRAW_SCREEN), PAGE_VIEW_MISSING);
  script("click 130 20\n");
  EXPECT_EQ(page_view(0, 0, "gsn/a.gsn", DRAW_SCREEN), PAGE_VIEW_MISSING);
  // The hover includes the button's edges; [CLOSE] in any case closes.
  linked_page("c.gsn", {"[close]"});
  script("click 60 40\n");
  EXPECT_EQ(page_view(0, 0, "gsn/c.gsn", DRAW_SCREEN), PAGE_VIEW_CLOSED);
}


TEST_F(PageView, BackTwiceInTheDosProgram) {
  linked_page("a.gsn", {"gsn/b.gsn", "", "gsn/missing.gsn"});
  linked_page("b.gsn", {"gsn/c.gsn", "[BACK]", "gsn/nocont.gsn"});
  linked_page("c.gsn", {"", "[BACK]"});
  linked_page("nocont.gsn", {}, false);
  script(
      "click 30 20\nwait 100\n"    // a: to b
      "click 30 20\nwait 100\n"    // b: to c
      "click 130 20\nwait 100\n"   // c: back to b
      "click 130 20\nwait 100\n"   // b: back again: b once more (not a)
      "click 230 20\nwait 100\n"   // b: to the page without CONTAINER (a leads to a missing page)
      "key Escape\n");
  EXPECT_EQ(page_view(0, 0, "gsn/a.gsn", DRAW_SCREEN), PAGE_VIEW_NO_CONTAINER);
}

TEST_F(PageView, TheWindowsProgramTakesBackAsAPage) {
  lib::set_edition(lib::Edition::Windows);
  linked_page("a.gsn", {"gsn/b.gsn"});
  linked_page("b.gsn", {"", "[BACK]"});
  script("click 30 20\nwait 100\nclick 130 20\n");
  EXPECT_EQ(page_view(0, 0, "gsn/a.gsn", DRAW_SCREEN), PAGE_VIEW_MISSING);
}

}  // namespace

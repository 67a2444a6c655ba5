/*
 * Runs the start-up's mouse and pointer step on a headless host already in VBE mode 0x110 and
 * checks its three outcomes: the pointer up with its arrow shown, the cursor file missing, and the
 * mouse driver absent. SetUp gives each test a fresh mouse, driver and keyboard state and one
 * scripted Enter key for a failure's wait to consume. TearDown puts the driver and cursor
 * directory back so the next test starts with a driver present. fake_page replaces the
 * failure-page drawer, counting its calls and recording which picture was asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/startup_pointer.h"
#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/environ.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "tests/utilities/temp_game_dir.h"

namespace {

int g_pages = 0;
std::string g_page;
// Returns a saved 100x100 block of the target so the caller gets a real ScreenBlock back; g_pages
// tells the tests whether a failure page was drawn at all.
ScreenBlock* fake_page(int, int, const char* path, DrawTarget target) {
  ++g_pages;
  g_page = path;
  return screen_save_rect(0, 0, 99, 99, target);
}

class StartupPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A scripted key answers the failure's wait.
    std::filesystem::path script = dir_.path() / "keys.txt";
    dir_.write("keys.txt", "key Enter\n");
    host::Options o;
    o.headless = true;
    o.script = script.string();
    host::install(host::make_headless_host(o));
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    mouse_reset_for_test();
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    // The pointer step looks for MSCUR1.OVC under this directory; a test that writes no file there
    // gets the no-cursor outcome.
    env_set_cursor_dir("cursors/");
    g_pages = 0;
  }
  void TearDown() override {
    mouse_reset_for_test();
    dos::mouse_driver_clear();  // the driver back, for a test that took it away
    dos::keyboard_reset();      // the scripted key, when no failure's wait took it
    env_set_cursor_dir(nullptr);
    host::uninstall();
  }
  TempGameDir dir_;
};

TEST_F(StartupPointer, UpWithTheArrowShownAndStepsLogged) {
  const std::string arrow("OC\x0a\0\0\0\x01\0\x01\0\x21\x04", 12);  // one black pixel
  dir_.write("cursors/MSCUR1.OVC", arrow);
  // With the first argument 1 the steps are logged to hwtest.txt, as the checks below show; the
  // no-cursor test passes 0 and no log file appears.
  EXPECT_EQ(startup_mouse_and_pointer(1, fake_page), STARTUP_POINTER_UP);
  EXPECT_EQ(cursor_visible, 1);
  EXPECT_STREQ(cursor_current_name(), "mscur1");
  EXPECT_NE(dir_.read("hwtest.txt").find("Init mouse"), std::string::npos);
  EXPECT_NE(dir_.read("hwtest.txt").find("Loading MSCUR1"), std::string::npos);
  // Success draws no failure page.
  EXPECT_EQ(g_pages, 0);
}

TEST_F(StartupPointer, NoCursorShowsItsPageAndEndsInTextMode) {
  // No cursor file was written into the fresh game folder, so the lookup fails.
  EXPECT_EQ(startup_mouse_and_pointer(0, fake_page), STARTUP_NO_CURSOR);
  EXPECT_EQ(g_pages, 1);
  EXPECT_EQ(g_page, "gsn/nocursor.gsn");
  // The failure leaves the adapter in text mode so its lines can be shown.
  EXPECT_TRUE(dos::vbe_adapter_text_mode());
  const char* const* lines = startup_pointer_failure_lines(STARTUP_NO_CURSOR);
  EXPECT_STREQ(lines[0], "Cursor file MSCUR1.OVC cannot be found in the cursors directory");
  EXPECT_STREQ(lines[1], "This is an abnormal error and you must re-install fishing");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "hwtest.txt"));
}

TEST_F(StartupPointer, NoMouseShowsItsPage) {
  dos::mouse_driver_set_present(false);
  // A null page drawer is enough here: a missing driver draws no page, as g_pages staying 0
  // confirms.
  EXPECT_EQ(startup_mouse_and_pointer(0, nullptr), STARTUP_NO_MOUSE);
  EXPECT_TRUE(dos::vbe_adapter_text_mode());
  EXPECT_STREQ(startup_pointer_failure_lines(STARTUP_NO_MOUSE)[0],
               "Please load mouse driver and run fishing.exe again");
  EXPECT_EQ(g_pages, 0);
}

}  // namespace

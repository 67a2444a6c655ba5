/*
 * Tests the drawn mouse pointer in the 16-bit modes 0x110 and 0x111, checked against exact copies
 * of video memory. Each case checks that showing and hiding restore the screen, that cursor
 * changes redraw only when the cursor differs, and that moves off the edge or set positions leave
 * no trace. Cursors are .ovc files written into a temporary game folder. Further tests cover the
 * poll hook's interval and nesting, mouse_init's return codes and the rejection of malformed
 * cursor files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/dos/mouse_driver.h"
#include "lib/environ.h"
#include "lib/mouse.h"
#include "tests/graphics/display_fixture.h"
#include "tests/utilities/temp_game_dir.h"

namespace {

// Builds an .ovc image: "OC", a 4-byte pixel offset in host byte order, 16-bit width and height,
// zero padding up to the offset, then the 555 pixels. With offset 12, two zero bytes sit between
// header and pixels.
std::string make_ovc(int w, int h, const std::vector<uint16_t>& px, int offset = 10) {
  std::string s(size_t(offset), '\0');
  s[0] = 'O';
  s[1] = 'C';
  std::memcpy(&s[2], &offset, 4);
  int16_t w16 = int16_t(w), h16 = int16_t(h);
  std::memcpy(&s[6], &w16, 2);
  std::memcpy(&s[8], &h16, 2);
  s.append(reinterpret_cast<const char*>(px.data()), px.size() * 2);
  return s;
}

// A 4 by 3 cursor: an opaque frame with a transparent middle pixel pair.
const std::vector<uint16_t> kArrow = {0x0421, 0x7FFF, 0x7FFF, 0x0421, 0x0421, 0, 0, 0x0421, 0x0421, 0x7C00, 0x7C00, 0x0421};

class PointerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Each run uses the mode number given by the suite's parameter.
    ASSERT_TRUE(graphics_test::set_mode(GetParam(), false));
    // Clears any pointer, cursor or position left by an earlier test.
    mouse_reset_for_test();
    dos::mouse_driver_clear();
    env_set_cursor_dir("cursors/");
    dir_.write("cursors/mscur1.ovc", make_ovc(4, 3, kArrow));
    std::vector<uint16_t> finger(6, 0x03E0);
    // Upper-case file name: cursor_set("finger") below still finds it.
    dir_.write("cursors/FINGER.OVC", make_ovc(2, 3, finger));
    // A pattern whose low green bit matters in 5:6:5.
    for (int y = 0; y < screen_height(); ++y)
      for (int x = 0; x < screen_width(); ++x)
        screen_exchange_raw_pixel(x, y, uint16_t(x * 37 + y * 101), DRAW_SCREEN);
    // The pointer is set up after the pattern is drawn, so what it covers is the pattern.
    ASSERT_EQ(mouse_init(), 1);
    ASSERT_EQ(cursor_set("mscur1"), 1);
  }
  void TearDown() override {
    mouse_reset_for_test();
    env_set_cursor_dir(nullptr);
  }
  // The absolute move goes to the driver, and the poll then updates mouse_x, mouse_y and the drawn
  // pointer.
  void move_to(int x, int y) {
    host::Event e;
    e.kind = host::Event::Kind::MouseMoveTo;
    e.x = x;
    e.y = y;
    dos::mouse_driver_feed(e, 0);
    mouse_poll();
  }
  TempGameDir dir_;
};

TEST_P(PointerTest, HideAndShowTwiceChangeNothingMore) {
  auto clean = graphics_test::vram_copy();
  mouse_show();
  auto shown = graphics_test::vram_copy();
  EXPECT_NE(shown, clean);
  // One pixel right of the pointer is the arrow's first row, second pixel, 0x7FFF, converted to
  // this mode's format.
  EXPECT_EQ(graphics_test::vram(mouse_x + 1, mouse_y), pixel_from_555(0x7FFF));
  mouse_show();
  EXPECT_EQ(graphics_test::vram_copy(), shown);
  mouse_hide();
  EXPECT_EQ(graphics_test::vram_copy(), clean);
  mouse_hide();
  EXPECT_EQ(graphics_test::vram_copy(), clean);
}

TEST_P(PointerTest, SameCursorRedrawsNothing) {
  mouse_show();
  // Mark a pixel under the pointer behind its back: a redraw would paint over it.
  screen_exchange_raw_pixel(mouse_x + 1, mouse_y, 0x1234, DRAW_SCREEN);
  // The name matches regardless of case, and an empty name also returns 1; neither redraws, so the
  // marked pixel survives.
  EXPECT_EQ(cursor_set("MSCUR1"), 1);
  EXPECT_EQ(cursor_set(""), 1);
  EXPECT_EQ(graphics_test::vram(mouse_x + 1, mouse_y), 0x1234);
  // Another cursor does redraw: the old one is undrawn, the new one drawn.
  EXPECT_EQ(cursor_set("finger"), 1);
  EXPECT_EQ(graphics_test::vram(mouse_x, mouse_y), pixel_from_555(0x03E0));
  // An unknown name returns 0 and keeps the current cursor.
  EXPECT_EQ(cursor_set("nosuch"), 0);
  EXPECT_STREQ(cursor_current_name(), "finger");
}

TEST_P(PointerTest, OffScreenMoveLeavesNoTrace) {
  auto clean = graphics_test::vram_copy();
  mouse_show();
  // At (width-2, height-1) only the arrow's first row fits, two pixels: 0x0421 and 0x7FFF.
  move_to(screen_width() - 2, screen_height() - 1);  // mostly off the screen
  // What is on the screen of it is drawn: the first row's first two pixels.
  EXPECT_EQ(graphics_test::vram(screen_width() - 2, screen_height() - 1), pixel_from_555(0x0421));
  EXPECT_EQ(graphics_test::vram(screen_width() - 1, screen_height() - 1), pixel_from_555(0x7FFF));
  move_to(0, 0);
  move_to(300, 200);
  mouse_hide();
  EXPECT_EQ(graphics_test::vram_copy(), clean);
}

TEST_P(PointerTest, SetPositionWhileShownLeavesNoTrace) {
  auto clean = graphics_test::vram_copy();
  move_to(100, 100);
  mouse_show();
  // mouse_x changes at once, but the drawn pointer stays put until a poll.
  mouse_set_position(300, 250);
  EXPECT_EQ(mouse_x, 300);
  mouse_hide();  // undraws where it was drawn, not at the new position
  EXPECT_EQ(graphics_test::vram_copy(), clean);
  mouse_show();
  mouse_set_position(50, 60);
  mouse_poll();  // the poll moves the drawn pointer to the set position
  EXPECT_EQ(graphics_test::vram(51, 60), pixel_from_555(0x7FFF));
  mouse_hide();
  EXPECT_EQ(graphics_test::vram_copy(), clean);
}

INSTANTIATE_TEST_SUITE_P(Modes, PointerTest, ::testing::Values(0x110, 0x111),
                         [](const auto& info) { return info.param == 0x110 ? "rgb555" : "rgb565"; });

TEST(MousePoll, HookRunsEveryIntervalPolls) {
  ASSERT_TRUE(graphics_test::set_mode(0x110, false));
  mouse_reset_for_test();
  dos::mouse_driver_clear();
  ASSERT_EQ(mouse_init(), 1);
  static std::vector<int> calls;
  calls.clear();
  mouse_poll_hook = [] { calls.push_back(mouse_poll_count); };
  mouse_poll_hook_interval = 3;  // NETSPEED = 3
  // Ten polls with interval 3 run the hook at counts 3, 6 and 9.
  for (int i = 0; i < 10; ++i) mouse_poll();
  EXPECT_EQ(calls, (std::vector<int>{3, 6, 9}));
  // A hook that polls the mouse itself runs nested, kMaxHookDepth deep at most (a
  // handler's send must still see its echo), and no deeper.
  calls.clear();
  mouse_poll_hook = [] {
    calls.push_back(mouse_poll_count);
    mouse_poll();
  };
  mouse_poll_hook_interval = 1;
  // The outer poll is count 11, and each hook run polls again, so counts 11 to 16 run it. The poll
  // at 17 is too deep to run it, which puts the next outer poll at 18.
  mouse_poll();
  EXPECT_EQ(calls, (std::vector<int>{11, 12, 13, 14, 15, 16}));
  calls.clear();
  mouse_poll();
  EXPECT_EQ(calls, (std::vector<int>{18, 19, 20, 21, 22, 23})) << "the depth comes back down after each run";
  mouse_reset_for_test();
}

TEST(MouseInit, NoMouseAndNoMode) {
  graphics_test::fresh_machine();
  mouse_reset_for_test();
  dos::mouse_driver_clear();
  // With no mode set, init returns -2; with the driver absent, it returns -1.
  EXPECT_EQ(mouse_init(), -2);
  dos::mouse_driver_set_present(false);
  EXPECT_EQ(mouse_init(), -1);
  dos::mouse_driver_clear();
  ASSERT_TRUE(graphics_test::set_mode(0x110, false));
  EXPECT_EQ(mouse_init(), 1);
  EXPECT_EQ(mouse_x, 320);
  EXPECT_EQ(mouse_y, 240);
  EXPECT_EQ(mouse_inside(320, 240, 1, 1), 1);
  // The box starting at 310,230 that is 10 wide and high stops at 319,239, so it misses the
  // pointer at 320,240.
  EXPECT_EQ(mouse_inside(310, 230, 10, 10), 0);
  EXPECT_EQ(dos::mouse_driver_state().max_y, 479);
}

TEST(CursorFile, MalformedFilesLoadNothing) {
  TempGameDir dir;
  mouse_reset_for_test();
  env_set_cursor_dir("cursors/");
  std::vector<uint16_t> px(4, 1);
  // Rejects an offset inside the header, an offset past the file, zero, negative or 129-pixel
  // sizes, pixels cut short at 16 bytes, and a bare two-byte signature.
  const std::pair<const char*, std::string> bad[] = {
      {"offset9", make_ovc(2, 2, px, 10).replace(2, 4, std::string("\x09\0\0\0", 4))},
      {"offsetfar", make_ovc(2, 2, px).replace(2, 4, std::string("\x00\x10\0\0", 4))},
      {"width0", make_ovc(0, 2, px)},
      {"height129", make_ovc(2, 129, px)},
      {"negative", make_ovc(-2, 2, px)},
      {"short", make_ovc(2, 2, px).substr(0, 16)},
      {"tiny", "OC"},
  };
  for (const auto& [name, bytes] : bad) {
    dir.write(std::string("cursors/") + name + ".ovc", bytes);
    EXPECT_EQ(cursor_load(name), nullptr) << name;
    EXPECT_EQ(cursor_set(name), 0) << name;
  }
  dir.write("cursors/ok.ovc", make_ovc(2, 2, px, 12));
  CursorRecord* ok = cursor_load("OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->width, 2);
  // A second load returns the same record and raises its use count to 2.
  EXPECT_EQ(cursor_load("ok"), ok);
  EXPECT_EQ(ok->use_count, 2);
  mouse_reset_for_test();
  env_set_cursor_dir(nullptr);
}

}  // namespace

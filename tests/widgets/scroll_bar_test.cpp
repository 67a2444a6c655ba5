// The scroll bar driven by scripted mouse input on the emulated machine's virtual clock.
#include <gtest/gtest.h>

#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/scroll_bar.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kX = 100, kY1 = 50, kY2 = 450;

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(folder_.path());
    script("");
    ASSERT_TRUE(graphics_test::set_mode(0x110, false));
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    ASSERT_EQ(mouse_init(), 1);
    g_calls = 0;
    g_presented_each_step = true;
  }
  void TearDown() override {
    screen_free_back_buffer();
    host::uninstall();
  }
  void script(const std::string& text) { graphics_test::play_script(folder_ / "script.txt", text); }
  // Polls until the scripted press arrives, then hands the pass to the bar.
  static void press_and_handle(ScrollBar* bar) {
    while (!mouse_left_down) mouse_poll();
    scroll_handle_mouse(bar);
  }
  // Counts the moves; on a back-buffer bar, the screen must already show the thumb
  // where the previous move left it.
  static void count_move(ScrollBar* bar) {
    ++g_calls;
    if (bar->target == DRAW_SCREEN) return;
    ScrollBar before = *bar;
    before.position = int16_t(bar->position - bar->arrow_step);
    if (screen_get_pixel(kX + 6, scroll_thumb_top(&before), DRAW_SCREEN) == SCROLL_TRACK) g_presented_each_step = false;
  }
  static inline int g_calls = 0;
  static inline bool g_presented_each_step = true;
  quill_test::ScratchFolder folder_;
};

TEST_F(ScrollBarTest, MaximumZeroNeverMoves) {
  auto bar = scroll_new_vertical(kX, kY1, kY2, 0, DRAW_SCREEN);
  ASSERT_TRUE(bar);
  bar->callback = count_move;
  EXPECT_EQ(scroll_move(bar.get(), 5), 0);
  EXPECT_EQ(scroll_move(bar.get(), -5), 0);
  EXPECT_EQ(scroll_thumb_top(bar.get()), kY1 + 21);
  // Holding the down arrow and clicking the track do nothing either.
  script("move 108 440\ndown\nwait 200\nup\nclick 108 300\n");
  press_and_handle(bar.get());
  while (mouse_left_down) mouse_poll();
  press_and_handle(bar.get());
  EXPECT_EQ(bar->position, 0);
  EXPECT_EQ(g_calls, 0);
  EXPECT_NE(screen_get_pixel(kX + 6, kY1 + 21, DRAW_SCREEN), SCROLL_TRACK) << "the thumb stays at the top";
}

TEST_F(ScrollBarTest, HeldDownArrowOnABackBufferBarStepsEvery25Ms) {
  auto bar = scroll_new_vertical(kX, kY1, kY2, 100, DRAW_BACK);
  ASSERT_TRUE(bar);
  bar->first_row = kY1;
  bar->last_row = kY2;
  bar->callback = count_move;
  screen_present();
  script("move 108 440\ndown\nwait 1000\nup\n");
  press_and_handle(bar.get());
  EXPECT_NEAR(g_calls, 40, 1);
  EXPECT_EQ(bar->position, g_calls);
  EXPECT_TRUE(g_presented_each_step);
  // The last step and the raised arrow are on the screen too.
  for (int y = kY1; y <= kY2; ++y)
    for (int x = kX; x <= kX + 17; ++x)
      ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), screen_get_pixel(x, y, DRAW_BACK)) << x << "," << y;
}

TEST_F(ScrollBarTest, TrackClickPagesUntilTheThumbPassesThePointer) {
  struct Case {
    int start, click_y, want;
  } cases[] = {
      {0, 300, 70},    // below the thumb: pages down; the thumb top passes 300 at 70
      {100, 200, 30},  // above it: pages up until the top is at or above 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("click at y " + std::to_string(c.click_y));
    auto bar = scroll_new_vertical(kX, kY1, kY2, 100, DRAW_SCREEN);
    ASSERT_TRUE(bar);
    bar->page_step = 10;
    scroll_move(bar.get(), c.start);
    script("click 108 " + std::to_string(c.click_y) + "\nwait 200\n");
    press_and_handle(bar.get());
    EXPECT_EQ(bar->position, c.want);
  }
}

}  // namespace

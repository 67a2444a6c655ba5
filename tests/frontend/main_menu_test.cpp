// The main menu's hit bands and its drawing on the emulated display.
#include <gtest/gtest.h>

#include <unistd.h>

#include "frontend/main_menu.h"
#include "host/files.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "tests/graphics/display_fixture.h"

namespace {

TEST(MainMenu, HitBands) {
  struct Case {
    int x, y, button;
  };
  const Case cases[] = {
      {140, 80, -1},  {141, 80, 1},   {299, 118, 1}, {300, 118, -1}, {200, 119, 1}, {200, 120, 2},
      {351, 60, 7},   {350, 60, -1},  {351, 59, -1}, {509, 419, 12}, {509, 420, -1}, {320, 200, -1},
      {200, 359, 5}, {200, 360, 6},  {430, 330, 11}, {430, 390, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(menu_button_at(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(MainMenu, TitleBarRows) {
  host::set_game_dir(QUILL_GAME_DIR);
  ASSERT_TRUE(graphics_test::set_mode(0x110, false));
  game_settings.menu_pictures = 1;
  menu_draw();
  // Row 5 is the bar's first line (green 0, black) from 120 through 521; row 20 is
  // the sixteenth (green 15) from 135 through 506: each line covers x1 + 1.
  EXPECT_EQ(graphics_test::back(135, 20), 15 << 5);
  EXPECT_EQ(graphics_test::back(506, 20), 15 << 5);
  EXPECT_NE(graphics_test::back(507, 20), 15 << 5);
  EXPECT_NE(graphics_test::back(134, 20), 15 << 5);
  EXPECT_EQ(graphics_test::back(134, 19), 14 << 5);
  EXPECT_EQ(graphics_test::back(120, 5), 0);
  EXPECT_EQ(graphics_test::back(521, 5), 0);
  screen_free_back_buffer();
}

}  // namespace

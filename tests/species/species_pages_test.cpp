// The species', baits' and ledgers' description pages as the game draws them, over the records
// book they are opened from, with the pictures they show.
#include <gtest/gtest.h>

#include "host/files.h"
#include "host/host.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "tests/graphics/back_buffer_image.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

TEST(SpeciesPages, DrawnOverTheRecordsBook) {
  host::set_game_dir(QUILL_GAME_DIR);
  ASSERT_EQ(env_read_file(), 0);
  ASSERT_TRUE(graphics_test::set_mode(0x110, false));
  ASSERT_EQ(font_load("tm20"), 1);  // as start-up does; the pages select theirs
  const struct {
    const char* page;
    const char* golden;
  } pages[] = {{"gsn/fpike.gsn", "page_pike"}, {"gsn/froach.gsn", "page_roach"}, {"gsn/bmaggot.gsn", "page_maggot"},
               {"gsn/ldbomb5.gsn", "page_watford_pear"}};
  for (const auto& p : pages) {
    gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
    ASSERT_NE(img_draw(120, 90, IMG_SKIP_TRANSPARENT, "graphics/book2.pcx", DRAW_BACK), nullptr);
    ScreenBlock* saved = page_draw(0, 0, p.page, DRAW_BACK);
    ASSERT_NE(saved, nullptr) << p.page;
    EXPECT_TRUE(qt::matches_golden(graphics_test::back_buffer_image(), "species", p.golden)) << p.page;
    screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  }
  img_free_all();
  screen_free_back_buffer();
}

}  // namespace

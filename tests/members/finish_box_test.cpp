// "Finish this fishing session ?" in-process on the timer's virtual clock: its look in
// free practice and in a match with no time or less than none left, the session's
// per-tick steps running behind it, the answers, and the screen given back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/timer.h"
#include "session/finish_box.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"

namespace qt = quill_test;

namespace {

// BIOS clock ticks that cover the seconds: 18.2 a second, rounded up past the edge.
int32_t ticks_for(int seconds) { return int32_t(std::ceil(seconds * 18.2)) + 1; }
constexpr int32_t kTicksPerDay = 1573040;

int g_calls = 0;
int g_keep_clock_seen = -1;
void count_tick(int keep_clock) {
  ++g_calls;
  g_keep_clock_seen = keep_clock;
}

class FinishBox : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(QUILL_GAME_DIR);
    dos::mouse_driver_clear();
    dos::keyboard_reset();
    mouse_reset_for_test();
    dos::timer_chip_reset();
    graphics_test::headless_game_screen();
    ASSERT_STREQ(cursor_current_name(), "mscur1");
    timer_install(kDefaultGameTimer);
    game_settings = GameSettings{};
    g_calls = 0;
    g_keep_clock_seen = -1;
  }
  void TearDown() override {
    timer_remove();
    game_settings = GameSettings{};
    graphics_test::take_down_game_screen();
  }
  // The script starts with the box: its times count from the box's opening.
  void play(const std::string& script) { graphics_test::play_script(folder_ / "script.txt", script); }
  quill_test::ScratchFolder folder_;
};

TEST(FinishMinutes, WholeMinutesLeftOfTheMatch) {
  game_settings = GameSettings{};
  const int32_t noon = ticks_for(12 * 3600);
  const struct {
    int elapsed_s;
    int left;
  } cases[] = {{0, 60}, {59, 60}, {59 * 60, 1}, {60 * 60 - 1, 1}, {60 * 60, 0}, {61 * 60 + 30, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(finish_minutes_left(MATCH_SINGLE, noon, noon + ticks_for(c.elapsed_s) - 1), c.left) << c.elapsed_s;
  // Started a minute and a half before midnight: the clock has wrapped to 0 since.
  const int32_t before_midnight = kTicksPerDay - ticks_for(90);
  EXPECT_EQ(finish_minutes_left(MATCH_SINGLE, before_midnight, ticks_for(60)), 58);
  game_settings.match_duration[MATCH_TOURNAMENT] = 120;
  EXPECT_EQ(finish_minutes_left(MATCH_TOURNAMENT, noon, noon + ticks_for(30 * 60)), 90);
}

TEST_F(FinishBox, LooksAsAsked) {
  const struct {
    const char* golden;
    MatchKind kind;
    int elapsed_s;
  } cases[] = {{"finish_practice", MATCH_PRACTICE, 0}, {"finish_match_0", MATCH_SINGLE, 60 * 60 + 30},
               {"finish_match_minus_1", MATCH_SPECIMEN, 61 * 60 + 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    game_settings.match_kind = c.kind;
    gfx_fill_rect(0, 0, 639, 479, 0x0210, DRAW_SCREEN);
    const std::string shot = (folder_ / (std::string(c.golden) + ".png")).string();
    play("wait 200\nmove 300 330\nwait 100\nshot " + shot + "\nclick 370 280\n");
    EXPECT_EQ(msgbox_finish_session(0, clock_read_ticks() - ticks_for(c.elapsed_s), nullptr), 0);
    EXPECT_TRUE(qt::matches_golden(std::filesystem::path(shot), "members", c.golden));
  }
}

TEST_F(FinishBox, TheSessionRunsEveryTickBehindItAndTheScreenComesBack) {
  for (int y = 0; y < 480; ++y) gfx_fill_rect(0, y, 639, y, uint16_t(y * 67), DRAW_SCREEN);
  auto before = graphics_test::vram_copy();
  struct Case {
    const char* button;
    int answer;
  } cases[] = {{"370 280", 0}, {"270 280", 1}};
  for (const Case& c : cases) {
    g_calls = 0;
    play(std::string("wait 2000\nclick ") + c.button + "\n");
    EXPECT_EQ(msgbox_finish_session(7, clock_read_ticks(), count_tick), c.answer);
    EXPECT_NEAR(g_calls, 529, 2) << "one pass a tick at about 264.5 ticks a second";
    EXPECT_EQ(g_keep_clock_seen, 7);
    mouse_hide();
    EXPECT_EQ(graphics_test::vram_copy(), before);
  }
}

}  // namespace

// The session's key table and its commands: which key gives which command in which
// state, the reel drag's walk, the bale arm and the control panel, the finish question
// and the tackle change.
#include <gtest/gtest.h>

#include "lib/dos/mouse_driver.h"
#include "lib/gfx.h"
#include "lib/member_info.h"
#include "session/session_keys.h"
#include "session/session_seams.h"
#include "tests/session/session_fixture.h"

namespace {

class SessionKeys : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    drag_setting = 0.2f;
    member_info_clear();
  }
  void TearDown() override {
    drag_setting = 0.2f;
    SessionFixture::TearDown();
  }
};

TEST_F(SessionKeys, KeyTableByStyleWaterAndRetrieve) {
  struct Case {
    uint8_t key;
    int style;
    uint8_t in_water;
    int16_t command;
  } cases[] = {
      {27, STYLE_FLOAT, 0, CMD_FINISH},
      {'c', STYLE_FLOAT, 1, CMD_CAST},  // with the reel-in switch off a cast is offered in the water too
      {'C', STYLE_FLY, 0, CMD_CAST},
      {67, STYLE_LEDGER, 0, CMD_CAST},  // F9's second code is C
      {'g', STYLE_FLOAT, 0, CMD_CATAPULT},
      {71, STYLE_FLOAT, 0, CMD_CATAPULT},  // Home
      {'a', STYLE_FLOAT, 0, CMD_AUTO_RETRIEVE},  // lower case reaches the command in every style
      {'A', STYLE_FLOAT, 0, CMD_NONE},
      {'A', STYLE_SPINNING, 0, CMD_AUTO_RETRIEVE},
      {65, STYLE_LEDGER, 0, CMD_NONE},  // F7 is A
      {' ', STYLE_FLY, 1, CMD_FLY_RECAST},
      {' ', STYLE_FLY, 0, CMD_NONE},
      {' ', STYLE_FLOAT, 1, CMD_NONE},
      {'m', STYLE_FLOAT, 0, CMD_PANEL},
      {77, STYLE_FLOAT, 0, CMD_PANEL},  // cursor right
      {'T', STYLE_FLOAT, 1, CMD_CHANGE_TACKLE},
      {'b', STYLE_FLOAT, 0, CMD_BALE_ARM},
      {66, STYLE_FLOAT, 0, CMD_BALE_ARM},  // F8
      {'h', STYLE_FLOAT, 0, CMD_TIPS},
      {72, STYLE_FLOAT, 0, CMD_TIPS},  // cursor up
      {'/', STYLE_FLOAT, 0, CMD_TEST_BITE},
      {'+', STYLE_SPINNING, 0, CMD_NONE},
      {59, STYLE_FLOAT, 0, CMD_NONE},  // F1
      {'x', STYLE_FLOAT, 0, CMD_NONE},
  };
  for (const Case& c : cases) {
    tackle_selection.fishing_style = uint8_t(c.style);
    session_state.tackle_in_water = c.in_water;
    EXPECT_EQ(session_translate_key(c.key), c.command) << "key " << int(c.key) << ", style " << c.style;
  }
}

// The drag is a 32-bit float stepped by 0.05: it stops at the first value not below
// 0.75 going up (0.7500001) and the first not above 0.1 going down (0.05000001).
TEST_F(SessionKeys, DragWalksInStepsOnlyWhileRetrievingAutomatically) {
  tackle_selection.fishing_style = STYLE_SPINNING;
  for (uint8_t key : {'+', '-'}) {
    session_translate_key(key);
    EXPECT_EQ(drag_setting, 0.2f) << "silent while automatic retrieve is off";
  }
  session_state.auto_retrieve = 1;
  auto walk = [](uint8_t key) {
    int steps = 0;
    for (float before = -1; before != drag_setting; ++steps) {
      before = drag_setting;
      EXPECT_EQ(session_translate_key(key), CMD_NONE);
    }
    return steps - 1;
  };
  EXPECT_EQ(walk('='), 11);
  EXPECT_GE(drag_setting, kDragMost);
  EXPECT_EQ(walk('_'), 14);
  EXPECT_LE(drag_setting, kDragLeast);
  EXPECT_GT(drag_setting, 0.05f);
}

TEST_F(SessionKeys, BaleArmFlipsAndRedrawsItsFieldOnlyWithThePanel) {
  session_state.bale_arm_on = 1;
  session_state.status_lines_on = 0;
  EXPECT_EQ(session_do_command(CMD_BALE_ARM), 0);
  EXPECT_EQ(session_state.bale_arm_on, 0);
  EXPECT_EQ(session_state.rod_redraw, 1);
  EXPECT_EQ(differences_from_scene(), 0) << "no field without the panel";

  session_state.status_lines_on = 1;
  session_do_command(CMD_BALE_ARM);
  EXPECT_EQ(session_state.bale_arm_on, 1);
  EXPECT_EQ(pixel_to_555(screen_get_pixel(124, 10, DRAW_BACK)), 0x5294) << "the field's face";
  EXPECT_EQ(pixel_to_555(screen_get_pixel(122, 3, DRAW_BACK)), 0x739C) << "its light edge";
}

TEST_F(SessionKeys, PanelKeyHidesThePanelWithTheScenesTopStrip) {
  gfx_fill_rect(0, 0, 639, 59, 0x1234, DRAW_BACK);
  session_state.status_lines_on = 1;
  session_do_command(CMD_PANEL);
  EXPECT_EQ(session_state.status_lines_on, 0);
  EXPECT_EQ(differences_from_scene(), 0);
  session_do_command(CMD_PANEL);
  EXPECT_EQ(session_state.status_lines_on, 1);
}

TEST_F(SessionKeys, AutomaticRetrieveOnlyWhenSpinning) {
  for (int style : {STYLE_FLOAT, STYLE_LEDGER, STYLE_FLY}) {
    tackle_selection.fishing_style = uint8_t(style);
    session_do_command(CMD_AUTO_RETRIEVE);
    EXPECT_EQ(session_state.auto_retrieve, 0);
  }
  tackle_selection.fishing_style = STYLE_SPINNING;
  session_do_command(CMD_AUTO_RETRIEVE);
  EXPECT_EQ(session_state.auto_retrieve, 1);
  session_do_command(CMD_AUTO_RETRIEVE);
  EXPECT_EQ(session_state.auto_retrieve, 0);
}

TEST_F(SessionKeys, FinishAsksAndGivesTheSessionItsRatiosBack) {
  struct Case {
    const char* button;
    uint8_t answer;
  } cases[] = {{"370 280", 0}, {"270 280", 1}};
  for (const Case& c : cases) {
    press_key('x');
    graphics_test::play_script(folder_.path() / "script.txt", std::string("wait 300\nclick ") + c.button + "\n");
    EXPECT_EQ(session_do_command(CMD_FINISH), c.answer) << c.button;
    EXPECT_EQ(dos::mouse_driver_state().ratio_x, 128);
    EXPECT_EQ(dos::mouse_driver_state().ratio_y, 128);
  }
}

TEST_F(SessionKeys, TackleChangeCreditsTheMinutesOrIsRefusedWhileInTheWater) {
  tackle_selection.fishing_style = STYLE_FLOAT;
  session_state.tackle_in_water = 1;
  member_table[0].switches[REEL_IN_BEFORE_CASTING] = 1;
  EXPECT_EQ(session_change_tackle(), 0);
  EXPECT_EQ(session_state.tackle_in_water, 1);

  member_table[0].switches[REEL_IN_BEFORE_CASTING] = 0;
  game_settings.match_kind = MATCH_PRACTICE;
  style_start_ticks = clock_read_ticks() - (1092 * 3 + 500);  // three minutes and a half ago
  EXPECT_EQ(session_change_tackle(), 1);
  EXPECT_EQ(session_state.tackle_in_water, 0);
  EXPECT_EQ(member_info.kinds[MATCH_PRACTICE].styles[MEMBER_BLOCK_FLOAT].minutes, 3);
  EXPECT_EQ(style_start_ticks % 1092, 0);
  EXPECT_LE(style_start_ticks, clock_read_ticks());
  EXPECT_EQ(dos::mouse_driver_state().ratio_x, 128);
}

}  // namespace

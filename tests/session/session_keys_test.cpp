// The session's key table and its commands: which key gives which command in which
// state, the reel drag's walk, the bale arm and the control panel, the finish question
// and the tackle change.
#include <gtest/gtest.h>

#include "lib/dos/mouse_driver.h"
#include "lib/edition.h"
#include "lib/gfx.h"
#include "lib/member_info.h"
#include "session/landing_fight.h"
#include "session/session_keys.h"
#include "session/session_seams.h"
#include "session/windows_session_hooks.h"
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

// Every key of the session and of a fight in both editions' forms: the DOS program's by
// the character or an extended key's second code, the Windows program's by the
// character or the virtual-key code. Cursor up and down give the Windows commands 12
// and 13 only while the rods, reels and poles offer a step that way (here: up offered,
// down not), and the drag keys of a fight work only with a rod and reel.
TEST_F(SessionKeys, KeyTablesOfBothEditions) {
  static bool pole = false;
  windows_session_hooks.speed_step_offered = [](bool up) { return up; };
  windows_session_hooks.rod_and_reel = [] { return !pole; };
  struct Key {
    const char* name;
    uint8_t dos;          // the character, or an extended key's second code
    KeyStroke windows;
  };
  auto ch = [](const char* name, char c) { return Key{name, uint8_t(c), {uint8_t(c), false}}; };
  auto ext = [](const char* name, uint8_t scan, int vk) { return Key{name, scan, {vk, true}}; };
  const Key up = ext("cursor up", 72, kVkUp), down = ext("cursor down", 80, kVkDown),
            right = ext("cursor right", 77, kVkRight), left = ext("cursor left", 75, kVkLeft),
            f1 = ext("F1", 59, 0x70);
  struct Case {
    Key key;
    int style;
    uint8_t in_water;
    int16_t dos, windows;
  } cases[] = {
      {ch("Esc", 27), STYLE_FLOAT, 0, CMD_FINISH, CMD_FINISH},
      {ch("c", 'c'), STYLE_FLOAT, 1, CMD_CAST, CMD_CAST},
      {ch("C", 'C'), STYLE_FLY, 0, CMD_CAST, CMD_CAST},
      {ch("g", 'g'), STYLE_FLOAT, 0, CMD_CATAPULT, CMD_CATAPULT},
      {ch("G", 'G'), STYLE_FLOAT, 0, CMD_CATAPULT, CMD_CATAPULT},
      {ch("a", 'a'), STYLE_FLOAT, 0, CMD_AUTO_RETRIEVE, CMD_NONE},
      {ch("a", 'a'), STYLE_SPINNING, 0, CMD_AUTO_RETRIEVE, CMD_AUTO_RETRIEVE},
      {ch("A", 'A'), STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {ch("A", 'A'), STYLE_SPINNING, 0, CMD_AUTO_RETRIEVE, CMD_AUTO_RETRIEVE},
      {ch("space", ' '), STYLE_FLY, 1, CMD_FLY_RECAST, CMD_FLY_RECAST},
      {ch("space", ' '), STYLE_FLY, 0, CMD_NONE, CMD_NONE},
      {ch("space", ' '), STYLE_FLOAT, 1, CMD_NONE, CMD_NONE},
      {ch("m", 'm'), STYLE_FLOAT, 0, CMD_PANEL, CMD_PANEL},
      {ch("M", 'M'), STYLE_FLOAT, 0, CMD_PANEL, CMD_PANEL},
      {ch("t", 't'), STYLE_FLOAT, 1, CMD_CHANGE_TACKLE, CMD_CHANGE_TACKLE},
      {ch("T", 'T'), STYLE_FLOAT, 0, CMD_CHANGE_TACKLE, CMD_CHANGE_TACKLE},
      {ch("b", 'b'), STYLE_FLOAT, 0, CMD_BALE_ARM, CMD_BALE_ARM},
      {ch("B", 'B'), STYLE_FLOAT, 0, CMD_BALE_ARM, CMD_BALE_ARM},
      {ch("h", 'h'), STYLE_FLOAT, 0, CMD_TIPS, CMD_TIPS},
      {ch("H", 'H'), STYLE_FLOAT, 0, CMD_TIPS, CMD_TIPS},
      {ch("p", 'p'), STYLE_FLOAT, 0, CMD_NONE, CMD_PAUSE},
      {ch("P", 'P'), STYLE_FLOAT, 0, CMD_NONE, CMD_PAUSE},
      {ch("+", '+'), STYLE_SPINNING, 0, CMD_NONE, CMD_NONE},
      {ch("=", '='), STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {ch("-", '-'), STYLE_SPINNING, 0, CMD_NONE, CMD_NONE},
      {ch("_", '_'), STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {ch("/", '/'), STYLE_FLOAT, 0, CMD_TEST_BITE, CMD_TEST_BITE},
      {ch("x", 'x'), STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {up, STYLE_FLOAT, 1, CMD_TIPS, CMD_SPEED_UP},      // DOS: 72 is the letter H
      {down, STYLE_FLOAT, 1, CMD_NONE, CMD_NONE},        // DOS: 80 is P; Windows: no step down left
      {right, STYLE_FLOAT, 0, CMD_PANEL, CMD_NONE},      // DOS: 77 is M
      {left, STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {f1, STYLE_FLOAT, 0, CMD_NONE, CMD_NONE},
      {ext("F9", 67, 0x78), STYLE_LEDGER, 0, CMD_CAST, CMD_NONE},  // DOS: 67 is C
      {ext("Home", 71, 0x24), STYLE_FLOAT, 0, CMD_CATAPULT, CMD_NONE},  // DOS: G
      {ext("F7", 65, 0x76), STYLE_LEDGER, 0, CMD_NONE, CMD_NONE},  // DOS: A, not spinning
      {ext("F8", 66, 0x77), STYLE_FLOAT, 0, CMD_BALE_ARM, CMD_NONE},  // DOS: B
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key.name) + ", style " + std::to_string(c.style));
    tackle_selection.fishing_style = uint8_t(c.style);
    session_state.tackle_in_water = c.in_water;
    EXPECT_EQ(session_translate_key(c.key.dos), c.dos);
    EXPECT_EQ(session_translate_windows_key(c.key.windows), c.windows);
  }
  windows_session_hooks.speed_step_offered = [](bool up) { return !up; };
  EXPECT_EQ(session_translate_windows_key(up.windows), CMD_NONE) << "no step up left";
  EXPECT_EQ(session_translate_windows_key(down.windows), CMD_SPEED_DOWN);
  windows_session_hooks.speed_step_offered = nullptr;
  EXPECT_EQ(session_translate_windows_key(down.windows), CMD_NONE) << "nothing offered without the rods and reels";

  // A fight's keys: the DOS drag keys are 72 and 80 whichever way they come.
  struct FightCase {
    Key key;
    bool pole, slack;
    FightKeyAction dos, windows;
    int16_t command;  // the Windows command
  } fight[] = {
      {up, false, false, FIGHT_DRAG_UP, FIGHT_KEY_NONE, 0},  // Windows: no reel step up offered
      {ch("H", 'H'), false, false, FIGHT_DRAG_UP, FIGHT_KEY_NONE, 0},
      {down, false, false, FIGHT_DRAG_DOWN, FIGHT_KEY_COMMAND, CMD_SPEED_DOWN},
      {ch("P", 'P'), false, false, FIGHT_DRAG_DOWN, FIGHT_KEY_COMMAND, CMD_PAUSE},
      {ch("p", 'p'), false, false, FIGHT_KEY_NONE, FIGHT_KEY_COMMAND, CMD_PAUSE},
      {right, false, false, FIGHT_KEY_NONE, FIGHT_DRAG_UP, 0},
      {left, false, false, FIGHT_KEY_NONE, FIGHT_DRAG_DOWN, 0},
      {right, true, false, FIGHT_KEY_NONE, FIGHT_KEY_NONE, 0},  // a pole has no drag
      {left, true, false, FIGHT_KEY_NONE, FIGHT_KEY_NONE, 0},
      {ch("Esc", 27), false, false, FIGHT_KEY_NONE, FIGHT_CUT_LINE, 0},
      {ch("Esc", 27), false, true, FIGHT_KEY_NONE, FIGHT_KEY_NONE, 0},  // a slack line is not cut
      {ch("c", 'c'), false, false, FIGHT_KEY_NONE, FIGHT_KEY_NONE, 0},
      {f1, false, false, FIGHT_KEY_NONE, FIGHT_KEY_NONE, 0},
  };
  windows_session_hooks.speed_step_offered = [](bool up) { return !up; };
  tackle_selection.fishing_style = STYLE_FLOAT;
  for (const FightCase& c : fight) {
    SCOPED_TRACE(std::string("fight: ") + c.key.name + (c.pole ? ", pole" : "") + (c.slack ? ", slack" : ""));
    pole = c.pole;
    session_state.slack_ratio = c.slack ? 1.5f : 1.0f;
    lib::set_edition(lib::Edition::Dos);
    EXPECT_EQ(landing_translate_key({c.key.dos, c.key.windows.extended}).action, c.dos);
    lib::set_edition(lib::Edition::Windows);
    const FightKey w = landing_translate_key(c.key.windows);
    lib::set_edition(lib::Edition::Dos);
    EXPECT_EQ(w.action, c.windows);
    EXPECT_EQ(w.command, c.command);
  }
  pole = false;
  windows_session_hooks = WindowsSessionHooks{};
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

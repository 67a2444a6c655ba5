// The main menu's "Game settings" dialog and the credits page, headless from the menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

std::optional<qt::Image> shot(const qt::GameCopy& game, const char* name) { return qt::read_png(game.shot(name)); }

// Pixels that differ outside the box x0..x1, y0..y1 (inclusive).
int differing_outside(const qt::Image& a, const qt::Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if ((x < x0 || x > x1 || y < y0 || y > y1) && a.at(x, y) != b.at(x, y)) ++n;
  return n;
}

// Whether every pixel of the box has one colour (a plain face, no texture).
bool plain(const qt::Image& img, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (img.at(x, y) != img.at(x0, y0)) return false;
  return true;
}

const char* const kOpen = "click 430 207\nwait 500\n";
const char* const kExit = "click 430 390\nwait 500\n";

}  // namespace

TEST(GameSettingsRun, SwitchMenuPicturesCloseReopenAndRightClick) {
  // What a run that changes nothing saves, for the bytes the dialog leaves alone.
  qt::GameCopy plain_run;
  ASSERT_EQ(plain_run.run({.script = qt::login_script() + kExit}).status, 0);
  const auto before = plain_run.read("data/general.set");
  ASSERT_TRUE(before);

  qt::GameCopy game;
  const std::string script = qt::login_script() + kOpen + "shot dialog.png\n" +
                             "click 330 150\nwait 300\nmove 430 207\nwait 100\nshot flipped.png\n"
                             "click 330 230\nwait 500\nmove 320 240\nwait 100\nshot closed.png\n" +
                             kOpen + "click 330 150 right\nwait 500\nmove 320 240\nwait 100\nshot right.png\n" + kExit;
  qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("dialog.png"), "frontend", "game_settings"));
  auto dialog = shot(game, "dialog.png"), flipped = shot(game, "flipped.png");
  auto closed = shot(game, "closed.png"), right = shot(game, "right.png");
  ASSERT_TRUE(dialog && flipped && closed && right);
  // The switch redraws its rows alone.
  EXPECT_EQ(differing_outside(*dialog, *flipped, 240, 140, 420, 200), 0);
  EXPECT_GT(qt::differing_pixels(*dialog, *flipped), 0);
  // The menu comes back drawn afresh, now without its pictures.
  EXPECT_EQ(closed->at(10, 300), 0u);
  EXPECT_TRUE(qt::matches_golden(*closed, "frontend", "menu_no_pictures"));
  // A right-button press closes the dialog and changes nothing.
  EXPECT_EQ(qt::differing_pixels(*closed, *right), 0);

  const auto after = game.read("data/general.set");
  ASSERT_TRUE(after);
  ASSERT_EQ(after->size(), before->size());
  EXPECT_EQ((*after)[0], 0);  // menu pictures off
  EXPECT_EQ((*after)[1], 1);
  EXPECT_EQ((*after)[2], 1);
  EXPECT_EQ((*after)[66], 1);
  for (size_t i = 3; i < after->size(); ++i) {
    if (i == 66) continue;
    EXPECT_EQ((*after)[i], (*before)[i]) << "byte " << i;
  }
}

TEST(GameSettingsRun, TexturedButtonsOffShowsOnTheSwitchesAtOnceAndOnCloseWhenReopened) {
  qt::GameCopy game;
  const std::string script = qt::login_script() + kOpen + "shot on.png\n" +
                             "click 330 170\nwait 300\nmove 430 207\nwait 100\nshot off.png\n"
                             "click 330 190\nwait 300\nmove 430 207\nwait 100\nshot sound.png\n"
                             "click 330 230\nwait 500\n" +
                             kOpen + "move 600 400\nwait 100\nshot reopened.png\nclick 330 230\nwait 500\n" + kExit;
  qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto on = shot(game, "on.png"), off = shot(game, "off.png"), sound = shot(game, "sound.png");
  auto reopened = shot(game, "reopened.png");
  ASSERT_TRUE(on && off && sound && reopened);
  // Inside the switch faces (left of their captions) and the Close button.
  EXPECT_FALSE(plain(*on, 243, 144, 265, 158));
  EXPECT_TRUE(plain(*off, 243, 144, 265, 158));
  EXPECT_TRUE(plain(*off, 243, 184, 265, 198));
  EXPECT_FALSE(plain(*off, 293, 223, 308, 238)) << "Close keeps its texture while the dialog is open";
  EXPECT_TRUE(plain(*reopened, 293, 223, 308, 238));
  // The sound switch's caption turns from green to red.
  EXPECT_NE(qt::differing_pixels(qt::crop(*off, 240, 180, 421, 201), qt::crop(*sound, 240, 180, 421, 201)), 0);
  const auto set = game.read("data/general.set");
  ASSERT_TRUE(set);
  EXPECT_EQ((*set)[2], 0);
  EXPECT_EQ((*set)[66], 0);
}

TEST(CreditsRun, BothProgramsShowTheirPageAndCloseToTheMenu) {
  for (const char* program : {"fishing", "vadedur"}) {
    SCOPED_TRACE(program);
    qt::GameCopy game;
    const std::string exit = std::string(program) == "vadedur" ? "click 430 390\nwait 500\nclick 275 258\nwait 500\n"
                                                               : kExit;
    const std::string script = qt::login_script(program) + "shot menu.png\nclick 430 267\nwait 500\nshot credits.png\n" +
                               "click 588 469\nwait 500\nmove 320 240\nwait 100\nshot back.png\n" + exit;
    qt::RunResult r = game.run({.program = program, .script = script});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_TRUE(qt::matches_golden(game.shot("credits.png"), "frontend", std::string(program) + "_credits"));
    auto menu = shot(game, "menu.png"), back = shot(game, "back.png");
    ASSERT_TRUE(menu && back);
    EXPECT_EQ(qt::differing_pixels(*menu, *back), 0);
  }
}

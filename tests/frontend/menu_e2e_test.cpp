// The game from start-up to its menu and back out, headless, as a player drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

// Start-up, then the login on the members list: the menu is waiting after this.
const std::string kSettle = qt::login_script("fishing");

std::optional<qt::Image> shot(const qt::GameCopy& game, const char* name) { return qt::read_png(game.shot(name)); }

// The pointer is drawn into the screen, so two shots with the pointer in other places
// differ by at most two pointers.
using qt::differing_pixels;
using qt::kTwoPointers;

TEST(MenuRun, FishingMenuHelpAndExit) {
  qt::GameCopy game;
  std::string script = std::string(kSettle) +
                       "shot menu.png\n"
                       "click 430 330\nwait 500\nshot help.png\n"
                       "click 300 212\nwait 500\nmove 620 470\nwait 200\nshot hplay.png\n"  // How to play, the fifth title
                       "click 150 414\nwait 500\nshot hmenu.png\n"
                       "key Escape\nwait 500\nshot index.png\n"
                       "click 485 355\nwait 500\n"
                       // Help once more, opened from another point of its button.
                       "click 355 345\nwait 500\nmove 150 414\nwait 500\nshot index2.png\n"
                       "click 485 355\nwait 500\nshot back.png\n"
                       "click 430 390\nwait 500\n";
  qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("menu.png"), "frontend", "fishing_menu"));
  EXPECT_TRUE(qt::matches_golden(game.shot("help.png"), "frontend", "help_index"));
  EXPECT_TRUE(qt::matches_golden(game.shot("hplay.png"), "frontend", "help_hplay"));
  EXPECT_TRUE(qt::matches_golden(game.shot("hmenu.png"), "frontend", "help_hmenu"));
  // Escape closes the viewer and gives back the index; Close gives back the menu.
  auto index = shot(game, "index.png");
  ASSERT_TRUE(index);
  EXPECT_TRUE(qt::matches_golden(*index, "frontend", "help_index_after_escape"));
  // The index looks the same however it was reached, wherever the pointer stood when it
  // opened: the pointer, once moved, leaves nothing of itself behind.
  auto index2 = shot(game, "index2.png");
  ASSERT_TRUE(index2);
  EXPECT_EQ(differing_pixels(*index, *index2), 0);
  auto menu = shot(game, "menu.png"), back = shot(game, "back.png");
  ASSERT_TRUE(menu && back);
  EXPECT_LE(differing_pixels(*menu, *back), kTwoPointers);
  for (const char* f : {"data/general.set", "data/rod.set", "data/match.set"}) EXPECT_TRUE(game.exists(f)) << f;
}

TEST(MenuRun, VadedurLoadingScreenAndExitQuestion) {
  qt::GameCopy game;
  std::string script = "shot loading.png\n" + qt::login_script("vadedur") +
                       "shot menu.png\n"
                       "click 430 390\nwait 500\nshot exitos.png\n"
                       "click 355 258\nwait 500\nshot no.png\n"
                       "click 430 390\nwait 500\n"
                       "click 275 258\nwait 500\n";
  qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("loading.png"), "frontend", "vadedur_loading"));
  EXPECT_TRUE(qt::matches_golden(game.shot("menu.png"), "frontend", "vadedur_menu"));
  EXPECT_TRUE(qt::matches_golden(game.shot("exitos.png"), "frontend", "vadedur_exitos"));
  auto menu = shot(game, "menu.png"), no = shot(game, "no.png");
  ASSERT_TRUE(menu && no);
  EXPECT_LE(differing_pixels(*menu, *no), kTwoPointers);
}

TEST(MenuRun, ScriptRunningOutAtTheMenuStopsCleanly) {
  // Everything is up (sound included) when the script runs out: the shutdown that
  // follows still waits for the mixer, and must not be stopped a second time.
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing", .script = kSettle, .extra_args = {"--sound-wav", "out.wav"}});
  EXPECT_EQ(r.signal, 0) << r.describe();
  EXPECT_EQ(r.status, 3) << r.describe();
  EXPECT_FALSE(game.exists("data/general.set")) << "a stopped run saves nothing";
}

TEST(MenuRun, OlderVideoInterfaceShowsItsNotice) {
  qt::GameCopy game;
  game.set_ini("Fishing", "VBE2.0", "0");
  std::string script = "wait 2000\nshot vbe1.png\nkey Escape\nwait 1000\n" + kSettle + "shot menu.png\nclick 430 390\nwait 500\n";
  qt::RunResult r = game.run({.program = "fishing", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("vbe1.png"), "frontend", "vbe1_notice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("menu.png"), "frontend", "fishing_menu"));
}

// A run stopped while the help index, or a page opened from it, waits for the player
// frees what they saved of the screen (the sanitizer build's leak check sees to it).
// A script line that does not fit ends the run before it starts, naming the line.
TEST(MenuRun, StoppedInTheHelpIndexOrByABadScript) {
  qt::GameCopy game;
  for (const char* script : {"click 430 330\nwait 500\n", "click 430 330\nwait 500\nclick 300 160\nwait 500\n"}) {
    qt::RunResult r = game.run({.program = "fishing", .script = std::string(kSettle) + script});
    EXPECT_EQ(r.status, 3) << r.describe();
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
  }
  const std::string script = kSettle + "wait 18446744073709552\n";
  const auto line = std::count(script.begin(), script.end(), '\n');
  qt::RunResult r = game.run({.program = "fishing", .script = script});
  EXPECT_EQ(r.status, 2) << r.describe();
  EXPECT_NE(r.err.find("line " + std::to_string(line) + ": wait 18446744073709552 is too long"), std::string::npos)
      << r.err;
}

TEST(MenuRun, MissingPointerFile) {
  {
    qt::GameCopy game;
    game.remove("cursors/mscur1.ovc");
    qt::RunResult r = game.run({.program = "fishing", .script = "wait 2000\nshot nocursor.png\nkey Space\nwait 500\n"});
    // A failed start says what failed and ends with a failure status.
    ASSERT_EQ(r.status, 1) << r.describe();
    EXPECT_TRUE(qt::matches_golden(game.shot("nocursor.png"), "frontend", "nocursor_notice"));
    EXPECT_NE(r.out.find("Cursor file MSCUR1.OVC cannot be found in the cursors directory\n"
                         "This is an abnormal error and you must re-install fishing\n"
                         "Quillmere cannot start: cursors/mscur1.OVC: cannot be read\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("Quillmere cannot start: cursors/mscur1.OVC: cannot be read"), std::string::npos) << r.err;
  }
  {
    qt::GameCopy game;
    game.remove("cursors/mscur1.ovc");
    qt::RunResult r = game.run({.program = "vadedur", .script = "wait 1000\nshot failure.png\n"});
    ASSERT_EQ(r.status, 1) << r.describe();
    EXPECT_NE(r.err.find("Quillmere cannot start: cursors/mscur1.OVC: cannot be read"), std::string::npos) << r.err;
    // The notice's lines fit the screen, what failed among them.
    EXPECT_TRUE(qt::matches_golden(game.shot("failure.png"), "frontend", "vadedur_install_failure"));
  }
}

TEST(MenuRun, NoMenuPicturesMeansBlackBehindThePanel) {
  qt::GameCopy game;
  // Run once to get a settings file, then switch the pictures off in it.
  ASSERT_EQ(game.run({.program = "fishing", .script = kSettle + "click 430 390\nwait 500\n"}).status, 0);
  auto bytes = game.read("data/general.set");
  ASSERT_TRUE(bytes);
  (*bytes)[0] = 0;  // menu_pictures, the first byte of the block
  game.write("data/general.set", std::string(bytes->begin(), bytes->end()));
  qt::RunResult r = game.run({.program = "fishing", .script = kSettle + "shot menu.png\nclick 430 390\nwait 500\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto menu = shot(game, "menu.png");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->at(5, 240), 0u);
  EXPECT_EQ(menu->at(600, 470), 0u);
  EXPECT_TRUE(qt::matches_golden(*menu, "frontend", "menu_no_pictures"));
}

}  // namespace

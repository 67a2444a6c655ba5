// The tackle screen end to end, headless: every way in and back out (the menu of both
// programs, the pre-session screen, the session's T), a player's whole set-up from a
// first run with a golden of each step and the bytes it saves, and the screen inside a
// session: the groundbait mix and the match panel closed to it, a tournament's refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/frontend/tackle_runs.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

const std::string kTackleSetUp = "click 220 146\nwait 800\n";
const std::string kTackleFinish = "click 603 25\nwait 600\n";
// The pointer off every region: no tooltip in the shot.
const std::string kAside = "move 320 440\nwait 100\n";

qt::Image png(const qt::GameCopy& game, const std::string& name) {
  auto img = qt::read_png(game.shot(name));
  EXPECT_TRUE(img) << name;
  return img ? *img : qt::Image{};
}

std::string times(int n, const std::string& step) {
  std::string s;
  for (int i = 0; i < n; ++i) s += step;
  return s;
}

TEST(TackleRun, EveryWayInShowsTheScreenAndFinishGoesBack) {
  for (const char* program : {"fishing", "vadedur"}) {
    SCOPED_TRACE(program);
    qt::GameCopy game;
    const std::string exit = std::string(program) == "fishing" ? fr::kExit : "";
    const qt::RunResult r =
        game.run({.program = program,
                  .script = qt::login_script(program) + "shot menu.png\n" + kTackleSetUp + kAside +
                            "shot tackle.png\n" + kTackleFinish + "move 320 240\nwait 100\nshot back.png\n" + exit});
    if (exit.empty()) EXPECT_EQ(r.status, 3) << r.describe();  // left on the menu when the script ends
    else ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_TRUE(qt::matches_golden(game.shot("tackle.png"), "frontend", std::string("tackle_") + program));
    EXPECT_LE(qt::differing_pixels(png(game, "menu.png"), png(game, "back.png")), qt::kTwoPointers)
        << "Finish gives the menu back as it was";
  }
  // The pre-session screen's Tackle: the same screen, and Finish gives the screen back.
  qt::GameCopy game;
  const qt::RunResult r = game.run({.script = qt::login_script() + kTackleSetUp + kAside + "shot from_menu.png\n" +
                                              kTackleFinish + fr::kGoFishing + "shot pre.png\n" + fr::kTackle + kAside +
                                              "shot from_pre.png\n" + kTackleFinish + "move 320 240\nwait 100\n" +
                                              "shot pre_back.png\n" + fr::kCancel + fr::kExit});
  ASSERT_EQ(r.status, 0) << r.describe();
  // The pre-session screen drew the day's conditions afresh: the weather along the
  // bottom may differ.
  EXPECT_LE(qt::differing_pixels(qt::crop(png(game, "from_menu.png"), 0, 0, 640, 372),
                                 qt::crop(png(game, "from_pre.png"), 0, 0, 640, 372)),
            qt::kTwoPointers);
  EXPECT_LE(qt::differing_pixels(png(game, "pre.png"), png(game, "pre_back.png")), qt::kTwoPointers);
}

TEST(TackleRun, APlayersSetUpFromAFirstRunStepByStep) {
  qt::GameCopy game;
  ASSERT_FALSE(game.exists("data/rod.set"));
  std::string script = qt::login_script() + kTackleSetUp + kAside + "shot screen.png\n";
  for (const tackle_runs::SetUpStep& s : tackle_runs::kSetUp)
    script += tackle_runs::clicks(s, 150) + kAside + "shot " + s.name + ".png\n";
  // Tooltips: an arrow's and Finish's, shown after the pointer rests.
  script += "move 138 270\nwait 600\nshot tip_arrow.png\nmove 603 25\nwait 600\nshot tip_finish.png\n";
  // A right click shows the region's page; its OK closes it.
  script += kAside + "shot before_page.png\nclick 293 200 right\nwait 500\nshot page.png\nclick 320 297\nwait 300\n" +
            kAside + "shot after_page.png\n";
  // The forecast and the match panel, there and back.
  script += "click 165 440\nwait 800\nshot forecast.png\nclick 315 315\nwait 800\n" + kAside + "shot after_forecast.png\n";
  script += "click 415 468\nwait 800\nshot panel.png\nclick 577 72\nwait 800\n" + kAside + "shot after_panel.png\n";
  script += kTackleFinish + fr::kExit;
  const qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();

  EXPECT_TRUE(qt::matches_golden(game.shot("screen.png"), "frontend", "tackle_first_run"));
  for (const tackle_runs::SetUpStep& s : tackle_runs::kSetUp)
    EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, std::string(s.name) + ".png"), s.x0, s.y0, s.x1, s.y1),
                                   "frontend", std::string("tackle_") + s.name));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "tip_arrow.png"), 100, 240, 300, 275), "frontend", "tackle_tip_arrow"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "tip_finish.png"), 400, 0, 640, 30), "frontend", "tackle_tip_finish"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "page.png"), 100, 150, 542, 325), "frontend", "tackle_page_depth"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "panel.png"), 50, 60, 591, 356), "frontend", "tackle_panel"));
  EXPECT_GT(qt::differing_pixels(png(game, "before_page.png"), png(game, "forecast.png")), 100000);
  for (const char* back : {"after_page.png", "after_forecast.png", "after_panel.png"})
    EXPECT_EQ(qt::differing_pixels(png(game, "before_page.png"), png(game, back)), 0) << back;

  // Float 2 at 168 inches with a quiver tip chosen, line 10 lb, hook 10, pinkies on the
  // hook, seven helpings of maggots in the mix.
  const auto rod = game.read("data/rod.set");
  ASSERT_TRUE(rod);
  ASSERT_GE(rod->size(), 28u);
  EXPECT_EQ(std::vector<uint8_t>(rod->begin(), rod->begin() + 28), tackle_runs::kSetUpRodBytes);
}

TEST(TackleRun, TheSessionsTackleChange) {
  qt::GameCopy game;
  const qt::RunResult r = probe::run_probe(
      game, "wait 1000\nshot scene.png\nkey T\nwait 600\n" + kAside + "shot screen.png\n" + kTackleFinish + "shot back.png\n" +
                probe::kFinish,
      {"--venue", "0", "--peg", "1", "--kind", "0", "--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("screen.png"), "frontend", "tackle_in_session"));
  EXPECT_TRUE(qt::matches_golden(game.shot("back.png"), "frontend", "tackle_session_back"));
}

TEST(TackleRun, InAMatchTheMixAndThePanelStayClosed) {
  qt::GameCopy game;
  game.write("data/rod.set", std::string(36, '\0').replace(5, 1, 1, '\x01').replace(6, 1, 1, '\x04')
                                 .replace(7, 1, 1, '\x16').replace(8, 1, 1, '\x48')
                                 .replace(11, 16, std::string(16, '\xFF')));
  const qt::RunResult r = probe::run_probe(
      game, "wait 1000\nkey T\nwait 600\n" + kAside + "shot screen.png\nclick 543 406\nwait 200\nclick 376 292\nwait 200\n"
            "click 374 408\nwait 200\n" + kAside + "shot clicked.png\nclick 540 468\nwait 600\nshot nopdata.png\n"
            "click 320 277\nwait 300\n" + kAside + "shot closed.png\n" + kTackleFinish + probe::kFinish,
      {"--venue", "0", "--peg", "1", "--kind", "1", "--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  // The target and the mix are inert inside a session: the maggot click set the hook.
  EXPECT_LE(qt::differing_pixels(qt::crop(png(game, "screen.png"), 356, 380, 590, 430),
                                 qt::crop(png(game, "clicked.png"), 356, 380, 590, 430)), 0);
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "nopdata.png"), 100, 150, 542, 305), "frontend", "tackle_nopdata"));
  EXPECT_EQ(qt::differing_pixels(png(game, "clicked.png"), png(game, "closed.png")), 0);
  const auto rod = game.read("data/rod.set");
  ASSERT_TRUE(rod);
  for (size_t i = 11; i < 27; ++i) EXPECT_EQ((*rod)[i], 0xFF) << "mix byte " << i;
}

TEST(TackleRun, ATournamentRefusesAStyleItsRulesForbidOnFinish) {
  qt::GameCopy game;
  // The Carp Cup allows float and ledger. Dry fly: bait 17, two pages (of five) down.
  const qt::RunResult r = probe::run_probe(
      game, "wait 1000\nkey T\nwait 600\n" + times(2, "click 608 320\nwait 200\n") + "click 476 332\nwait 200\n" +
                kTackleFinish +
                "shot refused.png\nclick 320 280\nwait 400\nclick 357 144\nwait 200\n" + kTackleFinish +
                "wait 500\nshot fishing.png\n" + probe::kFinish,
      {"--venue", "0", "--peg", "3", "--kind", "3", "--tourn", "2", "--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(qt::crop(png(game, "refused.png"), 170, 160, 472, 302), "frontend", "tackle_refused"));
  // Back fishing, with the float.
  EXPECT_NE(r.out.find("command 7:"), std::string::npos) << r.out;
  const auto rod = game.read("data/rod.set");
  ASSERT_TRUE(rod);
  EXPECT_EQ((*rod)[27], 0) << "float fishing";
  EXPECT_EQ((*rod)[10], 0) << "the fly is no float's hook bait";
}

}  // namespace

// The member information window as a player reaches it, headless on the fixture
// association: every tab and table of one member, then the tables seen by two other
// members, which differ only in the rows of those two; files read, never changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/members/association_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

const std::string kWelcomeContinue = "click 320 280\nwait 300\n";
const std::string kInformation = "click 180 65\nwait 500\n", kInfoClose = "click 610 12\nwait 500\n";
const std::string kListContinue = "click 460 415\nwait 500\n", kFishermen = "click 220 325\nwait 500\n";
const std::string kMenuExit = "click 430 390\nwait 500\n";
std::string slot(int r) { return "click 220 " + std::to_string(120 + 20 * r) + "\nwait 200\n"; }
std::string tab(int i) { return "click " + std::to_string(91 * i + 44) + " 432\nwait 500\n"; }
std::string table(int t) { return "click 475 " + std::to_string(130 + 25 * (t - 1)) + "\nwait 500\n"; }

// Tables 1, 9 and 2 shot as NAME_<t>.png.
std::string three_tables(const std::string& name) {
  std::string s;
  for (int t : {1, 9, 2}) s += table(t) + "shot " + name + "_" + std::to_string(t) + ".png\n";
  return s;
}

void expect_members_folder_is_the_fixture(const qt::GameCopy& game) {
  const auto want = association::files();
  std::set<std::string> seen;
  for (const auto& e : std::filesystem::directory_iterator(game.path("members"))) {
    const std::string rel = "members/" + e.path().filename().string();
    seen.insert(rel);
    ASSERT_TRUE(want.count(rel)) << rel << " was added";
    EXPECT_EQ(game.read_text(rel), want.at(rel)) << rel;
  }
  EXPECT_EQ(seen.size(), want.size());
}

// The rows (11 pixels from y 111) in which two shots of one table differ.
std::set<int> differing_rows(const qt::Image& a, const qt::Image& b) {
  std::set<int> rows;
  for (int y = 111; y <= 373; ++y)
    for (int x = 91; x <= 389; ++x)
      if (a.at(x, y) != b.at(x, y)) rows.insert((y - 111) / 11);
  return rows;
}

TEST(MemberInfoRun, TabsTablesAndTwoMembersViews) {
  qt::GameCopy game;
  association::write(game);
  std::string script = "wait 2000\n" + kWelcomeContinue + slot(1) + kInformation + "shot tab0.png\n";
  for (int i = 1; i < 7; ++i) script += tab(i) + "shot tab" + std::to_string(i) + ".png\n";
  for (int t : {1, 3, 4, 5, 6, 7, 8, 9}) script += table(t) + "shot table" + std::to_string(t) + ".png\n";
  script += kInfoClose + kListContinue + kFishermen + slot(3) + kInformation + three_tables("cy") + kInfoClose +
            slot(7) + kInformation + three_tables("eve") + kInfoClose + kListContinue + kMenuExit;
  const qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  for (int i = 0; i < 7; ++i) {
    const std::string n = "tab" + std::to_string(i);
    EXPECT_TRUE(qt::matches_golden(game.shot(n + ".png"), "members", "info_" + n));
  }
  for (int t : {1, 3, 4, 5, 6, 7, 8, 9}) {
    const std::string n = "table" + std::to_string(t);
    EXPECT_TRUE(qt::matches_golden(game.shot(n + ".png"), "members", "info_" + n));
  }
  // Cy's rank and Eve's in each table: 1 Cy, Ann, Eve, Guest, Dee; 9 Cy, Eve, Ann, Dee,
  // Guest; 2 Eve, Ann, Cy, Guest, Dee.
  const std::map<int, std::set<int>> ranks = {{1, {0, 2}}, {9, {0, 1}}, {2, {0, 2}}};
  for (const auto& [t, rows] : ranks) {
    const auto cy = qt::read_png(game.shot("cy_" + std::to_string(t) + ".png"));
    const auto eve = qt::read_png(game.shot("eve_" + std::to_string(t) + ".png"));
    ASSERT_TRUE(cy && eve);
    EXPECT_EQ(differing_rows(*cy, *eve), rows) << "table " << t;
  }
  expect_members_folder_is_the_fixture(game);
  const auto settings = game.read("data/general.set");
  ASSERT_TRUE(settings && settings->size() == 85);
  EXPECT_EQ((*settings)[63], 6) << "the tab last shown";
}

// A damaged tab number in the settings opens the first tab and is kept as it was.
TEST(MemberInfoRun, ADamagedTabNumberShowsPracticeAndIsKept) {
  qt::GameCopy game;
  association::write(game);
  // One run to have the settings file, then its tab byte damaged.
  ASSERT_EQ(game.run({.script = qt::login_script() + kMenuExit}).status, 0);
  auto settings = *game.read("data/general.set");
  settings[63] = 200;
  game.write("data/general.set", std::string(settings.begin(), settings.end()));
  const qt::RunResult r = game.run({.script = "wait 2000\n" + kWelcomeContinue + slot(1) + kInformation +
                                              "shot tab.png\n" + kInfoClose + kListContinue + kMenuExit});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("tab.png"), "members", "info_tab0"));
  EXPECT_EQ((*game.read("data/general.set"))[63], 200);
}

// The Windows program's window: the DOS goldens at 5 bits a channel (its surfaces hold
// 5:6:5 or 5:5:5 pixels), the pointer's corner left out, and the bottom-left corner
// pixel of each bevel, which the Windows program's lines leave to the light edge.
TEST(MemberInfoRun, VadedurShowsTheSameWindow) {
  qt::GameCopy game;
  association::write(game);
  const qt::RunResult r =
      game.run({.program = "vadedur", .script = "wait 2000\n" + slot(1) + kInformation + "shot tab0.png\n" + tab(6) +
                                                "shot tab6.png\n" + kInfoClose + kListContinue +
                                                "click 430 390\nwait 500\nclick 275 258\nwait 500\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  for (const char* name : {"tab0", "tab6"}) {
    const auto got = qt::read_png(game.shot(std::string(name) + ".png"));
    const auto want = qt::read_png(qt::source_dir() / "tests/members/golden" / ("info_" + std::string(name) + ".png"));
    ASSERT_TRUE(got && want);
    ASSERT_EQ(got->width, want->width);
    int differ = 0;
    for (int y = 0; y < got->height; ++y)
      for (int x = 0; x < got->width; ++x) {
        const bool pointer = (x >= 170 && x < 200 && y >= 55 && y < 90) || (x >= 580 && x < 610 && y >= 420);
        const bool corner = (x == 580 && (y == 22 || y == 50)) || (x == 581 && (y == 21 || y == 49)) ||
                            (x == 400 && y >= 139 && (y - 139) % 25 == 0);
        if (pointer || corner) continue;
        const uint32_t a = got->at(x, y), b = want->at(x, y);
        if ((a & 0xF8F8F8) != (b & 0xF8F8F8) && ++differ <= 5) ADD_FAILURE() << name << " differs at " << x << "," << y;
      }
    EXPECT_EQ(differ, 0) << name;
  }
}

}  // namespace

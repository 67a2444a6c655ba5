// A match as a player plays it, headless: set up on the match settings screen, its draw
// looked at, fished to its end, its results, an angler's catch card and a catch's notice
// looked through, and shown again from "Last results" in this run and the next; the
// results file as the match leaves it; the settings' kinds and specimen arrows; and the
// Windows program's draw sheet.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/settings_files.h"
#include "lib/game_settings.h"
#include "tests/frontend/match_runs.h"
#include "tests/frontend/results_file_check.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace mr = match_runs;

namespace {

const std::string kMatchScript =
    qt::login_script() + mr::kMatchSettings + "shot settings.png\n" + mr::kSingle + "shot single.png\n" +
    mr::times(mr::kShorter, 5) + mr::kCloseBox + fr::kGoFishing + fr::kViewDraw + "shot draw.png\n" + mr::kSheetClose +
    mr::kToTheEnd + "shot results.png\n" + mr::kFirstFisherman + "shot card.png\n" + mr::kFirstCatch +
    "shot notice.png\n" + mr::kNoticeClick + mr::kCardClose + mr::kSheetClose + mr::kLastResults + "shot last.png\n" +
    mr::kSheetClose + mr::kExit;

void expect_same_outside_pointer(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto x = qt::read_png(a), y = qt::read_png(b);
  ASSERT_TRUE(x && y);
  EXPECT_LE(qt::differing_pixels(*x, *y), qt::kTwoPointers);
}

TEST(MatchRun, AMatchFromTheMenuToLastResults) {
  qt::GameCopy game;
  const qt::RunResult r = game.run({.script = kMatchScript});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("settings.png"), "frontend", "match_settings_practice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("single.png"), "frontend", "match_settings_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("draw.png"), "frontend", "match_draw_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("results.png"), "frontend", "match_results_single"));
  EXPECT_TRUE(qt::matches_golden(game.shot("card.png"), "frontend", "match_results_card"));
  EXPECT_TRUE(qt::matches_golden(game.shot("notice.png"), "frontend", "match_results_notice"));
  EXPECT_TRUE(qt::matches_golden(game.shot("last.png"), "frontend", "last_results_single"));
  mr::expect_results_file(game, mr::kHeadlessDay, true);

  // Kept: the next run shows the same sheet, its heading as the match's own.
  qt::GameCopy next(game.dir());
  const qt::RunResult n = next.run(
      {.script = qt::login_script() + mr::kLastResults + "shot last.png\n" + mr::kSheetClose + mr::kExit});
  ASSERT_EQ(n.status, 0) << n.describe();
  expect_same_outside_pointer(next.shot("last.png"), game.shot("last.png"));
  const auto band = qt::read_png(next.shot("last.png")), match = qt::read_png(game.shot("results.png"));
  ASSERT_TRUE(band && match);
  EXPECT_EQ(qt::crop(*band, 0, 0, 640, 91), qt::crop(*match, 0, 0, 640, 91));

  // Without the file "Last results" shows nothing: the menu stays.
  qt::GameCopy without(game.dir());
  without.remove("data/results.his");
  const qt::RunResult w = without.run({.script = qt::login_script() + "shot menu.png\n" + mr::kLastResults +
                                                 "shot after.png\n" + mr::kExit});
  ASSERT_EQ(w.status, 0) << w.describe();
  expect_same_outside_pointer(without.shot("menu.png"), without.shot("after.png"));
  EXPECT_FALSE(without.exists("data/results.his"));

  // A results file that cannot be written (a folder stands where its temporary file
  // goes): the next match's table still shows, the failure is said (on standard error
  // and in the save-failure box, answered by Enter), the old file stays.
  qt::GameCopy blocked(game.dir());
  blocked.write("data/results.his.tmp~/blocked", "");
  const auto kept = blocked.read("data/results.his");
  const qt::RunResult b = blocked.run({.script = qt::login_script() + fr::kGoFishing + mr::kToTheEnd +
                                                 "key Enter\nwait 500\nshot results.png\n" + mr::kSheetClose +
                                                 mr::kExit});
  ASSERT_EQ(b.status, 0) << b.describe();
  EXPECT_EQ(blocked.read("data/results.his"), kept);
  EXPECT_NE(b.err.find("data/results.his"), std::string::npos) << b.err;
  const auto table = qt::read_png(blocked.shot("results.png"));
  ASSERT_TRUE(table);
  EXPECT_EQ(qt::crop(*table, 0, 100, 640, 140), qt::crop(*match, 0, 100, 640, 140)) << "the table's titles";
}

// The kinds' buttons and the specimen's arrows: 14 presses of "<" reach the first
// species whatever was drawn, 14 of ">" the last; every kind drawn once; the
// tournament's own month, hour and length.
TEST(MatchRun, TheSettingsKindsAndTheSpecimensArrows) {
  qt::GameCopy game;
  const std::string back = mr::times("click 220 340\nwait 300\n", 14), on = mr::times("click 420 340\nwait 300\n", 14);
  const qt::RunResult r = game.run(
      {.script = qt::login_script() + mr::kMatchSettings + mr::kSpecimen + "shot specimen.png\n" + back +
                 "shot first.png\n" + on + "shot last.png\n" + mr::kTournament + "shot tournament.png\n" +
                 mr::kSingle + mr::kCloseBox + mr::kExit});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("specimen.png"), "frontend", "match_settings_specimen"));
  EXPECT_TRUE(qt::matches_golden(game.shot("tournament.png"), "frontend", "match_settings_tournament"));
  // The species' field after the arrows: Barbel, then Tench.
  const auto first = qt::read_png(game.shot("first.png")), last = qt::read_png(game.shot("last.png"));
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*first, 240, 330, 402, 352), "frontend", "specimen_field_barbel"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(*last, 240, 330, 402, 352), "frontend", "specimen_field_tench"));

  const auto g = game.read("data/general.set");
  ASSERT_TRUE(g);
  ASSERT_EQ(g->size(), 85u);
  EXPECT_EQ(std::vector<uint8_t>(g->begin() + 59, g->begin() + 63), (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(mr::i16_at(*g, 57), 13) << "the last species";
  const int venue = mr::i16_at(*g, 4 + 2 * 3), tournament = mr::i16_at(*g, 55);
  const char* const kTournamentFiles[] = {"venues/HERON/tourn.ini", "venues/TOLLGATE/tourn.ini", "venues/WENDLE/tourn.ini"};
  ASSERT_TRUE(venue >= 0 && venue <= 2) << venue;
  const std::vector<std::string> lines = qt::lines_of(game.read_text(kTournamentFiles[venue]));
  EXPECT_TRUE(tournament >= 1 && tournament <= 2) << tournament;
  // The tournament's keys, as its section lists them.
  auto key = [&](const std::string& name) {
    bool in = false;
    for (const std::string& l : lines) {
      if (!l.empty() && l[0] == '[') in = l == "[tourn(" + std::to_string(tournament) + ")]";
      else if (in && l.rfind(name + "=", 0) == 0) return std::stoi(l.substr(name.size() + 1));
    }
    return 0;
  };
  const struct {
    const char* key;
    size_t at;
  } copied[] = {{"Month", 20 + 2 * 3}, {"Time", 36 + 2 * 3}, {"Dur", 28 + 2 * 3}};
  for (const auto& c : copied) {
    if (key(c.key) != 0) {
      EXPECT_EQ(mr::i16_at(*g, c.at), key(c.key)) << c.key;
    }
  }
}

// The Windows program's draw sheet of a single match: eight pegs, so ">" turns no page;
// Multi-player shows its press and nothing else.
TEST(MatchRun, TheWindowsDrawSheet) {
  qt::GameCopy game;
  GameSettings single;
  single.match_kind = MATCH_SINGLE;
  const auto bytes = settings_general_bytes(single);
  game.write("data/general.set", std::string(bytes.begin(), bytes.end()));
  const qt::RunResult r = game.run(
      {.program = "vadedur",
       .script = qt::login_script("vadedur") + fr::kGoFishing + fr::kViewDraw + "shot draw.png\n" + mr::kSheetNext +
                 "shot next.png\n" + mr::kMultiPlayer + "shot multi.png\n" + mr::kSheetClose + fr::kCancel +
                 mr::kExit + "click 275 258\nwait 500\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("draw.png"), "frontend", "match_draw_vadedur"));
  expect_same_outside_pointer(game.shot("next.png"), game.shot("draw.png"));
  expect_same_outside_pointer(game.shot("multi.png"), game.shot("draw.png"));
}

}  // namespace

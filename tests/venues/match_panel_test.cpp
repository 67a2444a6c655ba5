// The match preparation panel run headless through the match_panel program: its three
// forms, the arrows at the ends of their ranges, the settings it refuses, the codes of
// its buttons and the screens they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/settings_files.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;

namespace {

struct Line {
  int code = 0, venue = 0, peg = 0, month = 0, hour = 0, duration = 0, water = 0;
  std::string cached;
};

std::vector<Line> lines_of(const std::string& out) {
  std::vector<Line> v;
  std::istringstream in(out);
  std::string text;
  while (std::getline(in, text)) {
    Line l;
    char cached[512] = {};
    if (std::sscanf(text.c_str(), "code %d venue %d peg %d month %d hour %d duration %d water %d cached %511s", &l.code,
                    &l.venue, &l.peg, &l.month, &l.hour, &l.duration, &l.water, cached) >= 7) {
      l.cached = cached;
      v.push_back(l);
    }
  }
  return v;
}

// data/general.set in the copy: the initial settings changed by edit.
void write_settings(qt::GameCopy& game, const std::function<void(GameSettings&)>& edit) {
  GameSettings g;
  edit(g);
  auto bytes = settings_general_bytes(g);
  game.write("data/general.set", std::string(bytes.begin(), bytes.end()));
}

qt::RunResult run_panel(const qt::GameCopy& game, int form, int kind, const std::string& script) {
  return game.run({.program = "match_panel", .script = script + "key Escape\n",
                   .extra_args = {std::to_string(form), std::to_string(kind)}});
}

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\n"; }

TEST(MatchPanel, FormsAndKindsMatchGoldens) {
  const struct {
    int form, kind;
    const char* golden;
  } cases[] = {
      {0, 0, "pre_session_practice"},  {0, 2, "pre_session_specimen"},   {0, 3, "pre_session_tournament"},
      {1, 0, "settings_practice"},     {1, 1, "settings_single"},        {1, 2, "settings_specimen"},
      {1, 3, "settings_tournament"},   {2, 3, "tackle_tournament"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    qt::GameCopy game;
    write_settings(game, [](GameSettings& g) {
      g.tournament_number = 2;
      g.match_venue[MATCH_SPECIMEN] = 2;
      g.match_peg[MATCH_SPECIMEN] = 3;
      g.specimen_species = 4;
    });
    qt::RunResult r = run_panel(game, c.form, c.kind, "wait 500\nmove 620 470\nwait 200\nshot panel.png\n");
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_TRUE(qt::matches_golden(game.shot("panel.png"), "venues", c.golden));
  }
}

TEST(MatchPanel, PracticeArrowsStopAtTheEndsAndWrap) {
  qt::GameCopy game;
  write_settings(game, [](GameSettings& g) {
    g.match_peg[MATCH_PRACTICE] = 7;
    g.match_month[MATCH_PRACTICE] = 12;
    g.match_start_hour[MATCH_PRACTICE] = 0;
  });
  std::string script = "wait 500\n" + click(530, 140) + click(530, 140) + click(220, 310) + click(420, 310) +
                       click(530, 100) + click(530, 100) + click(530, 100) + click(577, 72);
  qt::RunResult r = run_panel(game, 1, MATCH_PRACTICE, script);
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<Line> l = lines_of(r.out);
  ASSERT_EQ(l.size(), 8u) << r.out;
  EXPECT_EQ(l[0].code, 2);  // peg 7 >> 8
  EXPECT_EQ(l[0].peg, 8);
  EXPECT_EQ(l[1].code, 0);  // the last peg stays
  EXPECT_EQ(l[1].peg, 8);
  // The previous peg's picture has left the cache once the next one is drawn.
  EXPECT_EQ(l[1].cached.find("heron07.pcx"), std::string::npos) << l[1].cached;
  EXPECT_NE(l[1].cached.find("heron08.pcx"), std::string::npos) << l[1].cached;
  EXPECT_EQ(l[2].code, 1);  // month 12 >> 1, redrawn in place
  EXPECT_EQ(l[2].month, 1);
  EXPECT_EQ(l[3].code, 1);  // hour 0 << 23
  EXPECT_EQ(l[3].hour, 23);
  // Venue >> to the end; free practice starts each venue at its first peg.
  EXPECT_EQ(l[4].code, 2);
  EXPECT_EQ(l[4].venue, 1);
  EXPECT_EQ(l[4].peg, 1);
  EXPECT_EQ(l[5].code, 2);
  EXPECT_EQ(l[5].venue, 2);
  EXPECT_EQ(l[6].code, 0);
  EXPECT_EQ(l[6].venue, 2);
  EXPECT_EQ(l[7].code, -1);  // the close box
}

TEST(MatchPanel, SingleMatchDurationLimitsAndNoPegArrows) {
  qt::GameCopy game;
  write_settings(game, [](GameSettings& g) {
    g.match_peg[MATCH_SINGLE] = 3;
    g.match_duration[MATCH_SINGLE] = 180;
  });
  std::string script = "wait 500\n" + click(375, 310) + click(265, 310) + click(530, 140) + click(375, 310);
  qt::RunResult r = run_panel(game, 1, MATCH_SINGLE, script);
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<Line> l = lines_of(r.out);
  ASSERT_EQ(l.size(), 4u) << "one line a click:\n" << r.out;
  EXPECT_EQ(l[0].code, 1);  // 180 >> stays 180
  EXPECT_EQ(l[0].duration, 180);
  EXPECT_EQ(l[1].duration, 170);
  // The peg arrow's place is no button in a single match: code 0, and the peg stays.
  EXPECT_EQ(l[2].code, 0);
  EXPECT_EQ(l[2].peg, 3);
  EXPECT_EQ(l[3].code, 1);
  EXPECT_EQ(l[3].duration, 180);
}

TEST(MatchPanel, OutOfRangeSettingsTakeTheKindsInitialValues) {
  qt::GameCopy game;
  write_settings(game, [](GameSettings& g) {
    g.match_venue[MATCH_PRACTICE] = 7;
    g.match_peg[MATCH_PRACTICE] = 50;
    g.match_month[MATCH_PRACTICE] = 99;
    g.match_start_hour[MATCH_PRACTICE] = -4;
  });
  qt::RunResult r = run_panel(game, 1, MATCH_PRACTICE, "wait 500\n" + click(220, 310));
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<Line> l = lines_of(r.out);
  ASSERT_EQ(l.size(), 1u) << r.out;
  EXPECT_EQ(l[0].venue, 0);
  EXPECT_EQ(l[0].peg, 1);
  EXPECT_EQ(l[0].month, 10);  // the initial September, one on
  EXPECT_EQ(l[0].hour, 12);
}

// "Peg records" and "Venue records" open the record book on the peg's and the venue's
// files, and the panel is drawn again after it.
TEST(MatchPanel, RecordButtonsOpenThePegsAndTheVenuesBooks) {
  qt::GameCopy game;
  game.write("records/heron01.rec", qt::record_file_of({.drams = 700}));
  game.write("records/heron.rec", qt::record_file_of({.drams = 1234}));
  const std::string close = click(310, 460);
  const std::string script = "wait 500\n" + click(165, 233) + "shot peg.png\n" + close + click(475, 233) +
                             "shot venue.png\n" + close;
  qt::RunResult r = run_panel(game, 0, MATCH_PRACTICE, script);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("peg.png"), "venues", "record_book_peg_heron_1"));
  EXPECT_TRUE(qt::matches_golden(game.shot("venue.png"), "venues", "record_book_venue_heron"));
  std::vector<Line> l = lines_of(r.out);
  ASSERT_EQ(l.size(), 2u) << r.out;  // the book takes its own clicks
  EXPECT_EQ(l[0].code, 2);
  EXPECT_EQ(l[1].code, 2);
}

TEST(MatchPanel, PreSessionButtonsAndTheScreensTheyOpen) {
  qt::GameCopy game;
  std::string script = "wait 500\n" +
                       // Peg depth: the depth view of the peg, as worldprobe shows it.
                       click(165, 208) + "move 320 300\nwait 200\nshot depth.png\n" + click(320, 300) +
                       // Peg info: the peg's page; Escape closes it.
                       click(165, 183) + "wait 200\nshot info.png\nkey Escape\nwait 300\n" +
                       // The peg's picture full screen; a click goes back.
                       click(320, 220) + "wait 200\nshot picture.png\n" + click(320, 220) +
                       // Cancel, Tackle, Weather, View draw (none in free practice), Go fishing.
                       click(97, 395) + click(207, 395) + click(317, 395) + click(427, 395) + click(537, 395);
  qt::RunResult r = run_panel(game, 0, MATCH_PRACTICE, script);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("depth.png"), "worldprobe", "depth_0_1"));
  EXPECT_TRUE(qt::matches_golden(game.shot("info.png"), "venues", "peg_info_heron_1"));
  EXPECT_TRUE(qt::matches_golden(game.shot("picture.png"), "venues", "peg_picture_heron_1"));
  std::vector<Line> l = lines_of(r.out);
  std::vector<int> codes;
  for (const Line& x : l) codes.push_back(x.code);
  // One line a click: "View draw" in free practice answers 1 while its button is held.
  EXPECT_EQ(codes, (std::vector<int>{2, 1, 2, 3, 4, 5, 1, 7})) << r.out;
  // The depth view loaded the peg's map; the panel put back the map it had (none).
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].water, 0);
}

}  // namespace

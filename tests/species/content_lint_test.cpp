// The content lint on a damaged copy of the game folder: each broken picture or page
// rule of the species files and the bait catalogue is reported, and a float bite held
// too briefly to strike.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

// Runs the lint program, whose path comes from QUILL_CONTENT_LINT, on the copied game folder from
// its work directory; it hands back standard output and stores the exit status in `status`.
std::string lint(const qt::GameCopy& game, int& status) {
  qt::RunResult r = qt::run_command({QUILL_CONTENT_LINT, game.dir().string()}, game.work_dir());
  status = r.status;
  return r.out;
}

// Replaces only the first occurrence. The assertion fails the test if the text is absent, so a
// changed game file is reported here rather than leaving the damage silently undone.
void replace_in(qt::GameCopy& game, const char* rel, const std::string& from, const std::string& to) {
  std::string text = game.read_text(rel);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << rel << ": " << from;
  text.replace(at, from.size(), to);
  game.write(rel, text);
}

// Each change breaks one rule: froach.pcx is removed, the full-screen background stands in for
// carp's small picture (too big and with no transparent background), the pike picture stands in
// for a bait picture, bnymph's page is removed, eel loses its DESC line and flake's Graphic
// becomes <None>.
TEST(ContentLint, ReportsMissingOversizedAndOpaquePicturesAndMissingPages) {
  qt::GameCopy game;
  auto big = game.read("graphics/fpike.pcx"), screen = game.read("graphics/bground.pcx");
  ASSERT_TRUE(big && screen);
  game.remove("graphics/froach.pcx");
  game.write("graphics/scarp.pcx", std::string(screen->begin(), screen->end()));
  game.write("graphics/bcorn.pcx", std::string(big->begin(), big->end()));
  game.remove("gsn/bnymph.gsn");
  replace_in(game, "fish/eel.gsf", "DESC gsn/feel.gsn\r\n", "");
  replace_in(game, "inf/baits.ini", "Graphic=graphics\\bflake.pcx", "Graphic=<None>");

  int status = -1;
  std::string out = lint(game, status);
  EXPECT_EQ(status, 1) << out;
  // Each fault is matched as a substring of the report, so order and any further lines do not
  // matter.
  for (const char* fault : {
           "fish/roach.gsf: GRAPHIC graphics/froach.pcx missing or unreadable",
           "fish/carp.gsf: SMGRAPHIC graphics/scarp.pcx is 640 by 480, more than 96 by 48",
           "fish/carp.gsf: SMGRAPHIC graphics/scarp.pcx has no transparent background",
           "fish/eel.gsf: no description page",
           "inf/baits.ini Bait(5): Graphic graphics\\bcorn.pcx is 130 by 60, more than 28 by 28",
           "inf/baits.ini Bait(6): no Graphic",
           "inf/baits.ini Bait(18): description page gsn\\bnymph.gsn missing",
       })
    EXPECT_NE(out.find(fault), std::string::npos) << fault << "\n" << out;
}

// A strike hold of 2 is under the minimum of 3.
TEST(ContentLint, ReportsAHoldTooShortToStrikeAndFightFiguresOutOfTheirRanges) {
  qt::GameCopy game;
  replace_in(game, "fish/perch.gsf", "BITESTRIKE 3 5\r\n", "BITESTRIKE 2 5\r\n");
  // A big fighter's strength figure belongs to 128..256, a small fish's to 384..512.
  replace_in(game, "fish/carp.gsf", "FIGHT 256 8 70 80 75\r\n", "FIGHT 384 9 70 19 0\r\n");
  // Roach's 256 lies in the big fighter's range, yet it is reported against roach's own 384..512,
  // so the range follows the species and not the value.
  replace_in(game, "fish/roach.gsf", "FIGHT 512 4 30 20 1308\r\n", "FIGHT 256 4 101 91 1308\r\n");
  int status = -1;
  const std::string out = lint(game, status);
  EXPECT_EQ(status, 1) << out;
  for (const char* fault : {
           "fish/perch.gsf: BITESTRIKE below 3",
           "fish/carp.gsf: FIGHT first figure 384 not in 128..256",
           "fish/carp.gsf: FIGHT second figure 9 not in 2..8",
           "fish/carp.gsf: FIGHT fourth figure 19 not in 20..90",
           "fish/carp.gsf: FIGHT fifth figure 0 not in 1..32767",
           "fish/roach.gsf: FIGHT first figure 256 not in 384..512",
           "fish/roach.gsf: FIGHT third figure 101 not in 10..100",
           "fish/roach.gsf: FIGHT fourth figure 91 not in 20..90",
       })
    EXPECT_NE(out.find(fault), std::string::npos) << fault << "\n" << out;
}

}  // namespace

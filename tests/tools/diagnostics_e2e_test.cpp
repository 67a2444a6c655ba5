// The fish-tuning diagnostics after a session through sessionprobe, headless: with JDEBUG
// the six table screens (weather on three) one key each, then the report appended to
// session.dat; with JINFO the average screen alone and no report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

// Arguments passed to the session probe. The last two values follow --rig.
const std::vector<std::string> kArgs = {"--venue", "0", "--peg", "1", "--kind", "0", "--float", "0",
                                        "--bait",  "4", "--rig", "320", "220"};
// The order of the JDEBUG screens. screens_script(k) captures the first k and presses Space after
// each.
const char* const kScreens[] = {"baits", "depths", "months", "temperatures", "rain", "cloud", "sun", "features"};

// A wait of 8000 before the finishing steps lets the session run first.
std::string screens_script(int keys) {
  std::string s = "wait 8000\n" + probe::kFinish + "wait 500\n";
  for (int k = 0; k < keys; ++k) s += "shot " + std::string(kScreens[k]) + ".png\nkey Space\nwait 300\n";
  return s;
}

// Every check line: t = failures + passes, and the percentage floor(100 p / t) when t > 0.
int check_lines_with_counts(const std::string& report) {
  int counted = 0;
  for (const std::string& l : qt::lines_of(report)) {
    // Only lines with ": ( " and either " CHECK" or " CHK" are parsed. A line ending "( 7 ) 2  5
    // 71 %" gives t 7, f 2, p 5 and 100·5/7 = 71 by integer division.
    const size_t open = l.find(": ( ");
    if (open == std::string::npos || (l.find(" CHECK") == std::string::npos && l.find(" CHK") == std::string::npos))
      continue;
    long long t = 0, f = 0, p = 0;
    char rest[32] = {};
    const int n = std::sscanf(l.c_str() + open + 4, "%lld ) %lld  %lld  %31[^\n]", &t, &f, &p, rest);
    EXPECT_GE(n, 3) << l;
    EXPECT_EQ(t, f + p) << l;
    if (t > 0) {
      EXPECT_EQ(std::string(rest), std::to_string(100 * p / t) + " %") << l;
      ++counted;
    } else {
      // With a total of zero no percentage is printed, so the line ends in its two separating
      // spaces.
      EXPECT_TRUE(l.ends_with("  ")) << l;
    }
  }
  // Only lines with a nonzero total are counted.
  return counted;
}

TEST(Diagnostics, ScreensThenTheReport) {
  qt::GameCopy game;
  game.set_ini("Fishing", "JDEBUG", "1");
  const qt::RunResult r = probe::run_probe(game, screens_script(8), kArgs);
  ASSERT_EQ(r.status, 0) << r.describe();
  for (const char* s : kScreens)
    EXPECT_TRUE(qt::matches_golden(game.shot(std::string(s) + ".png"), "tools", std::string("diag_") + s)) << s;
  const std::string report = game.read_text("session.dat");
  EXPECT_TRUE(qt::matches_text_golden(report, "tools", "session.dat"));
  EXPECT_GT(check_lines_with_counts(report), 0);
  const auto lines = qt::lines_of(report);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ALL FISH CHECKS"), 1);

  // A second session appends its report after the first, which stays as it was.
  qt::GameCopy again(game.dir());
  const qt::RunResult r2 = probe::run_probe(again, screens_script(8), kArgs);
  ASSERT_EQ(r2.status, 0) << r2.describe();
  const std::string both = again.read_text("session.dat");
  ASSERT_GT(both.size(), report.size());
  EXPECT_EQ(both.substr(0, report.size()), report);
  // The appended report begins with a separator line, and the first report stays an exact prefix.
  EXPECT_TRUE(both.substr(report.size()).starts_with("================================\n"));
}

TEST(Diagnostics, ScriptEndingOnTheLastScreenWritesNoReport) {
  qt::GameCopy game;
  game.set_ini("Fishing", "JDEBUG", "1");
  // Seven keys leave the last screen waiting for its key when the script runs out. The run ends
  // with status 3 and writes no session.dat.
  const qt::RunResult r = probe::run_probe(game, screens_script(7), kArgs);
  EXPECT_EQ(r.status, 3) << r.describe();
  EXPECT_FALSE(game.exists("session.dat"));
}

TEST(Diagnostics, InfoModeShowsTheAverageScreenAlone) {
  qt::GameCopy game;
  game.set_ini("Fishing", "JINFO", "1");
  // With JINFO a single key after the average screen finishes the run, and no session.dat is
  // written.
  const qt::RunResult r = probe::run_probe(
      game, "wait 8000\n" + probe::kFinish + "wait 500\nshot average.png\nkey Space\nwait 300\n", kArgs);
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("average.png"), "tools", "diag_average"));
  EXPECT_FALSE(game.exists("session.dat"));
}

}  // namespace

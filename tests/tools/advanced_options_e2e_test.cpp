// The advanced options menu from the main menu, headless: the panel and its help, and
// the reset screen deleting exactly the chosen history, no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

// Each of these script steps is a click at fixed screen coordinates followed by a wait of 500, so
// the next step acts on a settled screen.
const std::string kAdvanced = "click 430 150\nwait 500\n";
const std::string kReset = "click 270 185\nwait 500\n";
const std::string kHelp = "click 270 215\nwait 500\n";
const std::string kClose = "click 370 215\nwait 500\n";
const std::string kApply = "click 460 280\nwait 500\n";
const std::string kYes = "click 275 258\nwait 500\n";
const std::string kNo = "click 355 258\nwait 500\n";
const std::string kExit = "click 430 390\nwait 500\n";

// The rows of ticks are 20 pixels apart from y 136, so row 0 clicks at (160, 136), row 5 at (160,
// 236) and row 7 at (160, 276). The shorter wait of 200 lets several ticks run in a row.
std::string tick(int row) { return "click 160 " + std::to_string(136 + 20 * row) + "\nwait 200\n"; }

// Every file of the folder by its path below it, with its bytes.
std::map<std::string, std::vector<uint8_t>> snapshot(const qt::GameCopy& game) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(game.dir())) {
    // Directories and other entries that aren't regular files are skipped. Keys are paths relative
    // to the copy's folder, so snapshots taken before and after a run can be compared by name.
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), game.dir()).string();
    files[rel] = *game.read(rel);
  }
  return files;
}

// A two-byte header with the count in the first byte and a zero second byte, then 139 bytes of
// 0x11 per record; record_file(1) is 141 bytes.
std::string record_file(int count) {
  std::string bytes(2 + 139 * size_t(count), '\x11');
  bytes[0] = char(count);
  bytes[1] = 0;
  return bytes;
}

// The folder after a login-and-Exit run, with every kind of history in it and a fourth
// venue whose record files are decoys: a species file, a settings file, ENVIRON.INF.
const fs::path& history_folder() {
  // The folder is built once per test process and shared. Each test runs on a GameCopy of it, so
  // no run changes the shared folder.
  static qt::GameCopy game;
  static bool made = false;
  if (made) return game.dir();
  made = true;
  const qt::RunResult r = game.run({.script = qt::login_script() + kExit, .seed = 7});
  // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
  // returns a value.
  EXPECT_EQ(r.status, 0) << r.describe();
  // Member slots 0 to 2 each get a one-record rec file and a 384-byte inf file of 0x05. The 384
  // matches the zeroed file checked in FishermenWritesAZeroedStatisticsFileAfterward.
  for (int n = 0; n < 3; ++n) {
    game.write("members/rec" + std::to_string(n) + ".dat", record_file(1));
    game.write("members/inf" + std::to_string(n) + ".dat", std::string(384, '\x05'));
  }
  game.write("data/records.dat", record_file(1));
  // records/other.rec belongs to no venue, so even the every-venue case must keep it.
  game.write("records/other.rec", record_file(1));
  for (const char* v : {"heron", "tollgate", "wendle"}) {
    game.write(std::string("records/") + v + ".rec", record_file(1));
    // heron gets eight numbered files and the other two venues six. Numbers are padded to two
    // digits: heron01.rec to heron08.rec.
    for (int p = 1; p <= (std::string(v) == "heron" ? 8 : 6); ++p)
      game.write(std::string("records/") + v + (p < 10 ? "0" : "") + std::to_string(p) + ".rec", record_file(1));
  }
  // A fourth venue section, with CRLF endings like the rest of the file, whose Records entries
  // point at files that aren't record files. The every-venue case expects them kept and named on
  // stderr.
  std::string venues = game.read_text("inf/venues.ini");
  venues += "\r\n[venue(3)]\r\nname=Decoy Pool\r\nref=DECOY\r\nPegs=2\r\npegdir=venues/DECOY/pegs.ini\r\n"
            "Records=fish/roach.gsf\r\n";
  game.write("inf/venues.ini", venues);
  game.write("venues/DECOY/pegs.ini",
             "[peg(1)]\r\nname=One\r\nRecords=data/general.set\r\n[peg(2)]\r\nname=Two\r\nRecords=ENVIRON.INF\r\n");
  return game.dir();
}

// gone lists the relative paths a case expects deleted. Every other file must survive byte for
// byte. answer is empty when nothing is ticked, so no question is answered.
struct ResetCase {
  const char* what;
  std::vector<int> rows;
  std::string answer;  // after Apply
  std::set<std::string> gone;
};

// Padding applies only to the ".rec" tail and numbers below 10: numbered("records/heron", 1, 8,
// ".rec") gives records/heron01.rec to records/heron08.rec.
std::set<std::string> numbered(const std::string& stem, int from, int to, const std::string& tail) {
  std::set<std::string> s;
  for (int n = from; n <= to; ++n) s.insert(stem + (n < 10 && tail == ".rec" ? "0" : "") + std::to_string(n) + tail);
  return s;
}

std::set<std::string> joined(std::initializer_list<std::set<std::string>> sets) {
  std::set<std::string> all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

TEST(ResetHistory, DeletesExactlyTheTickedRows) {
  // All three venues' files, plain and numbered, but not other.rec or the decoy venue's files.
  const std::set<std::string> venues = joined({{"records/heron.rec", "records/tollgate.rec", "records/wendle.rec"},
                                               numbered("records/heron", 1, 8, ".rec"),
                                               numbered("records/tollgate", 1, 6, ".rec"),
                                               numbered("records/wendle", 1, 6, ".rec")});
  // Rows 1 and 5 should remove only rec0.dat and heron's files. Row 7 removes every venue file.
  // Rows 0, 2, 3 and 4 remove all inf and rec files and data/records.dat. Answering No, or ticking
  // nothing, removes nothing.
  const std::vector<ResetCase> cases = {
      {"member records and the venue", {1, 5}, kYes,
       joined({{"members/rec0.dat", "records/heron.rec"}, numbered("records/heron", 1, 8, ".rec")})},
      {"every venue", {7}, kYes, venues},
      {"members and all time", {0, 2, 3, 4}, kYes,
       joined({{"members/inf0.dat", "members/inf1.dat", "members/inf2.dat", "members/rec0.dat", "members/rec1.dat",
                "members/rec2.dat", "data/records.dat"}})},
      {"answered NO", {4}, kNo, {}},
      {"nothing ticked", {}, "", {}},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case, so one case's deletions can't hide another's.
    qt::GameCopy game(history_folder());
    const auto before = snapshot(game);
    std::string script = qt::login_script() + kAdvanced + kReset;
    for (int row : c.rows) script += tick(row);
    script += kApply + c.answer + kExit;
    const qt::RunResult r = game.run({.script = script, .seed = 7});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto after = snapshot(game);
    // Every file that isn't expected gone must still exist with the same bytes.
    for (const auto& [name, bytes] : before) {
      if (c.gone.count(name)) {
        EXPECT_FALSE(after.count(name)) << name << " should be gone";
      } else {
        ASSERT_TRUE(after.count(name)) << name << " should be kept";
        EXPECT_EQ(after.at(name), bytes) << name << " changed";
      }
    }
    // The reset must create no file either.
    for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " was added";
    // Only the every-venue case looks at the decoys: each path must appear in stderr.
    if (c.rows == std::vector<int>{7}) {
      for (const char* decoy : {"fish/roach.gsf", "data/general.set", "ENVIRON.INF"})
        EXPECT_NE(r.err.find(decoy), std::string::npos) << decoy << " not named: " << r.err;
    }
  }
}

TEST(ResetHistory, WithoutTheQuestionPageNothingIsDeleted) {
  qt::GameCopy game(history_folder());
  // Without the question page the reset has nothing to confirm with. The script therefore has no
  // Yes click, and the folder must be left exactly as it was, with stderr naming the missing file.
  game.remove("gsn/mbyesno.gsn");
  const auto before = snapshot(game);
  const qt::RunResult r =
      game.run({.script = qt::login_script() + kAdvanced + kReset + tick(4) + kApply + kExit, .seed = 7});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(snapshot(game), before);
  EXPECT_NE(r.err.find("mbyesno.gsn"), std::string::npos) << r.err;
}

TEST(ResetHistory, FishermenWritesAZeroedStatisticsFileAfterward) {
  qt::GameCopy game(history_folder());
  // After Yes, two more clicks with longer waits, then Exit. The checks below expect inf1 and inf2
  // deleted, but inf0.dat written back as 384 zero bytes.
  const std::string script = qt::login_script() + kAdvanced + kReset + tick(0) + tick(2) + kApply + kYes +
                             "click 220 325\nwait 1000\nclick 460 415\nwait 1000\n" + kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 7});
  ASSERT_EQ(r.status, 0) << r.describe();
  for (const char* gone : {"members/inf1.dat", "members/inf2.dat"}) EXPECT_FALSE(game.exists(gone)) << gone;
  EXPECT_EQ(game.read("members/inf0.dat"), std::vector<uint8_t>(384, 0));
}

TEST(AdvancedOptions, PanelHelpAndTheResetScreen) {
  qt::GameCopy game(history_folder());
  const std::string script = qt::login_script() + "shot start.png\n" + kAdvanced + "shot panel.png\n" + kHelp + "shot help.png\n" +
                             "click 520 414\nwait 500\n" + "shot panel_again.png\n" + kReset + tick(1) + tick(5) +
                             "shot ticked.png\n" + kApply + "shot question.png\n" + kNo + kAdvanced + kReset +
                             "shot reopened.png\n" + kApply + kAdvanced + kClose + kAdvanced +
                             "click 300 300 right\nwait 500\nshot menu.png\n" + kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 7});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("panel.png"), "tools", "advanced_panel"));
  EXPECT_TRUE(qt::matches_golden(game.shot("help.png"), "tools", "advanced_help"));
  // The panel reopened after help is compared with the first panel within kTwoPointers differing
  // pixels, not with a golden image.
  const auto panel = qt::read_png(game.shot("panel.png")), again = qt::read_png(game.shot("panel_again.png"));
  ASSERT_TRUE(panel && again);
  EXPECT_LE(qt::differing_pixels(*panel, *again), qt::kTwoPointers);
  EXPECT_TRUE(qt::matches_golden(game.shot("ticked.png"), "tools", "reset_ticked"));
  EXPECT_TRUE(qt::matches_golden(game.shot("question.png"), "tools", "reset_question"));
  EXPECT_TRUE(qt::matches_golden(game.shot("reopened.png"), "tools", "reset_reopened"));
  // Close and a right click leave: the menu as it was.
  const auto start = qt::read_png(game.shot("start.png")), menu = qt::read_png(game.shot("menu.png"));
  ASSERT_TRUE(start && menu);
  EXPECT_LE(qt::differing_pixels(*start, *menu), qt::kTwoPointers);
}

TEST(AdvancedOptions, PlainButtonsWhenTexturesAreOff) {
  qt::GameCopy game(history_folder());
  // The third byte of the general settings: textured buttons.
  auto settings = game.read("data/general.set");
  // Index 2 must exist before it is overwritten.
  ASSERT_TRUE(settings && settings->size() > 2);
  (*settings)[2] = 0;
  game.write("data/general.set", std::string(settings->begin(), settings->end()));
  const std::string script = qt::login_script() + kAdvanced + "shot panel.png\n" + kClose + kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 7});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("panel.png"), "tools", "advanced_panel_plain"));
}

TEST(ResetHistory, WindowsProgramDeletesTheAllTimeRecords) {
  qt::GameCopy game(history_folder());
  const auto before = snapshot(game);
  const std::string script = qt::login_script("vadedur") + kAdvanced + kReset + tick(4) + kApply + kYes;
  // The script ends with F12 instead of Exit, and the run's status isn't checked. Only the
  // deletion of data/records.dat and the survival of every other file under records/ are tested.
  const qt::RunResult r = game.run({.program = "vadedur", .script = script + "key F12\nwait 200\n", .seed = 7});
  const auto after = snapshot(game);
  EXPECT_FALSE(after.count("data/records.dat"));
  for (const auto& [name, bytes] : before) {
    if (name != "data/records.dat" && name.starts_with("records/")) {
      EXPECT_TRUE(after.count(name)) << name;
    }
  }
}

}  // namespace

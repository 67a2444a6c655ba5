// A run killed in the middle of a save (under strace, at the write or the rename of the
// temporary file beside the target) leaves the file as it was, or absent when it was
// new; a plain run afterwards saves the new bytes. The saves: the realism settings'
// members/members.dat, and the information tables' statistics of a member who had no
// file (the guest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/members/association_fixture.h"
#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

bool have_strace() { return std::filesystem::exists("/usr/bin/strace"); }

// The program under strace, the syscall `inject` killing it when it touches `file`'s
// temporary file.
qt::RunResult run_killed(const qt::GameCopy& game, const std::string& script, const std::string& file,
                         const std::string& inject) {
  const auto script_file = game.work_dir() / "killed.txt";
  std::ofstream(script_file, std::ios::binary) << script;
  const std::vector<std::string> args = {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", inject, "-P",
                                         (game.dir() / (file + ".tmp~")).string(),
                                         (qt::binary_dir() / "fishing").string(), "--headless", "--script",
                                         script_file.string(), "--seed", "1", "--game-dir", game.dir().string()};
  return qt::run_command(args, game.work_dir());
}

const std::string kRealismLevelUp = qt::login_script() + "click 430 88\nwait 500\nclick 488 185\nwait 200\n"
                                    "click 455 335\nwait 500\nclick 430 390\nwait 500\n";
// The guest's tables: the login list's Information on the guest, the tables tab, Close.
const std::string kGuestTables = "wait 2000\nclick 320 280\nwait 300\nclick 220 120\nwait 200\nclick 180 65\n"
                                 "wait 500\nclick 590 432\nwait 500\nclick 610 12\nwait 500\nclick 460 415\n"
                                 "wait 500\nclick 430 390\nwait 500\n";

TEST(KilledSave, RealismsMembersFileIsWholeOldOrNew) {
  if (!have_strace()) GTEST_SKIP() << "no strace";
  // The login leaves the list unchanged and does not write it: the save is the screen's.
  for (const char* inject : {"inject=write:signal=KILL", "inject=rename:signal=KILL"}) {
    SCOPED_TRACE(inject);
    qt::GameCopy game;
    association::write(game);
    const qt::RunResult killed = run_killed(game, kRealismLevelUp, "members/members.dat", inject);
    EXPECT_NE(killed.status, 0) << killed.describe();
    EXPECT_EQ(game.read_text("members/members.dat"), association::members_file());
    const qt::RunResult again = game.run({.script = kRealismLevelUp});
    ASSERT_EQ(again.status, 0) << again.describe();
    std::string want = association::members_file();
    association::put16(want, 0, 5);
    EXPECT_EQ(game.read_text("members/members.dat"), want);
  }
}

TEST(KilledSave, TheTablesNewStatisticsFileIsWholeOrAbsent) {
  if (!have_strace()) GTEST_SKIP() << "no strace";
  for (const char* inject : {"inject=write:signal=KILL", "inject=rename:signal=KILL"}) {
    SCOPED_TRACE(inject);
    qt::GameCopy game;
    association::write(game);
    const qt::RunResult killed = run_killed(game, kGuestTables, "members/inf0.dat", inject);
    EXPECT_NE(killed.status, 0) << killed.describe();
    EXPECT_FALSE(game.exists("members/inf0.dat"));
    const qt::RunResult again = game.run({.script = kGuestTables});
    ASSERT_EQ(again.status, 0) << again.describe();
    EXPECT_EQ(game.read_text("members/inf0.dat"), std::string(384, '\0'));
  }
}

}  // namespace

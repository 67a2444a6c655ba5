// How a session ends and what it leaves on the disk, headless on fishing_runs' folder:
// a landed fish, then Escape and YES, a closed window or a lost display: the same
// record, statistics and member files each time (the DOS program); the Windows
// program's close writes none of them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

// The files a session's end saves.
const char* const kEndFiles[] = {"data/records.dat", "members/rec0.dat", "members/inf0.dat", "records/heron.rec",
                                 "records/heron01.rec", "members/members.dat"};

std::map<std::string, std::optional<std::vector<uint8_t>>> end_files(const qt::GameCopy& game) {
  std::map<std::string, std::optional<std::vector<uint8_t>>> files;
  for (const char* f : kEndFiles) files[f] = game.read(f);
  return files;
}

const std::string kUpToTheFinishBox = qt::login_script() + fr::kGoFishing + fr::kStartSession + fr::kFloatCast +
                                      fr::kLandTheFish + "key Escape\nwait 300\n";

TEST(SessionEnd, ClosingOrLosingTheDisplaySavesWhatTheSessionsEndSaves) {
  struct Case {
    const char* how;
    std::string ending;
    int status;
  } cases[] = {
      {"Escape and YES", "click 270 280\nwait 1500\n" + fr::kExit, 0},
      {"a closed window", "close\n", 0},
      {"a lost display", "close display\n", 1},
  };
  std::optional<std::map<std::string, std::optional<std::vector<uint8_t>>>> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    qt::GameCopy game;
    fr::use_test_biter(game);
    const qt::RunResult r = game.run({.script = kUpToTheFinishBox + c.ending, .seed = 1});
    ASSERT_EQ(r.status, c.status) << r.describe();
    const auto files = end_files(game);
    for (const char* f : kEndFiles) ASSERT_TRUE(files.at(f)) << f << " not written";
    EXPECT_EQ(files.at("data/records.dat")->size(), 141u) << "the fish is booked";
    EXPECT_FALSE(game.exists("SAVESET.LST")) << "no set left half-written";
    if (!first) {
      first = files;
      continue;
    }
    for (const char* f : kEndFiles) EXPECT_TRUE(files.at(f) == first->at(f)) << f << " differs from Escape and YES's";
  }
}

// The Windows program's close saves nothing, in a session too.
TEST(SessionEnd, TheWindowsProgramsCloseInASessionSavesNothing) {
  qt::GameCopy game;
  fr::use_test_biter(game);
  const auto before = end_files(game);
  const qt::RunResult r = game.run({.program = "vadedur",
                                    .script = qt::login_script("vadedur") + fr::kGoFishing + fr::kStartSession +
                                              "shot session.png\nwait 2000\nclose\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(end_files(game) == before);
}

}  // namespace

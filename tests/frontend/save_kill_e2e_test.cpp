// A game killed (kill -9) at each rename of the session's end set, then started again:
// every file of the set is all old or all new, and no temporary is left. The kill is
// injected by strace at the n-th rename the program makes (strace -e inject); where
// strace is missing or may not trace, the test is skipped, saying why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/support/game_run.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace fs = std::filesystem;

namespace {

const char* const kSetFiles[] = {"data/records.dat", "members/rec0.dat", "members/inf0.dat", "records/heron.rec",
                                 "records/heron01.rec"};
const char* const kStrace = "/usr/bin/strace";
const std::string kRenames = "rename,renameat,renameat2";

using Files = std::map<std::string, std::optional<std::vector<uint8_t>>>;

Files set_files(const qt::GameCopy& game) {
  Files files;
  for (const char* f : kSetFiles) files[f] = game.read(f);
  return files;
}

// Temporaries and set lists anywhere in the folder.
std::vector<std::string> leftovers(const qt::GameCopy& game) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(game.dir()))
    if (e.path().native().ends_with(".tmp~") || e.path().filename() == "SAVESET.LST")
      found.push_back(fs::relative(e.path(), game.dir()).string());
  return found;
}

// The session: a fish landed, Escape and YES, Exit.
const std::string kSession = qt::login_script() + fr::kGoFishing + fr::kStartSession + fr::kFloatCast +
                             fr::kLandTheFish + fr::kFinishSession + fr::kExit;

// Runs fishing headless on the copy under strace with these options.
qt::RunResult traced(const qt::GameCopy& game, const std::string& script, const std::vector<std::string>& strace_args) {
  const fs::path file = game.work_dir() / "traced_script.txt";
  std::ofstream(file, std::ios::binary) << script;
  std::vector<std::string> args = {kStrace, "-f", "-qq"};
  args.insert(args.end(), strace_args.begin(), strace_args.end());
  for (const std::string& a : {(qt::binary_dir() / "fishing").string(), std::string("--headless"), std::string("--script"),
                               file.string(), std::string("--seed"), std::string("1"), std::string("--game-dir"),
                               game.dir().string()})
    args.push_back(a);
  return qt::run_command(args, game.work_dir());
}

qt::GameCopy& fresh(std::optional<qt::GameCopy>& slot) {
  slot.emplace();
  fr::use_test_biter(*slot);
  return *slot;
}

TEST(SaveKill, AKillDuringTheSessionsEndSetLeavesItAllOldOrAllNew) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << kStrace << " is not installed (scripts/install-deps.sh installs it)";
  // The whole run once, its renames traced: which of them are the set's.
  std::optional<qt::GameCopy> slot;
  qt::GameCopy& whole = fresh(slot);
  const Files before = set_files(whole);
  const fs::path trace = whole.work_dir() / "renames.txt";
  const qt::RunResult r = traced(whole, kSession, {"-e", "trace=" + kRenames, "-o", trace.string()});
  if (r.status != 0 && r.err.find("ptrace") != std::string::npos)
    GTEST_SKIP() << "strace may not trace here: " << r.err;
  ASSERT_EQ(r.status, 0) << r.describe();
  const Files after = set_files(whole);
  for (const char* f : kSetFiles) ASSERT_TRUE(after.at(f)) << f;
  // The lines of the trace, "PID call(...) = result"; the call the set's list was
  // renamed by is the one counted (strace counts each call's invocations apart).
  std::ifstream in(trace);
  std::vector<std::string> lines;
  std::string call;
  for (std::string line; std::getline(in, line);) {
    if (line.find("resumed>") != std::string::npos || line.find('(') == std::string::npos) continue;
    lines.push_back(line);
    if (call.empty() && line.find("SAVESET.LST.tmp~") != std::string::npos) {
      const std::string head = line.substr(0, line.find('('));
      call = head.substr(head.find_last_of(' ') + 1);
    }
  }
  ASSERT_FALSE(call.empty()) << "no set list written";
  std::vector<std::string> renames;
  int list_at = 0;  // the rename of the set's list, counted from 1
  for (const std::string& line : lines) {
    if (line.find(" " + call + "(") == std::string::npos && line.rfind(call + "(", 0) != 0) continue;
    renames.push_back(line);
    if (!list_at && line.find("SAVESET.LST.tmp~") != std::string::npos) list_at = int(renames.size());
  }
  ASSERT_GE(renames.size(), size_t(list_at) + std::size(kSetFiles));
  // The list's rename, then one for each file of the set.
  for (int n = list_at; n <= list_at + int(std::size(kSetFiles)); ++n) {
    SCOPED_TRACE(testing::Message() << "killed at rename " << n << ": " << renames[size_t(n) - 1]);
    qt::GameCopy& game = fresh(slot);
    const qt::RunResult killed =
        traced(game, kSession, {"-o", "/dev/null", "-e", "trace=" + call, "-e",
                                "inject=" + call + ":signal=SIGKILL:when=" + std::to_string(n)});
    EXPECT_TRUE(killed.signal == 9 || killed.status == 137) << killed.describe();
    // The next start: the members list and Exit.
    const qt::RunResult next = game.run({.script = qt::login_script() + fr::kExit});
    ASSERT_EQ(next.status, 0) << next.describe();
    const Files now = set_files(game);
    EXPECT_TRUE(now == before || now == after) << "neither all old nor all new";
    EXPECT_EQ(now == after, n > list_at) << "the set counts as saved once its list is down";
    EXPECT_TRUE(leftovers(game).empty()) << leftovers(game).front();
  }
}

}  // namespace

// Both programs from start to a clean shutdown, headless, on a copy of the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

std::vector<uint8_t> bytes_of(std::initializer_list<int> list) {
  std::vector<uint8_t> v;
  for (int b : list) v.push_back(uint8_t(b));
  return v;
}

const std::vector<uint8_t> kInitialMatchSet = bytes_of({0x01, 0x01, 0xCF, 0x07, 0x00, 0x00, 0x4C, 0x41, 0x4B,
                                                       0x45, 0x28, 0x31, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                       0x00, 0x00, 0x01, 0x00, 0x3C, 0x00, 0x00, 0x32, 0x32,
                                                       0x32, 0x12, 0x00, 0x13, 0x01, 0x00, 0x01, 0x00});

const std::vector<uint8_t> kInitialRod = bytes_of({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x16, 0x48,
                                                  0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

// general.set as first written: everything but the day's weather (bytes 44 to 54),
// which start-up draws.
void expect_initial_general(const std::vector<uint8_t>& g) {
  ASSERT_EQ(g.size(), 85u);
  const std::vector<uint8_t> head = bytes_of({0x01, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1,
                                              0, 1, 0, 9, 0, 4, 0, 8, 0, 11, 0, 60, 0, 60, 0, 60, 0, 60, 0,
                                              12, 0, 13, 0, 14, 0, 15, 0});
  EXPECT_EQ(std::vector<uint8_t>(g.begin(), g.begin() + 44), head);
  std::vector<uint8_t> tail(g.begin() + 55, g.end());
  std::vector<uint8_t> expected_tail = bytes_of({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1});
  expected_tail.resize(30, 0);
  EXPECT_EQ(tail, expected_tail);
}

// Answers the hardware test's key, logs in, then leaves by the menu's Exit button (and,
// in the Windows program, says YES to the exit question).
std::string script_for(const std::string& program) {
  return "key Enter\n" + qt::login_script(program) + "click 430 390\nwait 1000\nclick 275 258\n";
}
const std::string kScript = script_for("fishing");

// members/members.dat with one member besides the guest.
std::string members_with(int slot, const char* name) {
  std::string table(24 * 73, '\0');
  for (int s : {0, slot}) table[size_t(s) * 73 + 2] = 1;
  std::string n = name;
  table.replace(size_t(slot) * 73 + 3, n.size(), n);
  return table;
}

TEST(StartupRun, FirstRunWritesInitialSettingsAndASecondRunKeepsThem) {
  for (const char* program : {"fishing", "vadedur"}) {
    SCOPED_TRACE(program);
    qt::GameCopy game;
    game.remove("data/general.set");
    game.remove("data/rod.set");
    game.remove("data/match.set");
    qt::RunResult r = game.run({.program = program, .script = script_for(program)});
    ASSERT_EQ(r.status, 0) << r.describe();
    auto rod = game.read("data/rod.set");
    auto match = game.read("data/match.set");
    auto general = game.read("data/general.set");
    ASSERT_TRUE(rod && match && general);
    EXPECT_EQ(*rod, kInitialRod);
    EXPECT_EQ(*match, kInitialMatchSet);
    expect_initial_general(*general);

    // Changed choices come back as they were written.
    std::vector<uint8_t> g = *general;
    g[3] = 2;    // specimen match
    g[21] = 3;   // its month
    g[83] = 7;   // member slot 7
    g[59] = 1;   // practice conditions drawn
    std::vector<uint8_t> m(35);
    for (size_t i = 0; i < m.size(); ++i) m[i] = uint8_t(0x80 + i);
    std::vector<uint8_t> t = *rod;
    t[7] = 10;
    game.write("data/general.set", std::string(g.begin(), g.end()));
    game.write("data/match.set", std::string(m.begin(), m.end()));
    game.write("data/rod.set", std::string(t.begin(), t.end()));
    game.write("members/members.dat", members_with(7, "Seven"));  // the login keeps slot 7
    r = game.run({.program = program, .script = script_for(program)});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(*game.read("data/general.set"), g);
    EXPECT_EQ(*game.read("data/match.set"), m);
    EXPECT_EQ(*game.read("data/rod.set"), t);
    EXPECT_FALSE(game.exists("data/general.set.tmp~"));
  }
}

TEST(StartupRun, WindowsOrderDrawsTheCurrentKindAfresh) {
  qt::GameCopy game;
  std::string g(85, '\0');
  g[3] = 1;           // single match
  g[59 + 1] = 1;      // its conditions drawn
  g[59 + 2] = 1;      // the specimen match's too
  game.write("data/general.set", g);
  ASSERT_EQ(game.run({.program = "vadedur", .script = script_for("vadedur")}).status, 0);
  auto after = *game.read("data/general.set");
  EXPECT_EQ(after[60], 0);
  EXPECT_EQ(after[61], 1);
}

TEST(StartupRun, HardwareTestLogsThisRunsSteps) {
  qt::GameCopy game;
  game.set_ini("Fishing", "hwtest", "1");
  game.write("hwtest.txt", "Quillmere - started\nfrom an earlier run\n");
  qt::RunResult r = game.run({.script = kScript});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("Quillmere is performing a hardware test and will create a file called\n"
                       "hwtest.txt. This file will be located in the fishing directory and in the event\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Press any key to run Quillmere with hardware testing turned on\n"), std::string::npos);
  auto lines = qt::lines_of(game.read_text("hwtest.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Quillmere - started");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Quillmere - started"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "from an earlier run"), 0);
  EXPECT_EQ(qt::first_missing_in_order(lines, {"Quillmere - started", "Obtaining settings from fishing.ini file",
                                                "Setting up hardware timer", "Loading fish", "Allocating ripple mask",
                                                "Loading default font TM20", "Loading settings"}),
            "")
      << game.read_text("hwtest.txt");
}

TEST(StartupRun, HardwareTestOffOrNotOne) {
  for (const char* value : {"0", "yes", "2", ""}) {
    SCOPED_TRACE(value);
    qt::GameCopy game;
    if (*value) game.set_ini("Fishing", "hwtest", value);
    game.write("hwtest.txt", "from an earlier run\n");
    qt::RunResult r = game.run({.script = kScript});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_FALSE(game.exists("hwtest.txt"));
    EXPECT_EQ(r.out.find("hardware test"), std::string::npos);
  }
}

TEST(StartupRun, HardwareTestWaitsForAKey) {
  qt::GameCopy game;
  game.set_ini("Fishing", "hwtest", "1");
  qt::RunResult r = game.run({.script = "wait 100\n"});
  EXPECT_EQ(r.status, 3) << r.describe();
  EXPECT_FALSE(game.exists("data/general.set")) << "a stopped run saves nothing";
}

TEST(StartupRun, LogSwitchesEmptyTheirLogs) {
  qt::GameCopy game;
  game.write("EVENTS.LOG", "old events\n");
  game.write("ntdebug.dat", "old traffic\n");
  game.set_ini("Fishing", "Log", "no");  // any value but "0" is on
  ASSERT_EQ(game.run({.script = kScript}).status, 0);
  EXPECT_TRUE(game.exists("EVENTS.LOG"));
  EXPECT_EQ(game.read_text("EVENTS.LOG"), "");
  EXPECT_EQ(game.read_text("ntdebug.dat"), "old traffic\n");
  game.set_ini("Fishing", "Log", "0");
  game.set_ini("Fishing", "NETDEBUG", "1");
  game.write("EVENTS.LOG", "kept\n");
  ASSERT_EQ(game.run({.script = kScript}).status, 0);
  EXPECT_EQ(game.read_text("EVENTS.LOG"), "kept\n");
  EXPECT_EQ(game.read_text("ntdebug.dat"), "");
}

// libpng (and zlib) are loaded when the first screenshot is written, not at start: a
// run that takes none never maps them. The loader's own trace tells how each came in.
TEST(StartupRun, PngLibraryIsLoadedOnlyForAScreenshot) {
  qt::GameCopy game;
  const std::string exit_by_menu = qt::login_script("fishing") + "click 430 390\nwait 500\n";
  auto loaded = [&](const std::string& script) -> std::string {
    qt::RunResult r = game.run({.script = script, .env = {{"LD_DEBUG", "files"}}});
    EXPECT_EQ(r.status, 0) << r.describe();
    const size_t at = r.err.find("file=libpng16.so.16");
    if (at == std::string::npos) return std::string("never");
    return r.err.substr(at, r.err.find('\n', at) - at).find("dynamically loaded") != std::string::npos ? "on demand"
                                                                                                     : "at start";
  };
  EXPECT_EQ(loaded(exit_by_menu), "never");
  EXPECT_EQ(loaded(qt::login_script("fishing") + "shot menu.png\nclick 430 390\nwait 500\n"), "on demand");
  EXPECT_TRUE(std::filesystem::exists(game.shot("menu.png")));
}

// The logs start-up empties and appends to, placed as links to a file outside the game
// folder: the outside file keeps its bytes. A hard-linked log is replaced by a file of
// its own; a symbolic link leading out is left as it is and nothing is written there.
TEST(StartupRun, LogsNeverWriteThroughALink) {
  qt::GameCopy game;
  game.set_ini("Fishing", "Log", "1");
  game.set_ini("Fishing", "NETDEBUG", "1");
  game.set_ini("Fishing", "hwtest", "1");
  const std::filesystem::path outside = game.work_dir() / "outside.txt";
  const std::string kept = "not the game's\n";
  for (const char* log : {"EVENTS.LOG", "ntdebug.dat", "hwtest.txt"})
    for (bool hard : {true, false}) {
      SCOPED_TRACE(std::string(log) + (hard ? " as a hard link" : " as a symbolic link"));
      std::ofstream(outside, std::ios::binary | std::ios::trunc) << kept;
      game.remove(log);
      if (hard)
        std::filesystem::create_hard_link(outside, game.path(log));
      else
        std::filesystem::create_symlink(outside, game.path(log));
      qt::RunResult r = game.run({.script = kScript});
      EXPECT_EQ(r.status, 0) << r.describe();
      std::ifstream in(outside, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
      if (hard) {
        EXPECT_EQ(std::filesystem::hard_link_count(game.path(log)), 1u);
        EXPECT_NE(game.read_text(log), kept);
      }
    }
}

TEST(StartupRun, DamagedOrMissingFiles) {
  {
    qt::GameCopy game;  // no options file: every default
    game.remove("inf/fishing.ini");
    qt::RunResult r = game.run({.script = kScript});
    EXPECT_EQ(r.status, 0) << r.describe();
    EXPECT_TRUE(game.exists("data/general.set"));
  }
  {
    qt::GameCopy game;  // garbage options and settings
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += char((i * 131 + 7) & 0xFF);
    game.write("inf/fishing.ini", junk);
    game.write("data/general.set", junk.substr(0, 300));
    game.write("data/rod.set", junk.substr(0, 3));
    qt::RunResult r = game.run({.script = kScript});
    EXPECT_EQ(r.status, 0) << r.describe();
    auto g = game.read("data/general.set");
    ASSERT_TRUE(g);
    EXPECT_EQ(std::string(g->begin(), g->begin() + 67), junk.substr(0, 67)) << "what was read goes back";
  }
  {
    qt::GameCopy game;  // no data folder: the settings are not saved, quietly
    game.remove("data");
    qt::RunResult r = game.run({.script = kScript});
    EXPECT_EQ(r.status, 0) << r.describe();
    EXPECT_FALSE(game.exists("data"));
  }
  {
    qt::GameCopy game;  // no environment file: a clear message and a failure status
    game.remove("ENVIRON.INF");
    qt::RunResult r = game.run({.script = kScript});
    EXPECT_EQ(r.status, 1) << r.describe();
    EXPECT_NE(r.out.find("ENVIRON.INF cannot be read"), std::string::npos) << r.out;
    EXPECT_FALSE(game.exists("data/general.set"));
  }
}

}  // namespace

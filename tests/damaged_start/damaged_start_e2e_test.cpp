// The programs started headless on a game folder with one damaged file (cut short,
// garbage or empty), or with no sound output to be had: every start reaches the menu
// and leaves it by Exit, or fails saying what failed, and none dies of a signal or a
// sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

const std::string kLeaveMenu = qt::login_script() + "click 430 390\nwait 500\n";

enum class Damage { Truncated, Garbage, Empty };

std::string damaged(const std::vector<uint8_t>& original, Damage d) {
  switch (d) {
    case Damage::Truncated:
      return std::string(original.begin(), original.begin() + long(original.size() / 2));
    case Damage::Garbage: {
      std::string g(std::max<size_t>(original.size(), 64), '\0');
      uint32_t x = 12345;
      for (char& c : g) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
      }
      return g;
    }
    case Damage::Empty:
      return {};
  }
  return {};
}

const char* name_of(Damage d) {
  return d == Damage::Truncated ? "truncated" : d == Damage::Garbage ? "garbage" : "empty";
}

void expect_clean_run(const qt::RunResult& r, const std::string& what) {
  EXPECT_EQ(r.signal, 0) << what << ": " << r.describe();
  EXPECT_FALSE(r.timed_out) << what;
  EXPECT_EQ(r.status, 0) << what << ": " << r.describe();
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << what << ": " << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << ": " << r.err;
}

TEST(DamagedStart, EveryDamagedFileStillStartsAndLeaves) {
  qt::GameCopy game;
  const char* files[] = {
      "inf/sounds.ini",          // the sound table
      "sounds/cast.wav",         // a wave it names
      "sounds/reel.wav",         // the wave two effects share
      "inf/venues.ini",          // the venue catalogue
      "venues/HERON/pegs.ini",   // a venue's pegs
      "graphics/heron01.pcx",    // a peg picture
      "venues/HERON/tourn.ini",  // a venue's tournaments
      "venues/HERON/peg1.map",   // a peg's water map
  };
  for (const char* file : files) {
    auto original = game.read(file);
    ASSERT_TRUE(original) << file << " is not in the built game folder";
    for (Damage d : {Damage::Truncated, Damage::Garbage, Damage::Empty}) {
      game.write(file, damaged(*original, d));
      expect_clean_run(game.run({.program = "fishing", .script = kLeaveMenu}), std::string(file) + " " + name_of(d));
    }
    game.write(file, std::string(original->begin(), original->end()));
  }
}

// Both programs on a game folder with one of the files start-up needs damaged. Where
// start-up cannot go on, the run ends with a failure status and says which file failed
// (fishing on its text screen too); where the game carries on as before, it says once
// on standard error what was wrong with which file. Never a signal, a hang or a
// sanitizer report.
struct DamagedFile {
  const char* file;   // as stored in the game folder
  const char* named;  // how the messages name it
  bool start_fails;   // start-up cannot go on without it
  // Whether the report names the file for each damage (truncated, garbage, empty): a
  // file cut at a line end can still read as whole.
  bool reported[3];
};

class DamagedStartFile : public ::testing::TestWithParam<DamagedFile> {};

// Logs in and leaves by the menu's Exit (saying YES to the Windows program's question);
// after a failed start the last key answers the failure notice instead.
std::string answer_or_leave(std::string_view program) {
  std::string s = qt::login_script(program) + "click 430 390\nwait 1000\n";
  if (program == "vadedur") s += "click 275 258\nwait 500\n";
  return s + "key Space\nwait 500\n";
}

TEST_P(DamagedStartFile, FailsNamingItOrCarriesOnAndSaysWhy) {
  const DamagedFile& f = GetParam();
  for (const char* program : {"fishing", "vadedur"}) {
    qt::GameCopy game;
    if (!game.exists(f.file)) {
      // The settings files are written by a first run.
      ASSERT_EQ(game.run({.program = program, .script = answer_or_leave(program)}).status, 0);
    }
    auto original = game.read(f.file);
    ASSERT_TRUE(original) << f.file;
    for (Damage d : {Damage::Truncated, Damage::Garbage, Damage::Empty}) {
      const std::string what = std::string(program) + ", " + f.file + " " + name_of(d);
      game.write(f.file, damaged(*original, d));
      qt::RunResult r = game.run({.program = program, .script = answer_or_leave(program), .timeout_s = 120});
      EXPECT_EQ(r.signal, 0) << what << ": " << r.describe();
      EXPECT_FALSE(r.timed_out) << what;
      EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << what << ": " << r.err;
      EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << ": " << r.err;
      EXPECT_EQ(r.status, f.start_fails ? 1 : 0) << what << ": " << r.describe();
      if (f.start_fails) {
        EXPECT_NE(r.err.find("Quillmere cannot start: "), std::string::npos) << what << ": " << r.err;
        if (std::string(program) == "fishing") {
          EXPECT_NE(r.out.find(f.named), std::string::npos) << what << ": " << r.out;
        }
      }
      if (f.start_fails || f.reported[int(d)]) {
        EXPECT_NE(r.err.find(f.named), std::string::npos) << what << ": " << r.err;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStartFile,
    ::testing::Values(DamagedFile{"ENVIRON.INF", "ENVIRON.INF", true, {true, true, true}},
                      DamagedFile{"inf/fishing.ini", "inf/fishing.ini", false, {false, true, true}},
                      DamagedFile{"fonts/tm20.OVF", "fonts/tm20.OVF", false, {true, true, true}},
                      DamagedFile{"cursors/mscur1.ovc", "cursors/mscur1.OVC", true, {true, true, true}},
                      DamagedFile{"fish/roach.gsf", "fish/roach.gsf", false, {true, true, true}},
                      DamagedFile{"data/general.set", "data/general.set", false, {true, true, true}},
                      // Start-up does not read the venues: the game carries on, nothing to say.
                      DamagedFile{"inf/venues.ini", "inf/venues.ini", false, {false, false, false}}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) {
      std::string name = info.param.file;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The venue files as the match panel reads them (neither program's menu reaches the
// panel yet: its own program runs it, on the pre-session form of a single match).
// The panel carries on with its "<None>" names and says once what was wrong.
TEST(DamagedStart, VenueFilesTheMatchPanelReads) {
  const struct {
    const char* file;
    bool reported[3];  // truncated, garbage, empty: half a file still holds venue 0 and peg 1
  } files[] = {{"inf/venues.ini", {false, true, true}}, {"venues/HERON/pegs.ini", {false, true, true}}};
  qt::GameCopy game;
  for (const auto& f : files) {
    auto original = game.read(f.file);
    ASSERT_TRUE(original) << f.file;
    for (Damage d : {Damage::Truncated, Damage::Garbage, Damage::Empty}) {
      const std::string what = std::string(f.file) + " " + name_of(d);
      game.write(f.file, damaged(*original, d));
      qt::RunResult r = game.run({.program = "match_panel", .script = "wait 500\nkey Escape\n",
                                  .extra_args = {"0", "1"}});
      expect_clean_run(r, what);
      if (f.reported[int(d)]) {
        EXPECT_NE(r.err.find(std::string(f.file) + ": "), std::string::npos) << what << ": " << r.err;
      } else {
        EXPECT_EQ(r.err, "") << what;
      }
    }
    game.write(f.file, std::string(original->begin(), original->end()));
  }
}

// An undamaged game says nothing on standard error.
TEST(DamagedStart, AnUndamagedStartReportsNothing) {
  qt::GameCopy game;
  for (const char* program : {"fishing", "vadedur"}) {
    qt::RunResult r = game.run({.program = program, .script = answer_or_leave(program)});
    EXPECT_EQ(r.status, 0) << program << ": " << r.describe();
    EXPECT_EQ(r.err, "") << program;
  }
}

TEST(DamagedStart, NoSoundOutputToBeHad) {
  // The WAV file cannot be created, so the run falls back to the silent output.
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing",
                              .script = kLeaveMenu,
                              .extra_args = {"--sound-wav", (game.work_dir() / "no-such-folder" / "out.wav").string()}});
  expect_clean_run(r, "unwritable sound file");
}

}  // namespace

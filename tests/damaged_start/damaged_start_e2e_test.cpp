// fishing started headless on a game folder with one damaged file (cut short, garbage
// or empty), or with no sound output to be had: every start reaches the menu and
// leaves it by Exit, and none dies of a signal or a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST(DamagedStart, NoSoundOutputToBeHad) {
  // The WAV file cannot be created, so the run falls back to the silent output.
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing",
                              .script = kLeaveMenu,
                              .extra_args = {"--sound-wav", (game.work_dir() / "no-such-folder" / "out.wav").string()}});
  expect_clean_run(r, "unwritable sound file");
}

}  // namespace

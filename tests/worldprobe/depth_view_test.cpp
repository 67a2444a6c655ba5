// The peg depth view run headless through worldprobe: the tinted picture with its key
// strip, the reading under the pointer, and a peg without a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

constexpr const char* kProbe = "tests/worldprobe/worldprobe";

// The reading's box at the top right of the key strip.
qt::Image reading(const qt::GameCopy& game, const char* shot) {
  auto img = qt::read_png(game.shot(shot));
  EXPECT_TRUE(img) << shot;
  return img ? qt::crop(*img, 596, 2, 640, 16) : qt::Image{};
}

qt::RunResult run_depth(const qt::GameCopy& game, const std::string& script, const char* venue, const char* peg) {
  return game.run({.program = kProbe, .script = script, .extra_args = {"depth", venue, peg}});
}

TEST(DepthView, HeronMereFirstPegTintedUnderItsKeyStrip) {
  qt::GameCopy game;
  qt::RunResult r = run_depth(game, "wait 500\nmove 320 300\nwait 200\nshot depth.png\nclick 320 300\n", "0", "1");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("depth.png"), "worldprobe", "depth_0_1"));
}

TEST(DepthView, ReadsTheCellUnderThePointerInFeetAndInches) {
  // A map of land with one 30-inch cell, column 60 row 50 (pixels 300-304, 250-254).
  qt::GameCopy game;
  std::string map(49152, '\0');
  map[(60 * 96 + 50) * 4 + 3] = 30;
  game.write("venues/HERON/peg1.map", map);
  qt::RunResult r = run_depth(game,
                              "wait 500\nmove 302 252\nwait 200\nshot deep.png\n"
                              "move 100 200\nwait 200\nshot land.png\nclick 100 200\n",
                              "0", "1");
  ASSERT_EQ(r.status, 0) << r.describe();
  qt::Image deep = reading(game, "deep.png"), land = reading(game, "land.png");
  EXPECT_TRUE(qt::matches_golden(deep, "worldprobe", "depth_reading_2ft6"));
  EXPECT_TRUE(qt::matches_golden(land, "worldprobe", "depth_reading_land"));
  EXPECT_NE(deep, land);
}

TEST(DepthView, PegWithoutPictureEndsAtOnce) {
  // No input at all: the view must not wait for a click it never shows.
  qt::GameCopy game;
  game.remove("graphics/heron01.pcx");
  qt::RunResult r = run_depth(game, "", "0", "1");
  EXPECT_EQ(r.status, 0) << r.describe();
}

// The probe names every mode it has when its command line is wrong, and refuses a
// venue or peg that does not exist with status 2 and a word on which.
TEST(Worldprobe, UsageAndBadVenuesOrPegs) {
  qt::GameCopy game;
  qt::RunResult usage = game.run({.program = kProbe, .headless = false, .extra_args = {"fishing"}});
  EXPECT_EQ(usage.status, 2) << usage.describe();
  for (const char* mode : {"species V P", "bitesim FILE", "forecast", "depth V P", "bite N", "matchsim V KIND", "pegs from 1"})
    EXPECT_NE(usage.err.find(mode), std::string::npos) << mode << " in\n" << usage.err;
  const struct {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"depth", "3", "1"}, "there is no venue 3"},   {{"depth", "-1", "1"}, "there is no venue -1"},
      {{"depth", "0", "0"}, "venue 0 has no peg 0"},  {{"depth", "0", "99"}, "venue 0 has no peg 99"},
      {{"species", "0", "99"}, "venue 0 has no peg 99"}, {{"depth", "0"}, "usage:"},
  };
  for (const auto& b : bad) {
    // The species mode is text only: it takes no --headless.
    qt::RunResult r = game.run({.program = kProbe, .headless = b.args[0] != "species", .extra_args = b.args});
    EXPECT_EQ(r.status, 2) << b.says << ": " << r.describe();
    EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
  }
}

}  // namespace

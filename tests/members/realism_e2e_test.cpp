// The realism settings from the menu, headless on the fixture association: two visits
// that change the guest's level, switches and display options, the code that opens the
// extra levels (heard on the PC speaker), a damaged level, and the Windows program's
// screen, which reads no keys.
#include <gtest/gtest.h>

#include <string>

#include "tests/members/association_fixture.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

const std::string kRealism = "click 430 88\nwait 500\n";
const std::string kDown = "click 162 185\nwait 200\n", kUp = "click 488 185\nwait 200\n";
const std::string kDisplay = "click 325 335\nwait 300\n", kClose = "click 455 335\nwait 500\n";
const std::string kOptionsClose = "click 319 287\nwait 300\n";
const std::string kPark = "move 320 240\nwait 100\n";
const std::string kMenuExit = "click 430 390\nwait 500\n";
std::string row(int i) { return "click 325 " + std::to_string(217 + 20 * i) + "\nwait 200\n"; }
std::string option(int k) { return "click 319 " + std::to_string(200 + 25 * k) + "\nwait 200\n"; }
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The fixture's members.dat with the guest's words at these offsets changed.
std::string members_with(std::initializer_list<std::pair<size_t, int>> words) {
  std::string t = association::members_file();
  for (const auto& [at, v] : words) association::put16(t, at, v);
  return t;
}

TEST(RealismRun, TwoVisitsChangeTheGuestAndLeaveTheMenuAsItWas) {
  qt::GameCopy game;
  association::write(game);
  const std::string script = qt::login_script() + "shot menu0.png\n" + kRealism + times(kUp, 3) + kDown + row(0) +
                             kClose + kPark + "shot menu1.png\n" + kRealism + "type fun\nwait 200\n" +
                             times(kUp, 2) + row(4) + kDisplay + "shot display.png\n" + option(0) +
                             kOptionsClose + kClose + kPark + "shot menu2.png\n" + kMenuExit;
  const qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("display.png"), "members", "realism_display"));
  const auto m0 = qt::read_png(game.shot("menu0.png"));
  ASSERT_TRUE(m0);
  for (const char* after : {"menu1.png", "menu2.png"}) {
    const auto m = qt::read_png(game.shot(after));
    ASSERT_TRUE(m);
    EXPECT_EQ(qt::differing_pixels(*m0, *m), 0) << after;
  }
  // Level 6, the first switch off, the fifth on, rod quality on.
  EXPECT_EQ(game.read_text("members/members.dat"), members_with({{0, 6}, {33, 0}, {41, 1}, {43, 1}}));
}

// The code sounds 200 Hz for 50 ms once; a wrong third letter blocks it until
// Backspace, and until then ">>" stops at 5.
TEST(RealismRun, TheCodeIsHeardOnceAndAWrongLetterBlocksIt) {
  qt::GameCopy game;
  association::write(game);
  const auto wav = game.work_dir() / "realism.wav";
  const std::string script = qt::login_script() + kRealism + "type fuy\nwait 200\ntype fun\nwait 200\n" +
                             times(kUp, 3) + "key Backspace\nwait 100\ntype fun\nwait 500\n" + kClose + kMenuExit;
  const qt::RunResult r = game.run({.script = script, .extra_args = {"--sound-wav", wav.string()}});
  ASSERT_EQ(r.status, 0) << r.describe();
  const soundtest::StereoWave w = soundtest::read_stereo_wave(wav);
  const auto bursts = soundtest::bursts_of(w.left);
  ASSERT_EQ(bursts.size(), 1u) << "one tone and nothing else";
  EXPECT_NEAR(double(bursts[0].frames()) / 44.1, 50.0, 5.0);
  EXPECT_NEAR(soundtest::square_pitch(w.left, bursts[0]), 200.0, 10.0);
  EXPECT_EQ(game.read_text("members/members.dat"), members_with({{0, 5}}));
}

// A level of 9 read from the file: "Unknown level", ">>" does nothing, "<<" gives 8.
TEST(RealismRun, AnUnknownLevelCanOnlyBeLowered) {
  qt::GameCopy game;
  association::write(game);
  game.write("members/members.dat", members_with({{0, 9}}));
  const std::string script =
      qt::login_script() + kRealism + "shot unknown.png\n" + kUp + kDown + kClose + kMenuExit;
  const qt::RunResult r = game.run({.script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_TRUE(qt::matches_golden(game.shot("unknown.png"), "members", "realism_unknown_level"));
  EXPECT_EQ(game.read_text("members/members.dat"), members_with({{0, 8}}));
}

// The Windows program reads no keys: the code does nothing and the level stops at 5;
// the menu is drawn again and the table is kept at Exit.
TEST(RealismRun, VadedurKeepsTheLevelsToFive) {
  qt::GameCopy game;
  association::write(game);
  const std::string script = qt::login_script("vadedur") + kRealism + "type fun\nwait 200\n" + times(kUp, 4) +
                             kClose + "click 430 390\nwait 500\nclick 275 258\nwait 500\n";
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(game.read_text("members/members.dat"), members_with({{0, 5}}));
}

}  // namespace

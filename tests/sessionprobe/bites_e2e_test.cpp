// End-to-end runs of a fish from bite to keepnet through sessionprobe, headless on the
// virtual clock: Heron Mere peg 1, float fishing with maggots, the float put at 320,300.
// The copy's fish/ holds only a fixture species of tests/sessionprobe/fixtures/bite/
// (its README has the timing budget the scripts below rely on), and data/rod.set the
// line and hook. A bite comes on the first pass (2.6 s); its movements run to about
// 5.9 s and the fish holds the float under from about 6.7 s to 14.9 s or later.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;
using probe::kFinish;
using probe::with;

namespace {

// After the login (2.9 s): a strike in the settle at 3.9 s, in the hold at 9.0 s.
const std::string kInTheMovements = "wait 1000\n";
const std::string kInTheHold = "wait 6100\n";

const std::vector<std::string> kHeron = {"--venue", "0", "--peg", "1", "--kind", "0", "--rig", "320", "300"};

qt::RunResult run_probe(qt::GameCopy& game, const std::string& script, std::vector<std::string> args,
                        uint32_t seed = 1) {
  return game.run({.program = "sessionprobe", .script = qt::login_script("fishing") + script, .seed = seed,
                   .extra_args = with(kHeron, args)});
}

int32_t word(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, &bytes[at], 4);
  return v;
}

// A record file of one entry as the booking writes it: count 1, then the 139-byte
// entry of a TESTBITE landed at 320,300 on peg 1 of Heron Mere in September on
// Saturday 1 January 2000, in the day's drizzle at 4 degrees.
std::vector<uint8_t> one_record(int32_t drams) {
  const std::string bytes = qt::record_file_of({.species = "TESTBITE", .drams = drams, .temperature = 4,
                                                .number_caught = 1, .weight_caught = drams});
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void expect_nothing_booked(const qt::GameCopy& game) {
  for (const char* file : probe::kBiteRecordFiles) {
    const auto bytes = game.read(file);
    if (bytes) {
      EXPECT_EQ(*bytes, std::vector<uint8_t>(2, 0)) << file << ": an empty list";
    }
  }
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 4), 0) << "practice fish";
}

std::string crop_golden(const qt::GameCopy& game, const char* shot, int x0, int y0, int x1, int y1,
                        const char* golden) {
  const auto img = qt::read_png(game.shot(shot));
  if (!img) return std::string(shot) + " missing";
  const auto r = qt::matches_golden(qt::crop(*img, x0, y0, x1, y1), "sessionprobe", golden);
  return r ? "" : r.message();
}

// Struck in the hold and reeled with the button held, with no line snaps: the float
// under, the fight's net and gauges, the catch page and then the catch lines, the
// fish booked in all four record files and the member's statistics.
TEST(BiteRun, ALandedFishIsShownAndBookedEverywhere) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20);
  const qt::RunResult r = run_probe(game,
                                    kInTheHold + "shot under.png\nkey Space\nwait 200\ndown left\nwait 400\n"
                                                 "shot fight.png\nwait 10000\nshot page.png\nup left\nwait 500\n"
                                                 "key Space\nwait 2000\nshot after.png\n" + kFinish,
                                    {"--switches", "no_snaps"});
  ASSERT_EQ(r.status, 0) << r.describe();
  ASSERT_NE(r.out.find("fish: TESTBITE, 350 drams, outcome 1"), std::string::npos) << r.out;
  EXPECT_EQ(crop_golden(game, "under.png", 280, 260, 360, 380, "bite_held"), "");
  EXPECT_EQ(crop_golden(game, "fight.png", 0, 0, 62, 62, "fight_gauges"), "");
  EXPECT_EQ(crop_golden(game, "fight.png", 260, 420, 380, 480, "fight_net"), "");
  EXPECT_EQ(crop_golden(game, "page.png", 199, 99, 520, 252, "catch_page"), "");
  EXPECT_EQ(crop_golden(game, "after.png", 232, 3, 530, 36, "catch_lines"), "");

  const std::vector<uint8_t> want = one_record(350);
  for (const char* file : probe::kBiteRecordFiles) {
    const auto bytes = game.read(file);
    ASSERT_TRUE(bytes) << file;
    EXPECT_EQ(*bytes, want) << file;
  }
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 4), 1) << "practice fish";
  EXPECT_EQ(word(*info, 8), 350) << "practice weight";
  EXPECT_EQ(word(*info, 36), 1) << "float fish";
  EXPECT_EQ(word(*info, 320), 1) << "level 0 fish";
  EXPECT_EQ(word(*info, 24), 0) << "no missed bite";
}

// The same landing and a strike in the movements on other days: every fish landed is
// booked, every strike too early is a missed bite that books nothing.
TEST(BiteRun, LandedAndMissedOnOtherSeeds) {
  for (uint32_t seed : {2u, 3u}) {
    qt::GameCopy landed;
    probe::use_bite_fixture(landed, "testbite", 6, 20);
    const qt::RunResult r = run_probe(landed,
                                      kInTheHold + probe::kStrikeAndReel + "key Space\nwait 500\n" + kFinish,
                                      {"--switches", "no_snaps"}, seed);
    ASSERT_EQ(r.status, 0) << "seed " << seed << ": " << r.describe();
    EXPECT_NE(r.out.find("outcome 1"), std::string::npos) << "seed " << seed << ": " << r.out;
    const auto all_time = landed.read("data/records.dat");
    ASSERT_TRUE(all_time);
    EXPECT_EQ((*all_time)[0], 1) << "seed " << seed;
  }
  for (uint32_t seed : {1u, 2u, 3u}) {
    qt::GameCopy missed;
    probe::use_bite_fixture(missed, "testbite", 6, 20);
    const qt::RunResult r = run_probe(missed, kInTheMovements + "key Space\nwait 3000\n" + kFinish,
                                      {"--switches", "none"}, seed);
    ASSERT_EQ(r.status, 0) << "seed " << seed << ": " << r.describe();
    EXPECT_NE(r.out.find("outcome 0"), std::string::npos) << "seed " << seed << ": " << r.out;
    EXPECT_EQ(r.out.find("outcome 1"), std::string::npos) << "seed " << seed << ": " << r.out;
    const auto info = missed.read("members/inf0.dat");
    ASSERT_TRUE(info);
    EXPECT_EQ(word(*info, 24), 1) << "seed " << seed << ": one missed bite";
    expect_nothing_booked(missed);
  }
}

// A 3 lb 8 oz fish on a 1 lb line with the drag screwed up: the line parts, its
// banner stands 300 ticks and the scene comes back.
TEST(BiteRun, ASnappedLineShowsItsBannerAndBooksNothing) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbig", 1, 10);
  std::string up;
  for (int i = 0; i < 8; ++i) up += "wait 10\nkey Up\n";
  const qt::RunResult r =
      run_probe(game, kInTheHold + "key Space\n" + up + "wait 1000\nshot banner.png\nwait 2000\nshot back.png\n" + kFinish,
                {"--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: TESTBIG, 1150 drams, outcome -1"), std::string::npos) << r.out;
  EXPECT_EQ(crop_golden(game, "banner.png", 0, 195, 640, 240, "banner_snapped"), "");
  EXPECT_EQ(crop_golden(game, "back.png", 0, 195, 640, 240, "banner_gone"), "");
  expect_nothing_booked(game);
}

// Hook 24 in a band-7 fish, never reeled: the hook pulls out. The first bite comes to
// nothing on the hook-band test, so this fish bites at 17.7 s and holds from about 22 s.
TEST(BiteRun, AFishOffShowsItsBannerAndBooksNothing) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbig", 10, 24);
  const qt::RunResult r = run_probe(game, "wait 22100\nkey Space\nwait 1000\nshot banner.png\nwait 8000\n" + kFinish,
                                    {"--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: TESTBIG, 1139 drams, outcome -2"), std::string::npos) << r.out;
  EXPECT_EQ(crop_golden(game, "banner.png", 0, 195, 640, 240, "banner_fish_off"), "");
  expect_nothing_booked(game);
}

// The test-bite key (/) runs a bite of the TESTFISH species at TESTSIZE pounds as if
// the bite decision had chosen it: landed, the fish is booked and shown like any other.
// The fixture is off the venue's list, so no other bite comes.
TEST(BiteRun, TheTestBiteKeyPlaysAFishThatIsBookedWhenLanded) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  game.set_ini("Fishing", "TESTFISH", "TESTBITE");
  game.set_ini("Fishing", "TESTSIZE", "1");
  const qt::RunResult r = run_probe(game,
                                    "wait 100\ntype /\nwait 5000\n" + probe::kStrikeAndReel + "key Space\nwait 500\n" + kFinish,
                                    {"--switches", "no_snaps"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: TESTBITE, 256 drams, outcome 1"), std::string::npos) << r.out;
  for (const char* file : probe::kBiteRecordFiles) {
    const auto bytes = game.read(file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_EQ(bytes->size(), 141u) << file;
    EXPECT_EQ((*bytes)[0], 1) << file << ": one entry";
    EXPECT_EQ(word(*bytes, 2 + 126), 256) << file << ": its weight";
  }
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 4), 1) << "practice fish";
}

// Nothing of the catch page or a tackle change stays on the scene. The pointer stands at
// 150,330 (the rod to its left, clear of the page) while the fish is reeled and when
// its page comes up; after Continue and 5 s with the mouse still, the page's area and
// the water where the pointer stood are as before the bite. After T and the tackle
// screen's Finish (the pointer back in the middle, where the change puts it), the rod
// stands at the pointer at once, as the passes draw it once the mouse has moved.
TEST(BiteRun, NothingIsLeftOnTheSceneAfterTheCatchPageOrATackleChange) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  game.set_ini("Fishing", "TESTFISH", "TESTBITE");
  const std::string away_and_back = "move 200 240\nwait 300\nmove 320 240\nwait 300\n";
  const qt::RunResult r = run_probe(
      game,
      "move 150 330\nwait 300\nshot before.png\ntype /\nwait 5000\nkey Space\nwait 200\ndown left\nwait 300\n"
      "move 150 330\nwait 9700\nup left\nwait 500\nshot page.png\nclick 325 220\nwait 5000\nshot after.png\n"
      "move 320 240\nwait 300\nkey T\nwait 1000\nclick 603 25\nwait 4000\nshot tackle.png\n" + away_and_back + "shot moved.png\n" + kFinish,
      {"--switches", "no_snaps"});
  ASSERT_EQ(r.status, 0) << r.describe();
  ASSERT_NE(r.out.find("fish: TESTBITE, 256 drams, outcome 1"), std::string::npos) << r.out;
  const auto before = qt::read_png(game.shot("before.png")), page = qt::read_png(game.shot("page.png")),
             after = qt::read_png(game.shot("after.png")), tackle = qt::read_png(game.shot("tackle.png")),
             moved = qt::read_png(game.shot("moved.png"));
  ASSERT_TRUE(before && page && after && tackle && moved);
  const struct {
    const char* what;
    int x0, y0, x1, y1;
  } areas[] = {{"the page's area", 199, 99, 520, 252}, {"where the pointer stood", 140, 320, 180, 360}};
  for (const auto& a : areas) {
    SCOPED_TRACE(a.what);
    EXPECT_EQ(qt::differing_pixels(qt::crop(*before, a.x0, a.y0, a.x1, a.y1), qt::crop(*after, a.x0, a.y0, a.x1, a.y1)), 0);
  }
  EXPECT_GT(qt::differing_pixels(qt::crop(*before, 199, 99, 520, 252), qt::crop(*page, 199, 99, 520, 252)), 0)
      << "the page was up";
  // Below the control panel the tackle change's picture is the passes' own.
  EXPECT_EQ(qt::differing_pixels(qt::crop(*tackle, 0, 61, 640, 480), qt::crop(*moved, 0, 61, 640, 480)), 0);
}

// With JDEBUG the bites still come and warn, but none is offered: a strike in what
// would be the hold does nothing, no bite is missed and nothing is booked.
TEST(BiteRun, UnderJdebugABiteIsCountedButNeverOffered) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20);
  game.set_ini("Fishing", "JDEBUG", "1");
  const qt::RunResult r =
      run_probe(game, kInTheHold + "key Space\nwait 1000\n" + kFinish + probe::kDiagnosticKeys, {"--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("fish: TESTBITE, 350 drams, outcome 0"), std::string::npos) << r.out;
  const auto info = game.read("members/inf0.dat");
  ASSERT_TRUE(info);
  EXPECT_EQ(word(*info, 24), 0) << "no missed bite";
  expect_nothing_booked(game);
}

}  // namespace

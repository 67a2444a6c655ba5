// The Windows program's fishing session, headless, from its menu as a player plays it:
// its keys reach the session (the bale arm, the cast, the test bite, the catch page's
// Enter, Escape and the finish question), the Windows strike (the right button alone,
// and only with a rod and reel), the fish showing at the surface over a shallow rig,
// the "Fishing sounds" switch and the mouse speed of data/sndsets.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
namespace fr = fishing_runs;

namespace {

const std::string kLogin = qt::login_script("vadedur");
// "Go fishing !", then "Go fishing": the session is up after this.
const std::string kToSession = fr::kGoFishing + fr::kStartSession;
// The bale arm opened and the cast key, 700 ms of sweep and 300 ms of power: the float
// lands on Heron Mere's peg 1 and settles.
const std::string kCast = "key b\nwait 50\nkey c\nwait 700\ndown left\nwait 300\nup left\nwait 3000\n";
// The test-bite key; 5.5 s on the fixture fish holds the float under (its movements and
// pull-under take about 4.8 s in 4 ms frames).
const std::string kBiteToTheHold = "type /\nwait 5500\n";
const std::string kRightClick = "down right\nwait 100\nup right\n";
constexpr const char* kExitYes = "click 430 390\nwait 500\nclick 275 258\nwait 500\n";

// The fixture fish, bitten only through the test-bite key, on a float set `depth`
// inches deep; the guest has "No line snaps" on.
void use_test_fish(qt::GameCopy& game, int depth) {
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  auto rod = game.read("data/rod.set");
  ASSERT_TRUE(rod && rod->size() == 36u);
  (*rod)[8] = uint8_t(depth);
  game.write("data/rod.set", std::string(rod->begin(), rod->end()));
  game.set_ini("Fishing", "TESTFISH", "TESTBITE");
  fr::use_guest_without_snaps(game);
}

std::optional<qt::Image> shot(const qt::GameCopy& game, const char* name) { return qt::read_png(game.shot(name)); }

// Pixels that differ between two shots inside [x0, x1) by [y0, y1) but outside the
// columns [skip0, skip1).
int differing_outside(const qt::Image& a, const qt::Image& b, int x0, int y0, int x1, int y1, int skip0, int skip1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((x < skip0 || x >= skip1) && a.at(x, y) != b.at(x, y)) ++n;
  return n;
}

}  // namespace

// The whole session by the Windows keys: the cast lands (the line's length shows), the
// test bite's fish is struck by the right button in its hold (showing at the surface
// over the 10-inch rig), reeled in with the left button, its page left by Enter with
// nothing of it left on the water; Escape and YES give the menu back, Exit to Windows
// and YES end with status 0, the fish booked and the settings saved.
TEST(VadedurSession, PlayedFromTheMenuByItsOwnKeys) {
  qt::GameCopy game;
  use_test_fish(game, 10);
  game.remove("data/sndsets.dat");
  // The fish shows at the surface for the hold's first two periods (64 ms), from about
  // 4.84 s after the bite key.
  const std::string script = kLogin + kToSession + "shot session.png\n" + kCast + "shot cast.png\n" +
                             "type /\nwait 4800\nshot under.png\nwait 60\nshot fish.png\nwait 740\nshot hold.png\n" +
                             kRightClick + "wait 200\ndown left\nwait 10000\nup left\nwait 500\n"
                             "shot page.png\nkey Enter\nwait 2000\nshot after.png\nkey Escape\nwait 500\n"
                             "click 270 280\nwait 1500\nshot menu.png\n" + kExitYes;
  const qt::RunResult r = game.run({.program = "vadedur", .script = script});
  ASSERT_EQ(r.status, 0) << r.describe();
  const auto session = shot(game, "session.png"), cast = shot(game, "cast.png"), under = shot(game, "under.png"),
             fish = shot(game, "fish.png"), hold = shot(game, "hold.png"), page = shot(game, "page.png"),
             after = shot(game, "after.png"), menu = shot(game, "menu.png");
  ASSERT_TRUE(session && cast && under && fish && hold && page && after && menu);

  // The line's length and slack show once the tackle is in the water.
  EXPECT_NE(qt::crop(*session, 122, 21, 159, 54), qt::crop(*cast, 122, 21, 159, 54)) << "the cast did not land";
  // The fish over the float (pulled under at 324,370), then the water as it was.
  EXPECT_TRUE(qt::matches_golden(qt::crop(*fish, 300, 340, 350, 390), "vadedur", "surface_fish"));
  EXPECT_GT(qt::differing_pixels(qt::crop(*under, 300, 340, 350, 390), qt::crop(*fish, 300, 340, 350, 390)), 20);
  EXPECT_EQ(qt::crop(*under, 300, 340, 350, 390), qt::crop(*hold, 300, 340, 350, 390)) << "the fish was left";
  EXPECT_TRUE(qt::matches_golden(qt::crop(*page, 199, 99, 520, 252), "vadedur", "catch_page"));
  // Enter took the page away; the rod stands upright since the strike (its columns
  // aside, the page's area is the water as before the bite).
  EXPECT_EQ(differing_outside(*cast, *after, 199, 99, 520, 252, 300, 341), 0);
  EXPECT_LE(qt::differing_pixels(*menu, *qt::read_png(qt::source_dir() / "tests/frontend/golden/vadedur_menu.png")),
            qt::kTwoPointers)
      << "the menu again";

  for (const char* file : probe::kBiteRecordFiles) {
    const auto bytes = game.read(file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_EQ(bytes->size(), 141u) << file;
    EXPECT_EQ((*bytes)[0], 1) << file << ": one entry";
  }
  EXPECT_EQ(game.read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 1, 5, 0, 0})) << "saved at the exit";
}

// The Windows strike is the right button alone, and only with a rod and reel: the
// space bar in the hold, or the right button with a pole (the rod file's TYPE 2),
// leaves the float under and starts no fight (the reel picture does not replace the
// glasses). F12 ends the run from the bite's own polls.
TEST(VadedurSession, OnlyTheRightButtonStrikesAndOnlyWithARod) {
  struct Case {
    const char* what;
    const char* strike;
    uint8_t rod_type;
    bool fights;
  } cases[] = {
      {"space bar, rod and reel", "key Space\n", 1, false},
      {"right button, pole", "down right\nwait 100\nup right\n", 2, false},
      {"right button, rod and reel", "down right\nwait 100\nup right\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qt::GameCopy game;
    use_test_fish(game, 72);
    std::vector<uint8_t> equip(99, 0);
    equip[34] = c.rod_type;  // the rod's TYPE
    game.write("data/equip.dat", std::string(equip.begin(), equip.end()));
    const std::string script = kLogin + kToSession + kCast + kBiteToTheHold + "shot hold.png\n" + c.strike +
                               "wait 300\nshot struck.png\nkey F12\n";
    const qt::RunResult r = game.run({.program = "vadedur", .script = script});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto hold = shot(game, "hold.png"), struck = shot(game, "struck.png");
    ASSERT_TRUE(hold && struck);
    EXPECT_EQ(qt::crop(*hold, 0, 0, 62, 62) != qt::crop(*struck, 0, 0, 62, 62), c.fights);
  }
}

// "Fishing sounds" off: the cast makes no sound (the bale arm, the cast, the line
// running out, the splash); on, they are in the run's WAV. Only the start-up's beep
// (no data/equip.dat in the copy) comes before.
TEST(VadedurSession, TheFishingSoundsSwitchSilencesTheSessionsEffects) {
  for (uint8_t on : {0, 1}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    game.write("data/sndsets.dat", std::string{1, 1, 1, 1, char(on), 5, 0, 0});
    const qt::RunResult r = game.run({.program = "vadedur",
                                      .script = kLogin + kToSession + kCast + "key F12\n",
                                      .extra_args = {"--sound-wav", "out.wav"}});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    const std::vector<int16_t> s = wav_effects::samples_of(*wav);
    // From 1 s on (the beep is over): the session set up at about 6.7 s, the cast after.
    const size_t from = 2 * 44100;
    ASSERT_GT(s.size(), 2 * 9 * 44100u);
    const int loudest = std::abs(*std::max_element(s.begin() + from, s.end(), [](int16_t a, int16_t b) {
      return std::abs(a) < std::abs(b);
    }));
    if (on) EXPECT_GT(loudest, 1000);
    else EXPECT_EQ(loudest, 0);
  }
}

// The mouse speed of data/sndsets.dat sets the session's pointer divisor: at speed 7
// (divisor 3) the held mouse's motion moves the rod a third as far as at speed 9
// (divisor 1): 90 frame pixels there draw the rod as 30 do here, and 30 draw it
// elsewhere.
TEST(VadedurSession, TheMouseSpeedDividesTheHeldMotion) {
  struct Case {
    uint8_t speed;
    const char* motion;
  } cases[] = {{9, "motion 30 -15\n"}, {7, "motion 90 -45\n"}, {7, "motion 30 -15\n"}};
  std::vector<qt::Image> rods;
  for (const Case& c : cases) {
    qt::GameCopy game;
    game.write("data/sndsets.dat", std::string{1, 1, 1, 1, 1, 5, char(c.speed), 0});
    const qt::RunResult r = game.run(
        {.program = "vadedur", .script = kLogin + kToSession + c.motion + "wait 500\nshot rod.png\nkey F12\n"});
    ASSERT_EQ(r.status, 0) << r.describe();
    const auto img = shot(game, "rod.png");
    ASSERT_TRUE(img);
    rods.push_back(qt::crop(*img, 0, 61, 640, 480));
  }
  EXPECT_EQ(qt::differing_pixels(rods[0], rods[1]), 0) << "90 at a third is 30";
  EXPECT_GT(qt::differing_pixels(rods[0], rods[2]), 0) << "30 at a third is 10";
}

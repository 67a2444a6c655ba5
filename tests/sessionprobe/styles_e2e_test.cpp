// End-to-end bites of every fishing style and the groundbait catapult, through
// sessionprobe headless on the virtual clock: Heron Mere peg 1 with the tackle put at
// 320,300 by --rig. The copy's fish/ holds only the fixture TESTALL (it takes maggots,
// meat, a spinner and a dry fly; see tests/sessionprobe/fixtures/bite/README.md for
// the timing budget), kept off the venue's list unless a test lists it, and
// data/rod.set carries the rig. --bite 1 TESTALL 350 starts a bite a second after the
// first pass (at about 3.4 s, after the login script's 2.9 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
using probe::kFinish;
using probe::RodSet;
using probe::summary_value;
using probe::with;

namespace {

const std::vector<std::string> kHeron = {"--venue", "0", "--peg", "1", "--kind", "0", "--rig", "320", "300",
                                         "--switches", "none"};
const std::vector<std::string> kBite = {"--bite", "1", "TESTALL", "350"};

// The rigs: bait numbers of inf/baits.ini, ledgers of inf/ledgers.ini.
constexpr int kMaggot = 0, kHemp = 8, kCrumb = 13, kSpinner = 14, kDryFly = 17;
const RodSet kFloat{.bait = kMaggot};
const RodSet kLedger{.ledger = 1, .style = 1};   // a 1/4 oz bomb: 7 drams with maggots
const RodSet kFreeline{.ledger = 0, .style = 1}; // 3 drams: no indicator
const RodSet kSpinning{.bait = kSpinner, .style = 2};
const RodSet kFly{.bait = kDryFly, .style = 3};

qt::RunResult run(qt::GameCopy& game, const RodSet& rod, const std::string& script, std::vector<std::string> args,
                  bool listed = false) {
  probe::use_fixture_species(game, "testall", listed);
  probe::write_rod_set(game, rod);
  return probe::run_probe(game, script, with(kHeron, args));
}

// The value after " key " on the last line that starts with `prefix` (a command line's
// fields are separated by spaces).
std::string field_of(const std::string& out, const std::string& prefix, const std::string& key) {
  std::string value;
  for (const std::string& l : qt::lines_of(out)) {
    if (l.rfind(prefix, 0) != 0) continue;
    const size_t at = l.find(" " + key + " ");
    if (at == std::string::npos) continue;
    const std::string rest = l.substr(at + key.size() + 2);
    value = rest.substr(0, rest.find(' '));
  }
  return value;
}

// The line "bite: result R, reaction N (name), struck|not struck" without its name.
std::string bite_line(const std::string& out) {
  for (const std::string& l : qt::lines_of(out))
    if (l.rfind("bite: ", 0) == 0) return l;
  return "";
}

std::string crop_check(const qt::GameCopy& game, const std::string& shot, int x0, int y0, int x1, int y1,
                       const std::string& golden) {
  const auto img = qt::read_png(game.shot(shot));
  if (!img) return shot + " missing";
  const auto r = qt::matches_golden(qt::crop(*img, x0, y0, x1, y1), "sessionprobe", golden);
  return r ? "" : r.message();
}

std::optional<qt::Image> crop_of(const qt::GameCopy& game, const std::string& shot, int x0, int y0, int x1, int y1) {
  const auto img = qt::read_png(game.shot(shot));
  if (!img) return std::nullopt;
  return qt::crop(*img, x0, y0, x1, y1);
}

// The indicator's box.
constexpr int kBox[4] = {598, 438, 640, 480};

}  // namespace

// Under JDEBUG the bites are counted, not offered: each rig's first bites come within
// 8 s, a float, a ledger with an indicator and one fished freeline, a spinner and a fly.
TEST(StyleBites, EveryStyleBites) {
  const struct {
    const char* name;
    RodSet rod;
  } rigs[] = {{"float", kFloat}, {"ledger", kLedger}, {"freeline", kFreeline}, {"spinning", kSpinning}, {"fly", kFly}};
  for (const auto& rig : rigs) {
    qt::GameCopy game;
    game.set_ini("Fishing", "JDEBUG", "1");
    const qt::RunResult r = run(game, rig.rod, "wait 8000\n" + kFinish + probe::kDiagnosticKeys, {}, true);
    ASSERT_EQ(r.status, 0) << rig.name << ": " << r.describe();
    EXPECT_NE(r.out.find("fish: TESTALL"), std::string::npos) << rig.name << ": " << r.out;
  }
}

// Each indicator at rest, moving through the bite's lifts, dips and bobs, pulled right
// round in the hold, and back at rest after the strike, which hooks (a reaction 7).
// The drop-off light bleeps through the movements and sounds its long tone once.
TEST(LedgerBite, EachIndicatorShowsTheBiteAndTheStrikeInTheHoldHooks) {
  for (int kind = 1; kind <= 4; ++kind) {
    qt::GameCopy game;
    RodSet rod = kLedger;
    rod.kind = kind;
    const std::string k = std::to_string(kind);
    const qt::RunResult r = run(game, rod,
                                "wait 200\nshot rest.png\nwait 850\nshot moving.png\nwait 6500\nshot hold.png\n"
                                "key Space\nwait 1000\nshot after.png\n" + kFinish,
                                with(kBite, {"--sound-wav", "out.wav"}));
    ASSERT_EQ(r.status, 0) << "kind " << k << ": " << r.describe();
    EXPECT_EQ(bite_line(r.out), "bite: result 1, reaction 7 (hold), struck, auto retrieve 0") << "kind " << k;
    for (const char* shot : {"rest", "moving", "hold", "after"})
      EXPECT_EQ(crop_check(game, std::string(shot) + ".png", kBox[0], kBox[1], kBox[2], kBox[3],
                           "ledger_box_k" + k + "_" + shot),
                "")
          << "kind " << k;
    if (kind != 4) continue;
    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    EXPECT_EQ(probe::first_missing_effect(game, mix, {"bitedet1", "bitedet2", "bitedet5"}), "");
    EXPECT_FALSE(mix.take(probe::effect(game, "bitedet5"), 0)) << "the long tone sounds once";
  }
}

// Left alone, the fish lets go after its hold (the fixture's hold shortened to 54
// periods): a reaction 8. With the button held as it bites, it takes the retrieved bait
// at once: a reaction 9.
TEST(LedgerBite, UnstruckTheFishLetsGoAndAReeledBaitIsTakenAtOnce) {
  {
    qt::GameCopy game;
    probe::use_fixture_species(game, "testall", false);
    std::string species = game.read_text("fish/testall.gsf");
    const size_t at = species.find("BITESTRIKE 45 50");
    ASSERT_NE(at, std::string::npos);
    species.replace(at, 16, "BITESTRIKE 1 1");
    game.write("fish/testall.gsf", species);
    probe::write_rod_set(game, kLedger);
    const qt::RunResult r = probe::run_probe(game, "wait 9000\n" + kFinish, with(kHeron, kBite));
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(bite_line(r.out), "bite: result -1, reaction 8 (let go), not struck, auto retrieve 0");
  }
  {
    qt::GameCopy game;
    const qt::RunResult r = run(game, kLedger, "wait 200\ndown left\nwait 1000\nup left\nwait 300\n" + kFinish, kBite);
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(bite_line(r.out), "bite: result -1, reaction 9 (retrieved), not struck, auto retrieve 0");
  }
}

// On the River Wendle's flow the light bomb rolls downstream (west) until the line
// holds it, lying at its cell's depth; the heaviest lead never moves.
TEST(LedgerRoll, ALightBombRollsWithTheFlowAndTheHeaviestHolds) {
  const std::vector<std::string> wendle = {"--venue", "2", "--peg", "1", "--kind", "0", "--rig", "320", "300",
                                           "--switches", "none", "--trace"};
  struct Pass {
    double x, y, depth;
  };
  auto passes = [](const std::string& out) {
    std::vector<Pass> all;
    for (const std::string& l : qt::lines_of(out)) {
      Pass p{};
      if (std::sscanf(l.c_str(), "pass %*d us %*d phase %*d shown %*d x %lf y %lf depth %lf", &p.x, &p.y, &p.depth) ==
          3)
        all.push_back(p);
    }
    return all;
  };
  for (int ledger : {1, 6}) {
    qt::GameCopy game;
    probe::use_fixture_species(game, "testall", false);
    probe::write_rod_set(game, {.ledger = ledger, .style = 1});
    const qt::RunResult r = game.run({.program = "sessionprobe",
                                      .script = qt::login_script("fishing") + "wait 20000\n" + kFinish,
                                      .seed = 1,
                                      .extra_args = wendle});
    ASSERT_EQ(r.status, 0) << r.describe();
    const std::vector<Pass> p = passes(r.out);
    ASSERT_GT(p.size(), 4000u);
    if (ledger == 6) {
      for (const Pass& q : p) ASSERT_TRUE(q.x == 320.0 && q.y == 300.0) << "the gripper lead held";
      continue;
    }
    EXPECT_LT(p[500].x, 300.0) << "rolling west with the flow";
    EXPECT_EQ(p[p.size() - 1].x, p[p.size() - 500].x) << "held by the line at the end";
    EXPECT_LT(p.back().x, p[500].x);
    EXPECT_GT(p[500].depth, 100.0) << "on the bottom";
  }
}

// Freeline and fly tackle have no indicator box. At the bite the marker goes and the
// small fish rises at the rig; a strike while it rises is a reaction 6, in its run a 7
// (which hooks); with the button held it takes at once (9).
TEST(TipBite, FreelineAndFlyBitesRiseAndRun) {
  for (const RodSet* rod : {&kFreeline, &kFly}) {
    const std::string name = rod == &kFreeline ? "freeline" : "fly";
    {
      qt::GameCopy game;
      const qt::RunResult r = run(game, *rod,
                                  "wait 200\nshot rest.png\nwait 350\nshot rise.png\nwait 1000\nshot run.png\n"
                                  "key Space\nwait 500\n" + kFinish,
                                  kBite);
      ASSERT_EQ(r.status, 0) << name << ": " << r.describe();
      EXPECT_EQ(bite_line(r.out), "bite: result 1, reaction 7 (hold), struck, auto retrieve 0") << name;
      EXPECT_EQ(crop_check(game, "rest.png", kBox[0], kBox[1], kBox[2], kBox[3], "ledger_box_none"), "") << name;
      EXPECT_EQ(crop_check(game, "rise.png", 290, 270, 340, 320, "tip_rise_" + name), "") << name;
      EXPECT_EQ(crop_check(game, "run.png", 290, 270, 340, 320, "tip_run_" + name), "") << name;
    }
    {
      qt::GameCopy game;
      const qt::RunResult r = run(game, *rod, "wait 550\nkey Space\nwait 500\n" + kFinish, kBite);
      ASSERT_EQ(r.status, 0) << name << ": " << r.describe();
      EXPECT_NE(bite_line(r.out).find("reaction 6 (pull under), struck"), std::string::npos) << name << ": " << r.out;
    }
    {
      qt::GameCopy game;
      const qt::RunResult r = run(game, *rod, "wait 200\ndown left\nwait 1000\nup left\nwait 300\n" + kFinish, kBite);
      ASSERT_EQ(r.status, 0) << name << ": " << r.describe();
      EXPECT_EQ(bite_line(r.out), "bite: result -1, reaction 9 (retrieved), not struck, auto retrieve 0") << name;
    }
  }
}

// A fish shows at a lure shallower than 12 inches: the small fish over it and a splash.
// Here the bite comes as the lure lands (at 2.6 s, during the login's last steps), and
// it is struck later in its run: a reaction 7, and the screen is the scene again. On a
// lure deeper down (the bottom, or retrieved at 21 inches) no fish shows and nothing
// sounds; a strike while the automatic retrieve runs turns it off.
TEST(LureBite, AFishShowsAtAShallowLureAndTheStrikeStopsTheRetrieve) {
  {
    qt::GameCopy game;
    probe::use_fixture_species(game, "testall", false);
    probe::write_rod_set(game, kSpinning);
    const std::string script = "wait 2000\nclick 320 280\nwait 300\nclick 460 415\nwait 275\nshot fish.png\n"
                               "wait 1000\nkey Space\nwait 300\ntype x\nwait 200\n" + kFinish;
    const qt::RunResult r =
        game.run({.program = "sessionprobe", .script = script, .seed = 1,
                  .extra_args = with(kHeron, {"--bite", "0", "TESTALL", "350", "--sound-wav", "out.wav"})});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(bite_line(r.out), "bite: result 1, reaction 7 (hold), struck, auto retrieve 0");
    EXPECT_EQ(crop_check(game, "fish.png", 290, 270, 340, 320, "lure_fish"), "");
    EXPECT_EQ(field_of(r.out, "command 0:", "screen_is_back"), "1") << "the fish presented away";
    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    EXPECT_TRUE(mix.take(probe::effect(game, "fysplash"), 0)) << "the fish's splash";
  }
  for (const bool retrieving : {false, true}) {
    qt::GameCopy game;
    const qt::RunResult r = run(game, kSpinning,
                                std::string("wait 100\nshot rest.png\n") + (retrieving ? "type a\n" : "") +
                                    "wait 450\nshot deep.png\nwait 1000\nkey Space\nwait 300\n" + kFinish,
                                with(kBite, {"--sound-wav", "out.wav"}));
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(bite_line(r.out), "bite: result 1, reaction 7 (hold), struck, auto retrieve 0") << retrieving;
    if (retrieving) {
      EXPECT_EQ(field_of(r.out, "command 11:", "auto_retrieve"), "1");
    }
    const auto rest = crop_of(game, "rest.png", 290, 270, 320, 300), deep = crop_of(game, "deep.png", 290, 270, 320, 300);
    ASSERT_TRUE(rest && deep);
    EXPECT_EQ(qt::differing_pixels(*rest, *deep), 0) << "no fish over a deep lure: " << retrieving;
    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    EXPECT_FALSE(mix.take(probe::effect(game, "fysplash"), 0)) << "no splash for a deep lure: " << retrieving;
  }
}

namespace {

// The landing's plop as the mix holds it: played at 60,000 Hz, over five times its
// own rate, read back at the mix's 11,025 Hz.
std::vector<int16_t> played_fast(const std::vector<int16_t>& wave, double rate) {
  std::vector<int16_t> out;
  const double step = rate / 11025.0;
  for (double at = 0; at + 1 < double(wave.size()); at += step) {
    const size_t i = size_t(at);
    const double f = at - double(i);
    out.push_back(int16_t(double(wave[i]) * (1 - f) + double(wave[i + 1]) * f));
  }
  return out;
}

struct Cell {
  int column, row, loads, fed;
};

std::vector<Cell> fed_cells(const std::string& out) {
  std::vector<Cell> cells;
  for (const std::string& l : qt::lines_of(out)) {
    Cell c{};
    if (std::sscanf(l.c_str(), "cell %d %d loads %d fed %d", &c.column, &c.row, &c.loads, &c.fed) == 4)
      cells.push_back(c);
  }
  return cells;
}

bool same_rows(const qt::GameCopy& game, const char* a, const char* b, int top, int bottom) {
  const auto x = crop_of(game, a, 0, top, 640, bottom + 1), y = crop_of(game, b, 0, top, 640, bottom + 1);
  return x && y && qt::differing_pixels(*x, *y) == 0;
}

const RodSet kMix{.mix = {kCrumb, kHemp}};

}  // namespace

// G aims a green ellipse at the float, red over the bank; a click at 500,250 fires crumb
// and hemp: the twang, three loads round map cell 100,50 (the aimed one at least one)
// stamped with one second, and 300 passes later the plop and a ring that grows and is
// gone 40 steps on, leaving the water as it was.
TEST(Catapult, AShotFeedsTheCellsRoundTheAimAndSplashesWhereItLands) {
  qt::GameCopy game;
  game.remove("fish");
  probe::write_rod_set(game, kMix);
  const qt::RunResult r =
      probe::run_probe(game,
                       "wait 300\nshot before.png\nkey G\nwait 100\nshot aim.png\nmove 100 465\nwait 100\n"
                       "shot land.png\nclick 500 250\nwait 900\nshot flying.png\nwait 300\nshot ring.png\nwait 600\n"
                       "shot after.png\n" + kFinish,
                       with(kHeron, {"--sound-wav", "out.wav"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(crop_check(game, "aim.png", 300, 290, 341, 311, "catapult_aim"), "");
  EXPECT_EQ(crop_check(game, "land.png", 80, 455, 121, 476, "catapult_aim_bank"), "");
  EXPECT_EQ(summary_value(r.out, "groundbait:", "count"), "3");
  const std::vector<Cell> cells = fed_cells(r.out);
  ASSERT_FALSE(cells.empty()) << r.out;
  int loads = 0, aimed = 0;
  for (const Cell& c : cells) {
    EXPECT_LE(std::abs(c.column - 100), 3);
    EXPECT_LE(std::abs(c.row - 50), 3);
    EXPECT_EQ(c.fed, cells[0].fed) << "all fed at the click's second";
    loads += c.loads;
    if (c.column == 100 && c.row == 50) aimed = c.loads;
  }
  EXPECT_EQ(loads, 3);
  EXPECT_GE(aimed, 1);
  EXPECT_TRUE(same_rows(game, "before.png", "flying.png", 230, 270)) << "no ring while the ball flies";
  EXPECT_FALSE(same_rows(game, "before.png", "ring.png", 230, 270)) << "the ring on the water";
  EXPECT_TRUE(same_rows(game, "before.png", "after.png", 230, 270)) << "the ring gone";

  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  const auto twang = mix.take(probe::effect(game, "catapult"), 0);
  ASSERT_TRUE(twang);
  const auto plop = mix.take(played_fast(probe::effect(game, "gbait"), 60000), *twang);
  ASSERT_TRUE(plop);
  // 300 passes of 3.78 ms; the headless mixer starts sounds to within 0.19 s.
  EXPECT_NEAR(wav_effects::Mix::seconds(*plop - *twang), 300 * 0.00378, 0.25);
}

// A second shot while the first ball flies: that ball never splashes but its loads
// stay (six in all). A shot at the bank twangs and lands nothing. An empty mix: G does
// nothing at all.
TEST(Catapult, ASecondShotCancelsTheSplashABankShotLandsNothingAndNoMixNoShot) {
  {
    qt::GameCopy game;
    game.remove("fish");
    probe::write_rod_set(game, kMix);
    const qt::RunResult r = probe::run_probe(
        game, "wait 300\nkey G\nwait 100\nclick 500 250\nwait 300\nkey G\nwait 100\nclick 450 250\nwait 2500\n" + kFinish,
        with(kHeron, {"--sound-wav", "out.wav"}));
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(summary_value(r.out, "groundbait:", "count"), "6");
    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    const std::vector<int16_t> plop = played_fast(probe::effect(game, "gbait"), 60000);
    EXPECT_EQ(probe::first_missing_effect(game, mix, {"catapult", "catapult"}), "");
    EXPECT_TRUE(mix.take(plop, 0)) << "the second ball's splash";
    EXPECT_FALSE(mix.take(plop, 0)) << "only one";
  }
  {
    qt::GameCopy game;
    game.remove("fish");
    probe::write_rod_set(game, kMix);
    const qt::RunResult r = probe::run_probe(
        game, "wait 300\nkey G\nwait 100\nmove 100 465\nwait 100\nclick 100 465\nwait 2000\n" + kFinish,
        with(kHeron, {"--sound-wav", "out.wav"}));
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(summary_value(r.out, "groundbait:", "count"), "0");
    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    EXPECT_TRUE(mix.take(probe::effect(game, "catapult"), 0));
    EXPECT_FALSE(mix.take(played_fast(probe::effect(game, "gbait"), 60000), 0));
  }
  {
    qt::GameCopy game;
    game.remove("fish");
    probe::write_rod_set(game, {});
    const qt::RunResult r =
        probe::run_probe(game, "wait 300\nshot before.png\nkey G\nwait 300\nshot after.png\n" + kFinish, kHeron);
    ASSERT_EQ(r.status, 0) << r.describe();
    // Below the control panel, whose clock goes on.
    EXPECT_TRUE(same_rows(game, "before.png", "after.png", 61, 479));
  }
}

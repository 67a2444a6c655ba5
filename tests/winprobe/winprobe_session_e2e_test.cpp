// vadedur's fishing session through "winprobe session", headless: a pole's sections and
// its rig laid at the tip, the reel's speed steps, a fish played on a pole's elastic and
// on a rod's drag, the depth gauge, and the sound and control settings at work (the
// peg's constant sound, "Fishing sounds", a page's SOUND line, the mouse speed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;

namespace {

// The fixture pole (LENGTH 200, 3 sections), last of the rods in name order.
std::string bar_pole(int max_length) {
  return "[TACKLE]\r\nREF=BARPOLE\r\nNAME=Bar test pole\r\nTYPE=2\r\nLENGTH=200\r\nMAXLENGTH=" +
         std::to_string(max_length) + "\r\nSECTIONS=3\r\nMINLINE=2\r\nMAXLINE=8\r\n";
}
const std::vector<std::string> kHeron = {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", "12",
                                         "--switches", "none"};
const std::vector<std::string> kOnBarPole = {"--rod", "BARPOLE", "--elastic", "5", "--poleline", "4"};

// A session of vadedur on Heron Mere's peg 1 through winprobe (no ambient sounds), the
// login first; the probe's own options and the test's after "session".
qt::RunResult run_winprobe(qt::GameCopy& game, const std::string& script, const std::vector<std::string>& args) {
  probe::without_ambient_sounds(game);
  // The mouse at speed 9 (divisor 1) unless the test set the settings.
  if (!game.exists("data/sndsets.dat")) game.write("data/sndsets.dat", std::string{1, 1, 1, 1, 1, 5, 9, 0});
  std::vector<std::string> all = {"session"};
  all.insert(all.end(), kHeron.begin(), kHeron.end());
  all.insert(all.end(), args.begin(), args.end());
  return game.run({.program = "tests/winprobe/winprobe",
                   .script = qt::login_script("vadedur") + script,
                   .seed = 1,
                   .extra_args = all});
}

// A traced pass: every word pair of its line ("pass 12 us 3400 ... gauge 10").
struct Pass {
  std::map<std::string, double> v;
  double operator[](const std::string& key) const {
    auto it = v.find(key);
    return it == v.end() ? -1e9 : it->second;
  }
};

std::vector<Pass> trace_of(const std::string& out) {
  std::vector<Pass> passes;
  for (const std::string& line : qt::lines_of(out)) {
    if (line.rfind("pass ", 0) != 0) continue;
    std::istringstream in(line);
    Pass p;
    std::string key, value;
    while (in >> key >> value) p.v[key] = std::strtod(value.c_str(), nullptr);
    passes.push_back(p);
  }
  return passes;
}

// The values a field of the trace took, each once for a run of equal passes.
std::vector<double> steps_of(const std::vector<Pass>& passes, const std::string& key) {
  std::vector<double> values;
  for (const Pass& p : passes)
    if (values.empty() || values.back() != p[key]) values.push_back(p[key]);
  return values;
}

// The first pass whose key has the value, or -1.
long first_pass_with(const std::vector<Pass>& passes, const std::string& key, double value) {
  for (size_t i = 0; i < passes.size(); ++i)
    if (passes[i][key] == value) return long(i);
  return -1;
}

// data/sndsets.dat with these switches (ambient, constant, help, menu, fishing) and the
// mouse speed.
std::string sound_settings(int ambient, int constant, int help, int fishing, int speed) {
  return std::string{char(ambient), char(constant), char(help), 1, char(fishing), 5, char(speed), 0};
}

// The pixel of a shot at x, y.
uint32_t pixel(const qt::GameCopy& game, const char* shot, int x, int y) {
  const auto img = qt::read_png(game.shot(shot));
  return img ? img->at(x, y) : 0xFFFFFFFFu;
}

// The run's WAV as the mix of its effects; empty when there is none.
wav_effects::Mix mix_of(const qt::GameCopy& game) {
  const auto wav = probe::read_work_file(game, "out.wav");
  return wav_effects::Mix(wav ? *wav : std::vector<uint8_t>{});
}

// How many times the effect is found in the mix from `from` on.
int count_effect(const qt::GameCopy& game, wav_effects::Mix& mix, const char* name, size_t from = 0) {
  const std::vector<int16_t> wave = probe::effect(game, name);
  int n = 0;
  while (const auto at = mix.take(wave, from)) {
    ++n;
    from = *at + 1;
  }
  return n;
}

// The 16-bit samples of the run's WAV (44.1 kHz stereo).
std::vector<int16_t> samples(const qt::GameCopy& game) {
  const auto wav = probe::read_work_file(game, "out.wav");
  return wav ? wav_effects::samples_of(*wav) : std::vector<int16_t>{};
}

// Whether any sample sounds in [from, to) seconds.
bool sounds_between(const std::vector<int16_t>& s, double from, double to) {
  const size_t a = std::min(s.size(), size_t(from * 44100) * 2), b = std::min(s.size(), size_t(to * 44100) * 2);
  return std::any_of(s.begin() + long(a), s.begin() + long(b), [](int16_t v) { return v != 0; });
}

std::string repeat(const std::string& s, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += s;
  return all;
}

}  // namespace

// Up steps the pole a section out, Down a section in: with MAXLENGTH 500 the reach
// goes 200, 300, 400, 500 and a fourth Up leaves it there; with 400 the sections are
// 66.67 long, so the last step passes MAXLENGTH by its remainder and Down comes back the
// same way, ending below LENGTH. The trace ends with the reach, the reel and the gauge.
TEST(WinprobeSession, PoleSectionsStepTheReach) {
  struct Case {
    int max_length;
    std::string keys;
    std::vector<double> reach;
  } cases[] = {
      {500, repeat("key Up\nwait 300\n", 4), {200, 300, 400, 500}},
      {400, repeat("key Up\nwait 300\n", 4) + repeat("key Down\nwait 300\n", 4),
       {200, 266, 332, 398, 464, 397, 330, 263, 196}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_length);
    qt::GameCopy game;
    game.write("tackle/rods/zzzzpole.tkl", bar_pole(c.max_length));
    const qt::RunResult r =
        run_winprobe(game, "move 320 240\nwait 300\n" + c.keys + probe::kFinish, probe::with(kOnBarPole, {"--trace"}));
    ASSERT_EQ(r.status, 0) << r.describe();
    const std::vector<Pass> passes = trace_of(r.out);
    ASSERT_GT(passes.size(), 100u) << r.out;
    EXPECT_EQ(steps_of(passes, "reach"), c.reach);
    // A pole's session keeps the reel as set up: no speed step.
    EXPECT_EQ(steps_of(passes, "step").size(), 1u);
  }
}

// A click with the pole tip over water lays the float 1 beyond the tip, in the water at
// the pole line's length (4 x 24), and it stays there while the mouse is still; with
// "reel in before casting" off a second click lays it again at the new tip. Over the
// bank the click is refused with the banner and its buzzer, and nothing is laid.
TEST(WinprobeSession, APoleLaysItsRigAtTheTip) {
  qt::GameCopy game;
  game.write("tackle/rods/zzzzpole.tkl", bar_pole(500));
  const std::string script = "click 320 240\nwait 10500\nmotion 60 0\nwait 300\nclick 380 240\nwait 1000\n" +
                             probe::kFinish;
  const qt::RunResult r = run_winprobe(game, script, probe::with(kOnBarPole, {"--trace"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Pass> passes = trace_of(r.out);
  const long laid = first_pass_with(passes, "in", 1);
  ASSERT_GT(laid, 0) << r.out;
  const Pass& at = passes[size_t(laid)];
  EXPECT_EQ(at["line"], 96.0);
  EXPECT_NEAR(std::hypot(at["x"] - at["tipx"], at["y"] - at["tipy"]), 1.0, 0.01) << "1 beyond the tip";
  // In for the 10 s that follow, where it was laid.
  size_t i = size_t(laid);
  for (; i < passes.size() && passes[i]["us"] < at["us"] + 10e6; ++i) {
    ASSERT_EQ(passes[i]["in"], 1) << "pass " << passes[i]["pass"];
    ASSERT_EQ(passes[i]["x"], at["x"]);
    ASSERT_EQ(passes[i]["y"], at["y"]);
  }
  ASSERT_LT(i, passes.size());
  const Pass& last = passes.back();
  EXPECT_EQ(last["in"], 1);
  EXPECT_NE(last["x"], at["x"]) << "the second click lays it at the new tip";
  EXPECT_NEAR(std::hypot(last["x"] - last["tipx"], last["y"] - last["tipy"]), 1.0, 0.01);

  // With the pole swung left over the bank (its tip about 140, 462): refused.
  qt::GameCopy bank;
  bank.write("tackle/rods/zzzzpole.tkl", bar_pole(500));
  const qt::RunResult b = run_winprobe(bank, "motion -400 0\nwait 300\ndown left\nwait 60\nup left\nwait 200\n"
                                             "shot banner.png\n"
                                             "wait 3000\n" + probe::kFinish,
                                       probe::with(kOnBarPole, {"--trace", "--sound-wav", "out.wav"}));
  ASSERT_EQ(b.status, 0) << b.describe();
  const std::vector<Pass> bank_passes = trace_of(b.out);
  ASSERT_FALSE(bank_passes.empty());
  EXPECT_EQ(first_pass_with(bank_passes, "in", 1), -1) << "nothing laid";
  wav_effects::Mix mix = mix_of(bank);
  EXPECT_EQ(count_effect(bank, mix, "illegal1"), 1) << "the buzzer";
  const auto banner = qt::read_png(bank.shot("banner.png"));
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->at(5, 205), banner->at(630, 205)) << "the banner across the screen";
}

// The default reel (the first shipped, 0.25 to 0.75 in 10 steps) starts at its top
// speed, or at its lowest when spinning; a step each way moves 0.05 with its drag tick,
// and a step past either end is not offered (no tick). The speed gauge's mark moves to
// the step's row.
TEST(WinprobeSession, TheReelSpeedSteps) {
  struct Case {
    const char* style;
    std::string keys;
    std::vector<double> speeds, steps;
    int mark_row;  // after the keys
  } cases[] = {
      {"0", "key Up\nwait 500\nkey Down\nwait 500\nkey Down\nwait 500\n", {0.75, 0.70, 0.65}, {9, 8, 7}, 14},
      {"2", "key Down\nwait 500\nkey Up\nwait 500\nkey Up\nwait 500\n", {0.25, 0.30, 0.35}, {0, 1, 2}, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("style ") + c.style);
    qt::GameCopy game;
    const qt::RunResult r = run_winprobe(game, "wait 500\nshot before.png\n" + c.keys + "shot after.png\n" + probe::kFinish,
                                         {"--style", c.style, "--trace", "--sound-wav", "out.wav"});
    ASSERT_EQ(r.status, 0) << r.describe();
    const std::vector<Pass> passes = trace_of(r.out);
    EXPECT_EQ(steps_of(passes, "speed"), c.speeds);
    EXPECT_EQ(steps_of(passes, "step"), c.steps);
    wav_effects::Mix mix = mix_of(game);
    EXPECT_EQ(count_effect(game, mix, "dragmove"), 2) << "a tick a step";
    // The mark's top row: the first row inside the gauge's bevel that is not its face.
    for (const auto& [shot, row] : {std::pair<const char*, int>{"before.png", c.steps.front() == 9 ? 5 : 47},
                                    std::pair<const char*, int>{"after.png", c.mark_row}}) {
      const uint32_t face = pixel(game, shot, 538, row > 30 ? 8 : 50);
      int top = -1;
      for (int y = 5; y < 52 && top < 0; ++y)
        if (pixel(game, shot, 538, y) != face) top = y;
      EXPECT_EQ(top, row) << shot;
    }
  }
}

// A fish of 1024 drams played on the pole (elastic 5, line 4), hooked by a pull of the
// pole while the float is held under: the line never stretches beyond the pole line
// and 5 x 10 of elastic.
TEST(WinprobeSession, APolesFishStretchesOnlyTheElastic) {
  qt::GameCopy game;
  game.write("tackle/rods/zzzzpole.tkl", bar_pole(500));
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  const std::string script = "click 320 240\nwait 7000\ndown left\nwait 50\nmotion 0 100\nwait 50\nmotion 0 100\n"
                             "wait 50\nmotion 0 100\nwait 12000\nup left\nwait 4000\nclick 325 220\nwait 500\n" +
                             probe::kFinish;
  const qt::RunResult r = run_winprobe(game, script, probe::with(kOnBarPole, {"--bite", "2", "TESTBITE", "1024",
                                                                              "--fight"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  ASSERT_NE(r.out.find("fish: TESTBITE, 1024 drams"), std::string::npos) << r.out;
  const std::string frames = probe::summary_value(r.out, "fight:", "frames");
  ASSERT_FALSE(frames.empty()) << "the fish was played\n" << r.out;
  EXPECT_GT(std::stoi(frames), 100);
  const std::string longest = probe::summary_value(r.out, "fight:", "longest line");
  ASSERT_FALSE(longest.empty());
  EXPECT_LE(std::stod(longest), 96.0 + 50.0);
  EXPECT_GT(std::stod(longest), 96.0) << "the elastic stretched";
}

// With a rod the Right arrow raises the drag a step at a time (the gauge's knob moves
// right); Escape while the line is tight cuts it: outcome -1, then the near-miss page.
TEST(WinprobeSession, TheRodsDragStepsAndEscapeCutsTheLine) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  const std::string script = "wait 6400\ndown right\nwait 100\nup right\nwait 500\nshot drag0.png\n" +
                             repeat("key Right\nwait 300\n", 3) + "shot drag3.png\nkey Escape\nwait 4000\n"
                             "click 325 220\nwait 500\n" + probe::kFinish;
  const qt::RunResult r =
      run_winprobe(game, script, {"--rig", "320", "300", "--bite", "1", "TESTBITE", "1024", "--fight", "--trace"});
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<std::string> drags;
  for (const std::string& line : qt::lines_of(r.out))
    if (line.rfind("fight: drag step", 0) == 0) drags.push_back(line);
  EXPECT_EQ(drags, (std::vector<std::string>{"fight: drag step 1", "fight: drag step 2", "fight: drag step 3"}));
  EXPECT_NE(r.out.find("fish: TESTBITE, 1024 drams, outcome -1"), std::string::npos) << r.out;
  const auto d0 = qt::read_png(game.shot("drag0.png")), d3 = qt::read_png(game.shot("drag3.png"));
  ASSERT_TRUE(d0 && d3);
  EXPECT_NE(qt::crop(*d0, 11, 40, 49, 50), qt::crop(*d3, 11, 40, 49, 50)) << "the drag gauge's knob";
}

// The depth gauge: its mark at row 10 as the float lands, moving down as the bait sinks,
// and at row 48 once the rig lies as deep as the water (a float set deeper than the
// swim).
TEST(WinprobeSession, TheDepthGaugeFollowsTheRigDown) {
  qt::GameCopy game;
  probe::use_bite_fixture(game, "testbite", 6, 20, false);
  auto rod = game.read("data/rod.set");
  ASSERT_TRUE(rod && rod->size() == 36u);
  (*rod)[8] = 250;  // inches
  game.write("data/rod.set", std::string(rod->begin(), rod->end()));
  const qt::RunResult r =
      run_winprobe(game, "wait 300\nshot landed.png\nwait 17000\nshot bottom.png\n" + probe::kFinish,
                   {"--rig", "320", "300", "--trace"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Pass> passes = trace_of(r.out);
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(passes.front()["in"], 1);
  EXPECT_EQ(passes.front()["gauge"], 10);
  double deepest = 0;
  for (const Pass& p : passes) deepest = std::max(deepest, p["depth"]);
  ASSERT_GT(deepest, 20.0);
  for (size_t i = 1; i < passes.size(); ++i) {
    const Pass& p = passes[i];
    ASSERT_GE(p["gauge"], passes[i - 1]["gauge"]) << "pass " << p["pass"];
    if (p["depth"] < deepest * 0.99) {
      ASSERT_LT(p["gauge"], 48) << "pass " << p["pass"];
    }
    if (p["depth"] == deepest) {
      ASSERT_EQ(p["gauge"], 48) << "pass " << p["pass"];
    }
  }
  EXPECT_EQ(passes.back()["depth"], deepest) << "the rig rests on the bottom";
  // The mark as drawn: yellow on the gauge's face.
  EXPECT_NE(pixel(game, "landed.png", 170, 10), pixel(game, "landed.png", 170, 30));
  EXPECT_EQ(pixel(game, "bottom.png", 170, 48), pixel(game, "landed.png", 170, 10));
  EXPECT_EQ(pixel(game, "bottom.png", 170, 10), pixel(game, "landed.png", 170, 30));
}

// The peg's constant sound (Heron Mere peg 1 given one) loops from the session's first
// pass to its end while "Constant sounds" is on; off, nothing sounds at all.
TEST(WinprobeSession, TheConstantSoundSwitch) {
  for (const int on : {1, 0}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    game.set_ini("peg(1)", "csound", "sounds/reel.wav", "venues/HERON/pegs.ini");
    game.set_ini("peg(1)", "csoundv", "80", "venues/HERON/pegs.ini");
    game.write("data/equip.dat", std::string(99, '\0'));  // there: start-up does not beep
    game.write("data/sndsets.dat", sound_settings(0, on, 0, 0, 9));
    const qt::RunResult r = run_winprobe(game, "wait 3000\n" + probe::kFinish + "wait 1000\n",
                                         {"--trace", "--sound-wav", "out.wav"});
    ASSERT_EQ(r.status, 0) << r.describe();
    const std::vector<Pass> passes = trace_of(r.out);
    ASSERT_FALSE(passes.empty());
    const double first = passes.front()["us"] / 1e6, last = passes.back()["us"] / 1e6;
    const std::vector<int16_t> s = samples(game);
    ASSERT_GT(s.size(), size_t(last * 44100) * 2);
    if (!on) {
      EXPECT_FALSE(sounds_between(s, 0, 1e9));
      continue;
    }
    EXPECT_FALSE(sounds_between(s, 0, first - 0.2)) << "nothing before the session";
    for (double t = first + 0.2; t < last - 0.1; t += 0.1)
      EXPECT_TRUE(sounds_between(s, t, t + 0.1)) << "the loop at " << t << " s";
    EXPECT_FALSE(sounds_between(s, last + 0.5, 1e9)) << "stopped with the session";
  }
}

// "Fishing sounds": a cast (its sound and the float's splash, "flsplash", whose wave is
// splash02) and a one-minute match's end (the finish whistle) are heard only while it is
// on.
TEST(WinprobeSession, TheFishingSoundsSwitch) {
  for (const int on : {1, 0}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    probe::use_fixture_species(game, "testbite", false);  // no fish bites
    game.write("data/sndsets.dat", sound_settings(0, 0, 0, on, 9));
    const qt::RunResult r = run_winprobe(
        game, "key b\nwait 50\nkey c\nwait 700\ndown left\nwait 300\nup left\nwait 62000\n",
        {"--kind", "1", "--minutes", "1", "--float", "0", "--bait", "0", "--sound-wav", "out.wav"});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(probe::summary_value(r.out, "session:", "over"), "1") << "ended by time";
    wav_effects::Mix mix = mix_of(game);
    ASSERT_GT(mix.size(), 0u);
    if (on) {
      EXPECT_EQ(probe::first_missing_effect(game, mix, {"cast", "splash02", "finish"}), "");
    } else {
      for (const char* name : {"cast", "splash02", "finish"}) EXPECT_EQ(count_effect(game, mix, name), 0) << name;
    }
  }
}

// A page with a SOUND line (the pause's, given one) plays it only while "Help file
// sounds" is on.
TEST(WinprobeSession, APagesSoundFollowsTheHelpSoundsSwitch) {
  for (const int on : {1, 0}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    std::string page = game.read_text("gsn/paused.gsn");
    const size_t end = page.rfind("END");
    ASSERT_NE(end, std::string::npos);
    page.insert(end, "SOUND 1 sounds/coot.wav\n");
    game.write("gsn/paused.gsn", page);
    game.write("data/equip.dat", std::string(99, '\0'));
    game.write("data/sndsets.dat", sound_settings(0, 0, on, 0, 9));
    const qt::RunResult r = run_winprobe(game, "wait 500\ntype p\nwait 1500\nkey Escape\nwait 500\n" + probe::kFinish,
                                         {"--sound-wav", "out.wav"});
    ASSERT_EQ(r.status, 0) << r.describe();
    wav_effects::Mix mix = mix_of(game);
    ASSERT_GT(mix.size(), 0u);
    EXPECT_EQ(count_effect(game, mix, "coot"), on);
  }
}

// The control settings' mouse speed sets the session's pointer divisor (speed 0: 10,
// 9: 1, 10: as 8's 2) and the loop's end puts it back to 1.
TEST(WinprobeSession, TheMouseSpeedDivisorInAndAfterTheSession) {
  struct Case {
    int speed;
    const char* divisor;
  } cases[] = {{0, "10.0"}, {9, "1.0"}, {10, "2.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    qt::GameCopy game;
    game.write("data/sndsets.dat", sound_settings(1, 1, 1, 1, c.speed));
    const qt::RunResult r = run_winprobe(game, "wait 500\n" + probe::kFinish, {});
    ASSERT_EQ(r.status, 0) << r.describe();
    EXPECT_EQ(probe::summary_value(r.out, "mouse:", "mouse_speed_divisor"), c.divisor);
    EXPECT_EQ(probe::summary_value(r.out, "mouse:", "after"), "1.0");
  }
}

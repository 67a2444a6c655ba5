// End-to-end runs of a fishing session through sessionprobe, headless on the virtual
// clock: the float's life after landing, the drift on a river, the clock and the
// match's end, reeling in, a bite, the lighting by the hour, info mode, and what the
// tear-down leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
using probe::kFinish;
using probe::summary_value;
using probe::read_work_file;
using probe::run_probe;
using probe::with;

namespace {

// One --trace line.
struct Pass {
  long n = 0;
  uint64_t us = 0;
  int phase = 0, shown = 0, in_water = 0, time = 0, icon = 0;
  double x = 0, y = 0, depth = 0, line = 0, slack = 0;
};

std::vector<Pass> trace_of(const std::string& out) {
  std::vector<Pass> passes;
  for (const std::string& l : qt::lines_of(out)) {
    if (l.rfind("pass ", 0) != 0) continue;
    std::istringstream in(l);
    Pass p;
    std::string w;
    in >> w >> p.n >> w >> p.us >> w >> p.phase >> w >> p.shown >> w >> p.x >> w >> p.y >> w >> p.depth >> w >>
        p.line >> w >> p.slack >> w >> p.in_water >> w >> p.time >> w >> p.icon;
    passes.push_back(p);
  }
  return passes;
}

const std::vector<std::string> kHeronFloat = {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", "12",
                                              "--float", "0", "--bait", "4", "--switches", "none"};

// Peak level of the WAV's 16-bit stereo samples in windows of `window` seconds.
std::vector<int> wav_levels(const std::vector<uint8_t>& wav, double window) {
  std::vector<int> levels;
  size_t pos = 12;
  while (pos + 8 <= wav.size()) {
    uint32_t len;
    std::memcpy(&len, &wav[pos + 4], 4);
    if (std::memcmp(&wav[pos], "data", 4) == 0) {
      const size_t frames = std::min<size_t>(len, wav.size() - pos - 8) / 4, per = size_t(44100 * window);
      for (size_t f = 0; f < frames; f += per) {
        int peak = 0;
        for (size_t i = f; i < std::min(frames, f + per); ++i)
          for (int c = 0; c < 2; ++c) {
            int16_t s;
            std::memcpy(&s, &wav[pos + 8 + i * 4 + size_t(c) * 2], 2);
            peak = std::max(peak, std::abs(int(s)));
          }
        levels.push_back(peak);
      }
      break;
    }
    pos += 8 + len;
  }
  return levels;
}

// The first window loud enough to be a splash or a whistle, from `from` on; -1 if none.
int first_loud(const std::vector<int>& levels, size_t from = 0) {
  for (size_t i = from; i < levels.size(); ++i)
    if (levels[i] > 1000) return int(i);
  return -1;
}

// The run's out.wav has the landing's splash and, from a second after it, nothing louder
// than a murmur: no whistle, no finish sound.
void expect_silent_after_splash(const qt::GameCopy& game) {
  auto wav = read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  std::vector<int> levels = wav_levels(*wav, 0.5);
  const int splash = first_loud(levels);
  ASSERT_GE(splash, 0);
  for (size_t i = size_t(splash) + 2; i < levels.size(); ++i)
    EXPECT_LT(levels[i], 50) << "sound at " << double(i) * 0.5 << " s";
}

int32_t info_counter(const qt::GameCopy& game, size_t offset) {
  auto bytes = game.read("members/inf0.dat");
  if (!bytes || bytes->size() != 384) return -1;
  int32_t v;
  std::memcpy(&v, bytes->data() + offset, 4);
  return v;
}

}  // namespace

TEST(SessionRun, StillWaterFloatLandsRisesSinksCocksAndSettles) {
  qt::GameCopy game;
  const std::string script =
      "wait 500\nshot s05.png\nwait 2500\nshot s3.png\nwait 12000\nshot s15.png\n"
      "move 60 300\nwait 100\nshot sweep_left.png\nmove 600 200\nwait 100\nshot sweep_right.png\n" +
      kFinish;
  qt::RunResult r = run_probe(game, script, with(kHeronFloat, {"--rig", "320", "220", "--trace", "--check-clean",
                                                               "--sound-wav", "out.wav"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("clean: yes"), std::string::npos) << r.out.substr(r.out.size() - 400);
  EXPECT_EQ(summary_value(r.out, "session:", "quit early"), "0");

  // Phases in order with their lengths in passes: hidden 20, rising a pixel every 10
  // up to the float's 16, sinking 72 inches at (1 + 2 shot + 4 bait) x 0.005 a pass,
  // cocking down to 16 - trunc(4 x 60%) = 14 a pixel every 20 (the first at once),
  // then settled.
  std::vector<std::pair<int, int>> runs;
  for (const Pass& p : trace_of(r.out)) {
    if (runs.empty() || runs.back().first != p.phase) runs.push_back({p.phase, 0});
    ++runs.back().second;
  }
  ASSERT_GE(runs.size(), 5u);
  EXPECT_EQ(runs[0], std::make_pair(2, 20));
  EXPECT_EQ(runs[1], std::make_pair(4, 10 * 15 + 2));
  EXPECT_EQ(runs[2].first, 3);
  EXPECT_NEAR(runs[2].second, 72 / 0.035, 2);
  EXPECT_EQ(runs[3], std::make_pair(1, 20 * (16 - 14 - 1) + 2));
  EXPECT_EQ(runs[4].first, 0);
  EXPECT_EQ(runs.size(), 5u);

  for (const char* shot : {"s05", "s3", "s15", "sweep_left", "sweep_right"})
    EXPECT_TRUE(qt::matches_golden(game.shot(std::string(shot) + ".png"), "sessionprobe", std::string("still_") + shot));
  // The sweep swings the rod: its pixels near the bottom lie left, then right.
  auto left = qt::read_png(game.shot("sweep_left.png")), right = qt::read_png(game.shot("sweep_right.png"));
  ASSERT_TRUE(left && right);
  EXPECT_NE(qt::crop(*left, 0, 380, 640, 470), qt::crop(*right, 0, 380, 640, 470));
  // Practice has no finish whistle: after the splash the file stays silent.
  expect_silent_after_splash(game);
}

TEST(SessionRun, RiverDriftClockAndTheMatchEndingByTime) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 20000\n",
                              {"--venue", "2", "--peg", "1", "--kind", "1", "--minutes", "3", "--hour", "12", "--float",
                               "0", "--bait", "4", "--switches", "none", "--rig", "320", "300", "--trace",
                               "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Pass> passes = trace_of(r.out);
  ASSERT_GT(passes.size(), 1500u);

  // Drift west on the medium run: 0.45 / (2 x 2) a pass, x 120% for the peg's flowspeed,
  // while the line is slack; then the tight line holds the float on its bearing.
  size_t tight = 0;
  while (tight < passes.size() && passes[tight].slack > 1.0) ++tight;
  ASSERT_GT(tight, 600u);
  const double per_pass = (passes[100].x - passes[600].x) / 500.0;
  EXPECT_NEAR(per_pass, 0.45 / 4 * 1.2, 0.006);
  EXPECT_NEAR(passes[600].y, 300.0, 0.001);
  for (size_t i = tight; i < passes.size(); ++i)
    EXPECT_NEAR(passes[i].line, passes[tight].line, 1e-3) << "the closed reel holds the line out";

  // Five virtual seconds of the game clock are 72 or 73 game seconds.
  const uint64_t t0 = passes.front().us + 1'000'000;
  auto time_at = [&](uint64_t us) {
    for (const Pass& p : passes)
      if (p.us >= us) return p.time;
    return -1;
  };
  for (uint64_t at : {t0, t0 + 5'000'000}) {
    const int d = time_at(at + 5'000'000) - time_at(at);
    EXPECT_TRUE(d == 72 || d == 73) << d;
  }

  EXPECT_NEAR(std::stod(summary_value(r.out, "session:", "seconds")), 12.4, 0.1);
  EXPECT_EQ(summary_value(r.out, "session:", "quit early"), "0");
  EXPECT_EQ(summary_value(r.out, "session:", "over"), "1");
  // The whistle is the last thing in the file: 1.5 s from the end of the match.
  auto wav = read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  std::vector<int> levels = wav_levels(*wav, 0.1);
  const int splash = first_loud(levels);
  ASSERT_GE(splash, 0);
  const int whistle = first_loud(levels, size_t(splash) + 10);
  int last_loud = -1;
  for (int i = 0; i < int(levels.size()); ++i)
    if (levels[size_t(i)] > 1000) last_loud = i;
  EXPECT_NEAR((whistle - splash) * 0.1, 12.4, 0.3) << "the whistle, from the landing's splash";
  EXPECT_NEAR((last_loud - whistle + 1) * 0.1, 1.5, 0.15);

  // The tear-down: the member's statistics, the mouse and the catalogue.
  EXPECT_EQ(info_counter(game, 80), 1) << "one single-match session";
  EXPECT_EQ(info_counter(game, 80 + 28), 3) << "three minutes";
  EXPECT_EQ(info_counter(game, 80 + 32), 3) << "three minutes of float fishing";
  EXPECT_NE(r.out.find("mouse: ratios 8 16, threshold 64"), std::string::npos);
  EXPECT_NE(r.out.find("catalogue: as loaded"), std::string::npos);
}

TEST(SessionRun, EscapeBeforeTimeQuitsEarlyWithoutTheWhistle) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 5000\n" + kFinish + "wait 3000\n",
                              {"--venue", "2", "--peg", "1", "--kind", "1", "--minutes", "3", "--float", "0", "--bait",
                               "4", "--switches", "none", "--rig", "320", "300", "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(summary_value(r.out, "session:", "quit early"), "1");
  EXPECT_EQ(summary_value(r.out, "session:", "over"), "0");
  expect_silent_after_splash(game);
}

TEST(SessionRun, ReelingBringsTheFloatInAndOutOfTheWater) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 1000\ndown left\nwait 200\nshot held.png\nwait 3800\nup left\nwait 300\n"
                                    "shot after.png\n" + kFinish,
                              with(kHeronFloat, {"--rig", "320", "300", "--trace", "--sound-wav", "out.wav"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Pass> passes = trace_of(r.out);
  // While the button is held the line comes in 0.75 a pass, the reel icon shows,
  // and the float is pulled under and comes in until it leaves the water.
  size_t first = 0;
  while (first < passes.size() && passes[first].line >= passes.front().line) ++first;
  ASSERT_LT(first + 50, passes.size());
  for (size_t i = first; i < first + 50; ++i) EXPECT_NEAR(passes[i - 1].line - passes[i].line, 0.75, 1e-3);
  EXPECT_EQ(passes[first].icon, 1);
  size_t tight = first;
  while (tight < passes.size() && passes[tight].slack > 1.0) ++tight;
  ASSERT_LT(tight + 20, passes.size());
  EXPECT_EQ(passes[tight + 20].phase, 2) << "pulled under by the reel";
  EXPECT_EQ(passes[tight + 20].shown, 0);
  EXPECT_GT(passes[tight + 20].y, passes[tight].y) << "the float comes toward the bank";
  EXPECT_EQ(passes.back().in_water, 0);
  EXPECT_EQ(passes.back().icon, 0);
  EXPECT_TRUE(qt::matches_golden(game.shot("held.png"), "sessionprobe", "reel_held"));
  EXPECT_TRUE(qt::matches_golden(game.shot("after.png"), "sessionprobe", "reel_after"));
  // The reel's ratchet sounds while reeling.
  auto wav = read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  std::vector<int> levels = wav_levels(*wav, 0.5);
  const int splash = first_loud(levels);
  ASSERT_GE(splash, 0);
  int loud = 0;  // the button is held from 1 s to 5 s after the landing
  for (size_t i = size_t(splash) + 3; i < levels.size() && i < size_t(splash) + 10; ++i) loud += levels[i] > 1000;
  EXPECT_GE(loud, 5);
}

TEST(SessionRun, FloatBiteDipsGoesUnderAndAStrikeNamesTheMovement) {
  qt::GameCopy game;
  qt::RunResult watch = run_probe(game, "wait 20500\nshot dip.png\nwait 300\nshot under.png\nwait 3000\n" + kFinish,
                                  with(kHeronFloat, {"--rig", "320", "220", "--bite", "20", "ROACH", "200"}));
  ASSERT_EQ(watch.status, 0) << watch.describe();
  EXPECT_NE(watch.out.find("bite: result -1, reaction 8 (let go), not struck"), std::string::npos) << watch.out;
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("dip.png")), 280, 180, 360, 240), "sessionprobe",
                                 "bite_dip"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("under.png")), 280, 180, 360, 240), "sessionprobe",
                                 "bite_under"));

  qt::GameCopy struck_game;
  qt::RunResult struck = run_probe(struck_game, "wait 20400\nkey Space\nwait 1000\n" + kFinish,
                                   with(kHeronFloat, {"--rig", "320", "220", "--bite", "20", "ROACH", "200"}));
  ASSERT_EQ(struck.status, 0) << struck.describe();
  const std::string line = qt::lines_of(struck.out.substr(struck.out.find("bite:")))[0];
  EXPECT_NE(line.find(", struck"), std::string::npos) << line;
  EXPECT_EQ(line.find("reaction 7"), std::string::npos) << "a strike in the movements, not the hold: " << line;
  EXPECT_NE(line.find("result 0"), std::string::npos) << line;
}

TEST(SessionRun, NightIsDarkerThanNoonWithLightEffects) {
  auto scene_rows = [](int hour) {
    qt::GameCopy game;
    qt::RunResult r = run_probe(game, "wait 500\nshot lit.png\n" + kFinish,
                                {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", std::to_string(hour), "--float",
                                 "0", "--switches", "light,weather", "--weather", "2", "40", "60", "3", "-2"});
    EXPECT_EQ(r.status, 0) << r.describe();
    auto shot = qt::read_png(game.shot("lit.png"));
    return shot ? qt::crop(*shot, 0, 61, 640, 331) : qt::Image{};
  };
  const qt::Image noon = scene_rows(12), night = scene_rows(21);
  ASSERT_EQ(noon.rgb.size(), night.rgb.size());
  ASSERT_FALSE(noon.rgb.empty());
  double sum_noon = 0, sum_night = 0;
  for (size_t i = 0; i < noon.rgb.size(); ++i) {
    sum_noon += noon.rgb[i];
    sum_night += night.rgb[i];
  }
  const double ratio = sum_night / sum_noon;
  EXPECT_GE(ratio, 0.33);
  EXPECT_LE(ratio, 0.42);
}

TEST(SessionRun, InfoModeRunsFreeOfTicksAndDrawsOnlyTheClock) {
  qt::GameCopy game;
  game.set_ini("Fishing", "JINFO", "1");
  // The average screen after the session waits for a key.
  qt::RunResult r = run_probe(game, "wait 300\nshot first.png\nwait 20000\nkey Space\nwait 300\n",
                              {"--venue", "0", "--peg", "1", "--kind", "1", "--minutes", "1", "--float", "0",
                               "--switches", "none", "--shot-end", "end.png"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(summary_value(r.out, "session:", "over"), "1");
  const long passes = std::stol(summary_value(r.out, "session:", "passes"));
  EXPECT_GT(passes, 60 * 18.2 * 5) << "far more passes than clock counts";
  auto first = qt::read_png(game.shot("first.png")), end = qt::read_png(game.shot("end.png"));
  ASSERT_TRUE(first && end);
  ASSERT_EQ(first->width, end->width);
  for (int y = 0; y < first->height; ++y)
    for (int x = 0; x < first->width; ++x) {
      const bool clock = x >= 585 && x <= 636 && y >= 3 && y <= 17;
      if (!clock) {
        ASSERT_EQ(first->at(x, y), end->at(x, y)) << x << "," << y;
      }
    }
}

TEST(SessionRun, RigOnLandIsRefused) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 100\n", with(kHeronFloat, {"--rig", "320", "470"}));
  EXPECT_EQ(r.status, 2) << r.describe();
}

TEST(SessionRun, ACastSweepsChargesAndLandsTheFloat) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 1000\nkey B\nwait 50\nkey C\nwait 700\ndown left\nwait 700\nup left\nwait 3000\n" + kFinish,
                              with(kHeronFloat, {"--trace"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_EQ(summary_value(r.out, "tackle:", "in water"), "1") << r.out.substr(r.out.size() - 600);
  const double y = std::stod(summary_value(r.out, "tackle:", "y"));
  EXPECT_LT(y, 400.0);
  EXPECT_GT(std::stod(summary_value(r.out, "tackle:", "line out")), 16.0);
}

// A single match on Heron Mere with the computer anglers on the other seven pegs: a
// second in, the status strip tells of a cast; the match ends by time; each competitor's
// peg record file, the venue's and the all-time file are written whole (a count, then
// whole 139-byte entries); the scene comes back clean.
TEST(SessionRun, ComputerAnglersFishTheMatchAndKeepTheirRecords) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 1000\nshot strip.png\nwait 45000\n",
                              {"--kind", "1", "--venue", "0", "--peg", "1", "--minutes", "10", "--check-clean"});
  ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.out;
  auto shot = qt::read_png(game.shot("strip.png"));
  ASSERT_TRUE(shot);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*shot, 232, 3, 531, 18), "sessionprobe", "anglers_strip_s1"));
  EXPECT_EQ(summary_value(r.out, "session:", "over"), "1");
  EXPECT_NE(r.out.find("clean: yes"), std::string::npos) << r.out;
  auto entries_in = [&](const std::string& name) -> size_t {
    auto bytes = game.read(name);
    EXPECT_TRUE(bytes && bytes->size() >= 2) << name;
    if (!bytes || bytes->size() < 2) return 0;
    const size_t count = (*bytes)[0] | (*bytes)[1] << 8;
    EXPECT_EQ(bytes->size(), 2 + 139 * count) << name;
    return count;
  };
  size_t at_pegs = 0;
  for (int peg = 2; peg <= 8; ++peg) {
    char name[32];
    std::snprintf(name, sizeof name, "records/heron%02d.rec", peg);
    at_pegs += entries_in(name);
  }
  EXPECT_GT(at_pegs, 0u) << "ten minutes of seven anglers land a fish";
  EXPECT_GT(entries_in("records/heron.rec"), 0u);
  EXPECT_GT(entries_in("data/records.dat"), 0u);
  // The player's own peg list is the session's to save, and the player struck nothing:
  // whatever the anglers caught, it holds no entry.
  if (auto own = game.read("records/heron01.rec")) {
    EXPECT_EQ(*own, std::vector<uint8_t>(2, 0)) << "the player's peg is not the anglers' to write";
  }
}

// The bite decision's warning tone, as a headless run writes it to --sound-wav: a day
// whose weather the fish have no entry for sounds 900 Hz for 20 ms on the PC speaker
// each time a decision looks the weather up.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/sound/sound_fixture.h"
#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

struct Decision {
  size_t frame = 0;
  int tones = 0;
};

std::vector<Decision> decisions_in(const std::string& out) {
  std::vector<Decision> d;
  for (const std::string& line : qt::lines_of(out)) {
    std::istringstream words(line);
    std::string w1, w3, w5;
    int k = 0;
    Decision one;
    if (words >> w1 >> k >> w3 >> one.frame >> w5 >> one.tones && w1 == "decision") d.push_back(one);
  }
  return d;
}

TEST(BiteTone, AWeatherTheFishDoNotKnowSoundsA900HzBurstOf20Ms) {
  qt::GameCopy game;
  // September draws weather type 3 only, and no species has an entry for its Ref.
  game.set_ini("Month(9)", "Weather Min", "3", "inf/weather.ini");
  game.set_ini("Month(9)", "Weather Max", "3", "inf/weather.ini");
  game.set_ini("Weather(3)", "Ref", "HAIL", "inf/weather.ini");
  const auto wav = game.work_dir() / "bite.wav";
  qt::RunResult r = game.run({.program = "tests/worldprobe/worldprobe",
                              .extra_args = {"--sound-wav", wav.string(), "bite", "30"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto decisions = decisions_in(r.out);
  ASSERT_EQ(decisions.size(), 30u) << r.out;

  auto w = soundtest::read_stereo_wave(wav);
  auto bursts = soundtest::bursts_of(w.left);
  // Every decision that looked the weather up has its burst, starting at the frame the
  // output had reached; no other sound.
  size_t b = 0;
  for (const Decision& d : decisions) {
    if (d.tones == 0) continue;
    ASSERT_EQ(d.tones, 1) << "a decision ends at the first check the missing entry fails";
    ASSERT_LT(b, bursts.size());
    EXPECT_EQ(bursts[b].first, d.frame);
    EXPECT_NEAR(double(bursts[b].frames()) / 44.1, 20.0, 0.05);
    EXPECT_NEAR(soundtest::square_pitch(w.left, bursts[b]), 900.0, 4.5);
    ++b;
  }
  EXPECT_GT(b, 0u) << "no decision reached the weather:\n" << r.out;
  EXPECT_EQ(b, bursts.size());
  EXPECT_EQ(soundtest::bursts_of(w.right).size(), bursts.size());
}

}  // namespace

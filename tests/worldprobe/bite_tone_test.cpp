// The bite decision's warning tone as a run sounds it: a day whose weather the fish
// have no entry for sounds 900 Hz for 20 ms on the PC speaker each time a decision
// looks the weather up. Headless it lands in --sound-wav; in a window it reaches the
// sound device (here ALSA's default device, writing what it is given to a file).
#include <gtest/gtest.h>

#include <fstream>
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

// A game copy whose September draws weather type 3 only, whose Ref no species knows.
void hail_in_september(qt::GameCopy& game) {
  game.set_ini("Month(9)", "Weather Min", "3", "inf/weather.ini");
  game.set_ini("Month(9)", "Weather Max", "3", "inf/weather.ini");
  game.set_ini("Weather(3)", "Ref", "HAIL", "inf/weather.ini");
}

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

// Every decision that looked the weather up has its burst, starting at the frame the
// output had reached, 20 ms of 900 Hz on both sides; there is no other sound.
void expect_a_burst_per_tone(const std::vector<Decision>& decisions, const soundtest::StereoWave& w,
                             const std::string& out) {
  auto bursts = soundtest::bursts_of(w.left);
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
  EXPECT_GT(b, 0u) << "no decision reached the weather:\n" << out;
  EXPECT_EQ(b, bursts.size());
  EXPECT_EQ(soundtest::bursts_of(w.right).size(), bursts.size());
}

TEST(BiteTone, HeadlessTheWarningLandsInTheWav) {
  qt::GameCopy game;
  hail_in_september(game);
  const auto wav = game.work_dir() / "bite.wav";
  qt::RunResult r = game.run({.program = "tests/worldprobe/worldprobe",
                              .extra_args = {"--sound-wav", wav.string(), "bite", "30"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto decisions = decisions_in(r.out);
  ASSERT_EQ(decisions.size(), 30u) << r.out;
  expect_a_burst_per_tone(decisions, soundtest::read_stereo_wave(wav), r.out);
}

TEST(BiteTone, InAWindowTheWarningReachesTheSoundDevice) {
#if QUILL_SANITIZED
  GTEST_SKIP() << "SDL's video libraries keep allocations to the end that the leak checker reports";
#endif
  qt::GameCopy game;
  hail_in_september(game);
  // No sound server; ALSA's default device is its file plugin, raw frames as given.
  const auto raw = game.work_dir() / "device.raw";
  game.write("home/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + raw.string() +
                                   "\"\n  format \"raw\"\n}\n");
  qt::RunResult r = game.run({.program = "tests/worldprobe/worldprobe",
                              .headless = false,
                              .extra_args = {"bite", "8"},
                              .env = {{"SDL_VIDEODRIVER", "offscreen"},
                                      {"HOME", game.path("home").string()},
                                      {"PULSE_SERVER", "unix:/nonexistent/quill"}}});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto decisions = decisions_in(r.out);
  ASSERT_EQ(decisions.size(), 8u) << r.out;
  // The device's frames: 16-bit stereo, as the WAV writer's data.
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 44100u) << r.describe();
  soundtest::StereoWave w;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    int16_t l, rt;
    std::memcpy(&l, &bytes[i], 2);
    std::memcpy(&rt, &bytes[i + 2], 2);
    w.left.push_back(l);
    w.right.push_back(rt);
  }
  expect_a_burst_per_tone(decisions, w, r.out);
}

}  // namespace

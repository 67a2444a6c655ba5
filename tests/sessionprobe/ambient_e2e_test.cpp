// A peg's ambient sounds end to end, in the run's sound file: a fixture peg whose one
// sound, a 1 kHz tone, weighs 1,000 by day and in every weather is heard all through six
// idle seconds at noon; with a day weight of 0, or in vadedur with "Ambient sounds"
// switched off, the session is silent; and a minute at a shipped peg plays at least one
// of its sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lib/wave_file.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
using namespace probe;

namespace {

const std::vector<std::string> kNoonFair = {"--venue", "0",  "--peg", "1",  "--kind", "0", "--hour", "12",
                                            "--weather", "2", "50",   "50", "0",      "0", "--switches", "none"};

// Heron Mere's sound file replaced by one sound: a 1 kHz tone of half a second.
void tone_peg(qt::GameCopy& game, int day) {
  std::vector<uint8_t> pcm(5512 * 2);
  for (size_t i = 0; i < 5512; ++i) {
    const auto v = int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * 1000.0 * double(i) / 11025.0)));
    std::memcpy(&pcm[i * 2], &v, 2);
  }
  const std::vector<uint8_t> wav = wav_make(11025, 16, pcm);
  game.write("sounds/tone.wav", std::string(wav.begin(), wav.end()));
  game.write("venues/HERON/sounds.ini", "[Sound(1)]\r\nFile=sounds/tone.wav\r\nDay=" + std::to_string(day) +
                                            "\r\nNight=0\r\nSnow=1000\r\nSun=1000\r\nRain=1000\r\nVolmin=128\r\n"
                                            "Volmax=128\r\n");
}

// The run's mix (left plus right) at its own rate, and the rate.
std::vector<double> mix_of(const qt::GameCopy& game, int* rate) {
  auto wav = read_work_file(game, "out.wav");
  EXPECT_TRUE(wav);
  std::vector<double> out;
  if (!wav || wav->size() < 44) return out;
  uint32_t r;
  std::memcpy(&r, wav->data() + 24, 4);
  *rate = int(r);
  const std::vector<int16_t> s = wav_effects::samples_of(*wav);
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(double(s[i]) + double(s[i + 1]));
  return out;
}

// Tenths of a second from `from_s` on whose sound is mostly a 1 kHz tone.
int tone_tenths(const std::vector<double>& mix, int rate, double from_s, double to_s) {
  int tenths = 0;
  const size_t n = size_t(rate / 10);
  for (size_t at = size_t(from_s * rate); at + n <= mix.size() && at < size_t(to_s * rate); at += n) {
    double c = 0, s = 0, all = 0;
    for (size_t k = 0; k < n; ++k) {
      const double w = 2.0 * 3.14159265358979 * 1000.0 * double(k) / double(rate);
      c += mix[at + k] * std::cos(w);
      s += mix[at + k] * std::sin(w);
      all += mix[at + k] * mix[at + k];
    }
    const double tone = 2.0 * (c * c + s * s) / double(n);
    tenths += all > 1e6 * double(n) && tone > 0.5 * all;
  }
  return tenths;
}

double loudest(const std::vector<double>& mix, size_t from = 0) {
  double m = 0;
  for (size_t i = from; i < mix.size(); ++i) m = std::max(m, std::fabs(mix[i]));
  return m;
}

TEST(AmbientRun, ASoundOfTheDayIsHeardAndOneOfNoDayWeightIsNot) {
  for (int day : {1000, 0}) {
    SCOPED_TRACE("Day " + std::to_string(day));
    qt::GameCopy game;
    tone_peg(game, day);
    const qt::RunResult r = game.run({.program = "sessionprobe",
                                      .script = qt::login_script("fishing") + "wait 6000\n" + kFinish,
                                      .extra_args = with(kNoonFair, {"--sound-wav", "out.wav"})});
    ASSERT_EQ(r.status, 0) << r.describe();
    int rate = 0;
    const std::vector<double> mix = mix_of(game, &rate);
    ASSERT_GT(rate, 0);
    if (day > 0) {
      // From the first tenth of a second that has it, the tone goes on through the idle
      // seconds.
      double first = -1;
      for (double t = 0; t + 0.1 < double(mix.size()) / rate && first < 0; t += 0.1)
        if (tone_tenths(mix, rate, t, t + 0.1) == 1) first = t;
      ASSERT_GE(first, 0.0) << "never heard";
      EXPECT_GE(tone_tenths(mix, rate, first, first + 5.5), 45) << "heard through the idle seconds";
    } else {
      EXPECT_LT(loudest(mix), 50.0) << "nothing is heard";
    }
  }
}

TEST(AmbientRun, VadedursSwitchSilencesThePeg) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    qt::GameCopy game;
    tone_peg(game, 1000);
    std::string settings = {char(on ? 1 : 0), 1, 1, 1, 1, 5, 0, 0};
    game.write("data/sndsets.dat", settings);
    // Go fishing ! and Go fishing: six seconds of a practice session at noon.
    const qt::RunResult r = game.run({.program = "vadedur",
                                      .script = qt::login_script("vadedur") + "click 220 100\nwait 1000\n"
                                                                              "click 537 395\nwait 6000\n",
                                      .extra_args = {"--sound-wav", "out.wav"}});
    EXPECT_EQ(r.status, 3) << r.describe();  // still fishing when the script ends
    int rate = 0;
    const std::vector<double> mix = mix_of(game, &rate);
    ASSERT_GT(rate, 0);
    ASSERT_GT(mix.size(), size_t(4 * rate));
    const double seconds = double(mix.size()) / rate;
    if (on) {
      EXPECT_GE(tone_tenths(mix, rate, seconds - 4.0, seconds), 20);
    } else {
      EXPECT_LT(loudest(mix, mix.size() - size_t(4 * rate)), 50.0) << "the session is silent";
    }
  }
}

TEST(AmbientRun, AMinuteAtAShippedPegPlaysItsSounds) {
  qt::GameCopy game;
  const qt::RunResult r = game.run({.program = "sessionprobe",
                                    .script = qt::login_script("fishing") + "wait 60000\n" + kFinish,
                                    .extra_args = with(kNoonFair, {"--sound-wav", "out.wav"})});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto wav = read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  int plays = 0;
  for (const char* sound : {"songbird", "finch", "ducks", "coot", "lapping", "reeds", "owl"}) {
    auto bytes = game.read(std::string("sounds/") + sound + ".wav");
    ASSERT_TRUE(bytes) << sound;
    const std::vector<int16_t> wave = wav_effects::samples_of(*bytes);
    size_t from = 0;
    while (const auto at = mix.take(wave, from)) {
      ++plays;
      from = *at + 1;
    }
  }
  EXPECT_GE(plays, 1);
}

}  // namespace

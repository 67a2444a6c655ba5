// fishing started headless with --sound-wav: the run's sound goes into a complete,
// silent WAV file as long as the run, and the hardware-test log has the sound steps.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

// Logs in, then leaves the menu by Exit; the button acts on the release 60 ms later.
const std::string kLeaveMenu = qt::login_script() + "click 430 390\nwait 500\n";
// The virtual time of a script's "wait" lines and 60 ms clicks up to its last click.
double seconds_to_last_click(const std::string& script) {
  double t = 0, last = 0;
  for (const std::string& line : qt::lines_of(script)) {
    if (line.rfind("wait ", 0) == 0) t += std::stod(line.substr(5)) / 1000.0;
    if (line.rfind("click ", 0) == 0) last = t += 0.06;
  }
  return last;
}
const double kExitAt = seconds_to_last_click(kLeaveMenu);
// A run whose script runs out is stopped 30 virtual seconds after its last line.
constexpr double kScriptGrace = 30.0;
// What the shutdown waits with sound up: the mixer's 100 ms pause before the output stops.
constexpr double kShutdownWait = 0.1;

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
  uint16_t v;
  std::memcpy(&v, &b[at], 2);
  return v;
}

// Checks out.wav of a finished run: a complete 44.1 kHz 16-bit stereo file, silent,
// of the given length.
void expect_silent_wave(const qt::GameCopy& game, double seconds_expected) {
  std::ifstream in(game.shot("out.wav"), std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(std::memcmp(&b[0], "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(&b[8], "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1) << "PCM";
  EXPECT_EQ(u16(b, 22), 2) << "stereo";
  EXPECT_EQ(u32(b, 24), 44100u);
  EXPECT_EQ(u32(b, 28), 44100u * 4);
  EXPECT_EQ(u16(b, 32), 4);
  EXPECT_EQ(u16(b, 34), 16);
  EXPECT_EQ(std::memcmp(&b[36], "data", 4), 0);
  // Complete: the header's sizes were written at the end and cover the whole file.
  EXPECT_EQ(u32(b, 40), b.size() - 44);
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  for (size_t i = 44; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << "not silent at byte " << i;
  const double seconds = double(b.size() - 44) / (44100.0 * 4);
  EXPECT_NEAR(seconds, seconds_expected, 0.3);
}

TEST(SoundStartup, WaveFileIsCompleteSilentAndAsLongAsTheRun) {
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing", .script = kLeaveMenu, .extra_args = {"--sound-wav", "out.wav"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  expect_silent_wave(game, kExitAt + kShutdownWait);
}

TEST(SoundStartup, RunStoppedAtTheEndOfItsScriptStillFinishesTheWaveFile) {
  // The file's header is written when the library shuts down: the stopped run must do that too.
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing", .script = "wait 1000\n", .extra_args = {"--sound-wav", "out.wav"}});
  ASSERT_EQ(r.status, 3) << r.describe();
  expect_silent_wave(game, 1.0 + kScriptGrace + kShutdownWait);
}

TEST(SoundStartup, HardwareTestLogHasTheSoundSteps) {
  qt::GameCopy game;
  game.set_ini("Fishing", "hwtest", "1");
  qt::RunResult r = game.run(
      {.program = "fishing", .script = "key Enter\n" + kLeaveMenu, .extra_args = {"--sound-wav", "out.wav"}});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::string log = game.read_text("hwtest.txt");
  EXPECT_EQ(qt::first_missing_in_order(qt::lines_of(log), {"Setting up hardware timer", "Initialising sound card",
                                                           "Setting sound channels", "Testing sound playing",
                                                           "Loading fish"}),
            "")
      << "missing or out of order in:\n"
      << log;
  EXPECT_EQ(log.find("Sound card not initialised"), std::string::npos) << log;
  EXPECT_TRUE(game.exists("data/general.set"));
}

}  // namespace

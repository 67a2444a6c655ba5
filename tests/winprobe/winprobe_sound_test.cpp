// The Windows mixer through winprobe's sound plans, headless into a WAV file: a play at
// unity is the wave resampled linearly from the frame it was made at, volumes scale it
// by 10^(A/2000), a loop runs until its stop, a pitch changes its rate, and a rerun
// gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

std::vector<uint8_t> file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 16-bit samples after a canonical 44-byte header.
std::vector<int16_t> samples_of(const std::vector<uint8_t>& b) {
  std::vector<int16_t> s;
  for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(int16_t(b[i] | b[i + 1] << 8));
  return s;
}

struct Probe {
  qt::GameCopy game;
  std::string out;
  std::vector<uint8_t> wav;
  std::vector<int16_t> mix;  // stereo, interleaved
  int16_t left(size_t frame) const { return 2 * frame < mix.size() ? mix[2 * frame] : 0; }
  int16_t right(size_t frame) const { return 2 * frame + 1 < mix.size() ? mix[2 * frame + 1] : 0; }

  void run(const std::string& plan) {
    game.write("plan.txt", plan);
    qt::RunResult r = qt::run_command({(qt::binary_dir() / "tests/winprobe/winprobe").string(), "--headless",
                                       "--game-dir", game.dir().string(), "--sound-wav", "out.wav", "sound",
                                       game.path("plan.txt").string()},
                                      game.work_dir());
    ASSERT_EQ(r.status, 0) << r.describe();
    out = r.out;
    wav = file_bytes(game.shot("out.wav"));
    mix = samples_of(wav);
  }
  // The frame and the result the probe printed for a plan line.
  std::pair<uint64_t, int> acted(const std::string& line) const {
    size_t at = out.find(line + " -> ");
    EXPECT_NE(at, std::string::npos) << out;
    if (at == std::string::npos) return {0, 0};
    std::istringstream in(out.substr(at + line.size() + 4));
    int result = 0;
    std::string word1, word2;
    uint64_t frame = 0;
    in >> result >> word1 >> word2 >> frame;
    return {frame, result};
  }
};

// The game's wave at 11,025 Hz, resampled linearly to 44,100 (4 frames per sample):
// once (silence after its last sample), or `frames` frames of it looping.
std::vector<double> resampled(const char* name, size_t frames = 0) {
  std::vector<int16_t> s = samples_of(file_bytes(qt::game_dir() / "sounds" / name));
  const bool loop = frames > 0;
  std::vector<double> out;
  for (size_t n = 0; n < (loop ? frames : 4 * s.size()); ++n) {
    size_t i = n / 4 % s.size();
    double a = s[i], b = i + 1 < s.size() ? s[i + 1] : (loop ? s[0] : 0), frac = double(n % 4) / 4;
    out.push_back(a + (b - a) * frac);
  }
  return out;
}

double peak(const Probe& p, uint64_t from, size_t frames) {
  double m = 0;
  for (size_t n = 0; n < frames; ++n) m = std::max(m, std::abs(double(p.left(from + n))));
  return m;
}

TEST(WinprobeSound, APlayAtUnityIsTheWaveFromItsFrame) {
  const std::vector<double> cast = resampled("cast.wav");
  Probe p;
  p.run("500 play cast 100\n");
  auto [frame, slot] = p.acted("500 play cast 100");
  EXPECT_GE(slot, 0);
  EXPECT_NEAR(double(frame), 22050, 10) << "half a second in (each clock reading of the play passes 50 us)";
  for (uint64_t f = frame - 100; f < frame; ++f) ASSERT_EQ(p.left(f), 0) << f;
  int worst = 0;
  for (size_t n = 0; n < cast.size(); ++n) {
    worst = std::max(worst, int(std::abs(p.left(frame + n) - cast[n])));
    worst = std::max(worst, int(std::abs(p.right(frame + n) - cast[n])));
  }
  EXPECT_LE(worst, 2) << "LSB off the linear resampling";

  Probe again;
  again.run("500 play cast 100\n");
  EXPECT_EQ(again.wav, p.wav) << "a rerun gives the same bytes";
}

TEST(WinprobeSound, VolumesScaleByTheirAttenuation) {
  const std::vector<double> cast = resampled("cast.wav");
  double unity = 0;
  for (double v : cast) unity = std::max(unity, std::abs(v));
  Probe p;
  p.run("500 play cast 50\n2500 play cast 0\n");
  EXPECT_NEAR(peak(p, p.acted("500 play cast 50").first, cast.size()) / unity, 0.178, 0.002);
  EXPECT_NEAR(peak(p, p.acted("2500 play cast 0").first, cast.size()) / unity, 0.288, 0.002) << "0 is the default 64";
}

TEST(WinprobeSound, ALoopRunsUntilItsStopAndAPitchChangesItsRate) {
  Probe plain;
  plain.run("0 loop reel.wav 100 0\n1000 status reel.wav\n2000 stop reel.wav\n2100 status reel.wav\n");
  EXPECT_EQ(plain.acted("1000 status reel.wav").second, 5) << "playing and looping";
  EXPECT_EQ(plain.acted("2100 status reel.wav").second, 0);
  const uint64_t start = plain.acted("0 loop reel.wav 100 0").first, stop = plain.acted("2000 stop reel.wav").first;
  EXPECT_NEAR(double(stop), 88200, 3);
  // The wave over and over up to the stop, silence from there.
  const std::vector<double> looped = resampled("reel.wav", stop - start);
  int worst = 0;
  for (size_t n = 0; n < looped.size(); ++n) worst = std::max(worst, int(std::abs(plain.left(start + n) - looped[n])));
  EXPECT_LE(worst, 2);
  size_t sounding_after = 0;
  for (size_t f = stop; 2 * f < plain.mix.size(); ++f) sounding_after += plain.left(f) != 0 || plain.right(f) != 0;
  EXPECT_EQ(sounding_after, 0u);

  // At 11,025 + 11,025 Hz every frame is the plain loop's frame twice as far on.
  Probe fast;
  fast.run("0 loop reel.wav 100 11025\n1000 stop reel.wav\n");
  const uint64_t b = fast.acted("0 loop reel.wav 100 11025").first;
  worst = 0;
  for (size_t n = 0; n < 40000; ++n) worst = std::max(worst, std::abs(fast.left(b + n) - plain.left(start + 2 * n)));
  EXPECT_LE(worst, 2);
}

}  // namespace

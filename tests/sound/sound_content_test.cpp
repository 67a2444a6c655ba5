// Our synthesised effects in build/game/sounds, measured: format, length, loudness,
// quiet ends, and the shape each is meant to have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "lib/wave_file.h"

namespace {

struct Sound {
  // 16-bit samples divided by 32768, so each value lies in -1 up to just under 1.
  std::vector<double> s;  // -1..1
};

Sound load(const char* name) {
  // Reads the shipped effect from the game folder named by QUILL_GAME_DIR.
  std::ifstream in(std::string(QUILL_GAME_DIR) + "/sounds/" + name, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  WaveFormat f;
  auto clean = wav_check(b, problem, &f);
  EXPECT_TRUE(clean) << name << ": " << problem;
  EXPECT_EQ(f.rate, 11025u) << name;
  EXPECT_EQ(f.bits, 16) << name;
  Sound out;
  if (!clean) return out;
  // The cleaned bytes must equal the file, so the data can be read straight after a 44-byte
  // header. On failure an empty Sound is returned, which the callers assert against.
  EXPECT_EQ(*clean, b) << name << " is not a plain canonical file";
  for (uint32_t i = 0; i < f.frames; ++i) {
    int16_t v;
    std::memcpy(&v, &(*clean)[44 + 2 * i], 2);
    out.s.push_back(v / 32768.0);
  }
  return out;
}

// Loudness in 10 ms windows.
std::vector<double> rms_windows(const Sound& snd) {
  std::vector<double> w;
  // 110 samples at 11025 Hz is about 10 ms. A trailing part-window is dropped.
  const size_t n = 110;
  for (size_t i = 0; i + n <= snd.s.size(); i += n) {
    double sum = 0;
    for (size_t k = 0; k < n; ++k) sum += snd.s[i + k] * snd.s[i + k];
    w.push_back(std::sqrt(sum / n));
  }
  return w;
}

// Times the loudness rises through the threshold.
int onsets(const std::vector<double>& w, double threshold) {
  int count = 0;
  for (size_t i = 1; i < w.size(); ++i)
    if (w[i] >= threshold && w[i - 1] < threshold) ++count;
  // A first window that is already loud counts as an onset, since it has no earlier window to rise
  // from.
  return count + (!w.empty() && w[0] >= threshold);
}

TEST(SoundContent, EveryEffectHasAPlausibleLengthLevelAndEnds) {
  struct Case {
    const char* file;
    double min_s, max_s;
  };
  for (Case c : {Case{"cast.wav", 0.3, 1.0}, {"flick.wav", 0.08, 0.4}, {"bitewarn.wav", 0.25, 0.6},
                 {"missed.wav", 0.4, 1.2}, {"splash02.wav", 0.15, 0.5}, {"splash01.wav", 0.3, 0.9},
                 {"fysplash.wav", 0.01, 0.1}, {"reel.wav", 0.4, 1.2}}) {
    Sound s = load(c.file);
    ASSERT_FALSE(s.s.empty()) << c.file;
    double seconds = s.s.size() / 11025.0;
    EXPECT_GE(seconds, c.min_s) << c.file;
    EXPECT_LE(seconds, c.max_s) << c.file;
    double peak = 0;
    for (double v : s.s) peak = std::max(peak, std::fabs(v));
    // The peak must be loud enough to hear (above 0.3) but below 0.99, so the sound does not clip.
    EXPECT_GT(peak, 0.3) << c.file;
    EXPECT_LT(peak, 0.99) << c.file << " clips";
    // Starts and ends without a click: the first and last samples are near silence.
    EXPECT_LT(std::fabs(s.s.front()), 0.05) << c.file;
    EXPECT_LT(std::fabs(s.s.back()), 0.05) << c.file;
  }
}

TEST(SoundContent, BiteWarningIsTwoBeepsAndTheReelARatchet) {
  auto beeps = rms_windows(load("bitewarn.wav"));
  // The two beeps must cross 0.2 exactly twice. The ratchet's clicks are quieter, so at least
  // sixteen rises through 0.03 are required.
  EXPECT_EQ(onsets(beeps, 0.2), 2);
  auto reel = rms_windows(load("reel.wav"));
  EXPECT_GE(onsets(reel, 0.03), 16);
}

TEST(SoundContent, WhooshesSwellAndFadeAndPlopsDecay) {
  for (const char* f : {"cast.wav", "missed.wav"}) {
    auto w = rms_windows(load(f));
    ASSERT_GT(w.size(), 10u);
    // For a swell and fade, the loudest window must be neither the first nor one of the last two,
    // and the last window must be under a quarter of that peak.
    size_t loudest = size_t(std::max_element(w.begin(), w.end()) - w.begin());
    EXPECT_GT(loudest, 0u) << f;
    EXPECT_LT(loudest, w.size() - 2) << f;
    EXPECT_LT(w.back(), w[loudest] / 4) << f;
  }
  for (const char* f : {"splash01.wav", "splash02.wav"}) {
    auto w = rms_windows(load(f));
    ASSERT_GT(w.size(), 4u);
    // A plop must peak within its first quarter and end below a fifth of that peak.
    size_t loudest = size_t(std::max_element(w.begin(), w.end()) - w.begin());
    EXPECT_LT(loudest, w.size() / 4) << f << " should strike at once";
    EXPECT_LT(w.back(), w[loudest] / 5) << f;
  }
}

}  // namespace

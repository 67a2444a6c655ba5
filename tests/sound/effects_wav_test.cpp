// The game's nine effects, played by name through libmikmod into the WAV writer:
// each is heard when it is played, for as long as its file lasts, where it is placed.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "lib/game_settings.h"
#include "session/sound_effects.h"
#include "tests/sound/sound_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kApartMs = 1500;
constexpr double kOutRate = 44100.0;

// A burst: the first and last frame that are not silent within a stretch of the file.
struct Burst {
  size_t first = 0, last = 0;
  bool found = false;
  double seconds() const { return double(last - first + 1) / kOutRate; }
};

Burst find_burst(const soundtest::StereoWave& w, size_t from, size_t to) {
  Burst b;
  to = std::min(to, w.left.size());
  for (size_t i = from; i < to; ++i) {
    if (w.left[i] == 0 && w.right[i] == 0) continue;
    if (!b.found) b.first = i;
    b.found = true;
    b.last = i;
  }
  return b;
}

class EffectsIntoWave : public soundtest::SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    game_settings.sound_effects_on = 1;
    const fs::path game = QUILL_GAME_DIR;
    fs::copy_file(game / "inf" / "sounds.ini", dir_ / "inf" / "sounds.ini");
    for (const auto& f : fs::directory_iterator(game / "sounds")) fs::copy_file(f.path(), dir_ / "sounds" / f.path().filename());
  }
  void TearDown() override {
    if (host::installed()) sfx_free_all();
    SoundRun::TearDown();
  }

  // Start-up's sound steps, then the plays 1.5 s apart, then the shutdown's.
  // The frame of the file at which each play was made.
  std::vector<size_t> play_all(const fs::path& out, const std::vector<const char*>& names) {
    start_sound(out.string());
    const uint64_t start_us = host::get().now_us();
    sfx_load_table();
    std::vector<size_t> at;
    for (const char* name : names) {
      at.push_back(size_t(double(host::get().now_us() - start_us) * kOutRate / 1e6));
      EXPECT_GE(sfx_play(name), 0) << name;
      run_for_ms(kApartMs);
    }
    sfx_free_all();
    snd_stop_output();
    snd_exit();
    host::uninstall();
    return at;
  }

  // How long a game sound file sounds at the table's 11,025 Hz: from its first to its
  // last sample that is not zero (a ratchet may end in a stretch of silence).
  double source_seconds(const char* file) {
    std::ifstream in(dir_ / "sounds" / file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string problem;
    WaveFormat format;
    auto clean = wav_check(bytes, problem, &format);
    EXPECT_TRUE(clean && format.bits == 16) << file << ": " << problem;
    if (!clean || format.bits != 16) return 0;
    int64_t first = -1, last = -1;
    for (uint32_t i = 0; i < format.frames; ++i) {
      int16_t v;
      std::memcpy(&v, &(*clean)[44 + 2 * size_t(i)], 2);
      if (v == 0) continue;
      if (first < 0) first = i;
      last = i;
    }
    return first < 0 ? 0 : double(last - first + 1) / 11025.0;
  }
};

TEST_F(EffectsIntoWave, NineBurstsInOrderOnTimeAndAsLongAsTheirFiles) {
  // The files the shipped table gives the aliases.
  const char* files[] = {"cast.wav",     "flick.wav",    "bitewarn.wav", "missed.wav", "splash02.wav",
                         "splash01.wav", "fysplash.wav", "reel.wav",     "reel.wav"};
  std::vector<double> lengths;
  for (const char* f : files) {
    lengths.push_back(source_seconds(f));
    ASSERT_GT(lengths.back(), 0) << f;
  }

  const fs::path out = dir_ / "effects.wav";
  auto at = play_all(out, {kSoundEffectAliases.begin(), kSoundEffectAliases.end()});
  auto w = soundtest::read_stereo_wave(out);
  ASSERT_EQ(w.rate, 44100u);
  ASSERT_EQ(w.channels, 2);
  ASSERT_GE(w.left.size(), size_t(9 * 1.4 * kOutRate));
  EXPECT_FALSE(find_burst(w, 0, at[0]).found) << "sound before the first play";

  std::vector<Burst> bursts;
  for (size_t i = 0; i < kSoundEffectAliases.size(); ++i) {
    const size_t end = i + 1 < at.size() ? at[i + 1] : w.left.size();
    Burst b = find_burst(w, at[i], end);
    ASSERT_TRUE(b.found) << kSoundEffectAliases[i];
    EXPECT_LE(double(b.first - at[i]) / kOutRate, 0.3) << kSoundEffectAliases[i];
    EXPECT_NEAR(b.seconds(), lengths[i], 0.005) << kSoundEffectAliases[i];
    bursts.push_back(b);
  }
  // Reel and Drag are the same file at the same settings: the same frames.
  const Burst& reel = bursts[7];
  const Burst& drag = bursts[8];
  ASSERT_EQ(reel.last - reel.first, drag.last - drag.first);
  for (size_t k = 0; k <= reel.last - reel.first; ++k) {
    ASSERT_EQ(w.left[reel.first + k], w.left[drag.first + k]) << k;
    ASSERT_EQ(w.right[reel.first + k], w.right[drag.first + k]) << k;
  }
}

TEST_F(EffectsIntoWave, ARerunGivesTheSameFile) {
  const std::vector<const char*> names(kSoundEffectAliases.begin(), kSoundEffectAliases.end());
  play_all(dir_ / "first.wav", names);
  play_all(dir_ / "second.wav", names);
  std::ifstream a(dir_ / "first.wav", std::ios::binary), b(dir_ / "second.wav", std::ios::binary);
  std::vector<char> first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
  ASSERT_GT(first.size(), 44u);
  EXPECT_TRUE(first == second);
}

TEST_F(EffectsIntoWave, ASoundAtTheLeftEdgeIsLouderOnTheLeft) {
  struct Case {
    float x;
    bool left_louder;
  };
  for (Case c : {Case{0, true}, {640, false}}) {
    const fs::path out = dir_ / "pan.wav";
    start_sound(out.string());
    sfx_load_table();
    ASSERT_EQ(sfx_set_panning("cast", sfx_pan_from_x(c.x)), 1);
    ASSERT_EQ(sfx_play("cast"), 0);
    run_for_ms(kApartMs);
    sfx_free_all();
    snd_exit();
    host::uninstall();
    auto w = soundtest::read_stereo_wave(out);
    double left = 0, right = 0;
    for (size_t i = 0; i < w.left.size(); ++i) {
      left += std::abs(w.left[i]);
      right += std::abs(w.right[i]);
    }
    ASSERT_GT(left + right, 0) << c.x;
    if (c.left_louder) {
      EXPECT_GT(left, 4 * right) << c.x;
    } else {
      EXPECT_GT(right, 4 * left) << c.x;
    }
  }
}

}  // namespace

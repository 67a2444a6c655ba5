// The PC speaker on the sound output: a square wave of the asked pitch and length on a
// voice of its own, added over the effects from the frame the mixer reaches next,
// without holding the game up; nothing in the Windows program.
#include <cmath>

#include "lib/edition.h"
#include "lib/speaker.h"
#include "tests/sound/sound_fixture.h"

namespace {

constexpr double kRate = 44100.0;

// The pitch the timer chip gives for hz: its input clock over the whole divisor.
double chip_pitch(int hz) { return 1193181.0 / double(1193181 / hz); }

class Speaker : public soundtest::SoundRun {
 protected:
  void TearDown() override {
    lib::set_edition(lib::Edition::Dos);
    SoundRun::TearDown();
  }
  // Starts the output into a WAV, runs `body` and gives back what was written.
  template <class Body>
  soundtest::StereoWave record(const char* name, Body body) {
    const auto out = dir_ / name;
    start_sound(out.string());
    body();
    run_for_ms(300);
    snd_exit();
    host::uninstall();
    return soundtest::read_stereo_wave(out);
  }
};

TEST_F(Speaker, ATonePlaysItsPitchAndLengthFromTheNextFrameWithoutWaiting) {
  struct Case {
    int hz, ms;
  };
  for (Case c : {Case{900, 20}, {100, 50}, {1000, 100}, {200, 50}}) {
    uint64_t at_frame = 0, took_us = 0;
    auto w = record("tone.wav", [&] {
      run_for_ms(100);
      at_frame = snd_frames_mixed();
      const uint64_t before = host::get().now_us();
      speaker_tone(c.hz, c.ms);
      took_us = host::get().now_us() - before;
    });
    EXPECT_LT(took_us, 1000u) << c.hz;  // the game goes on at once
    auto bursts = soundtest::bursts_of(w.left);
    ASSERT_EQ(bursts.size(), 1u) << c.hz;
    EXPECT_EQ(bursts[0].first, at_frame) << c.hz;
    EXPECT_EQ(bursts[0].frames(), size_t(c.ms * kRate / 1000)) << c.hz;
    EXPECT_NEAR(soundtest::square_pitch(w.left, bursts[0]), chip_pitch(c.hz), chip_pitch(c.hz) * 0.005) << c.hz;
    // The speaker sits in the middle: the same burst on the right.
    auto right = soundtest::bursts_of(w.right);
    ASSERT_EQ(right.size(), 1u) << c.hz;
    EXPECT_EQ(right[0].first, bursts[0].first) << c.hz;
    EXPECT_EQ(right[0].last, bursts[0].last) << c.hz;
  }
}

TEST_F(Speaker, AddsToTheEffectsAndANewToneReplacesTheOneSounding) {
  write_wave("sounds/hum.wav", 11025);
  auto effect_only = record("effect.wav", [&] {
    auto s = snd_load_wav("sounds/hum.wav");
    snd_play(s.get());
    run_for_ms(600);
  });
  uint64_t first_at = 0, second_at = 0;
  auto with_tones = record("both.wav", [&] {
    auto s = snd_load_wav("sounds/hum.wav");
    snd_play(s.get());
    run_for_ms(100);
    first_at = snd_frames_mixed();
    speaker_tone(900, 200);
    run_for_ms(60);
    second_at = snd_frames_mixed();
    speaker_tone(400, 30);
    run_for_ms(440);
  });
  ASSERT_EQ(effect_only.left.size(), with_tones.left.size());
  ASSERT_GT(second_at, first_at);
  // What the tones add, frame by frame: the square wave alone, and only while one sounds.
  std::vector<int16_t> added(with_tones.left.size());
  for (size_t i = 0; i < added.size(); ++i) added[i] = int16_t(with_tones.left[i] - effect_only.left[i]);
  auto bursts = soundtest::bursts_of(added);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].first, first_at);
  EXPECT_EQ(bursts[0].last + 1, second_at + size_t(30 * kRate / 1000));  // the second ends them
  const int level = std::abs(added[bursts[0].first]);
  EXPECT_GT(level, 2000);
  for (size_t i = bursts[0].first; i <= bursts[0].last; ++i) ASSERT_NEAR(std::abs(added[i]), level, 1) << i;
  EXPECT_NEAR(soundtest::square_pitch(added, {first_at, second_at - 1}), chip_pitch(900), 10);
  EXPECT_NEAR(soundtest::square_pitch(added, {second_at, bursts[0].last}), chip_pitch(400), 10);
}

TEST_F(Speaker, SilentInTheWindowsProgramAndForTonesOfNothing) {
  struct Case {
    bool windows;
    int hz, ms;
  };
  for (Case c : {Case{true, 900, 20}, {false, 0, 20}, {false, -5, 20}, {false, 900, 0}, {false, 25000, 20}}) {
    lib::set_edition(c.windows ? lib::Edition::Windows : lib::Edition::Dos);
    auto w = record("quiet.wav", [&] { speaker_tone(c.hz, c.ms); });
    ASSERT_FALSE(w.left.empty());
    EXPECT_TRUE(soundtest::bursts_of(w.left).empty()) << c.windows << " " << c.hz << " " << c.ms;
  }
  // Without the sound output there is nothing to sound on, and nothing waits for it.
  lib::set_edition(lib::Edition::Dos);
  speaker_tone(900, 20);
  auto w = record("later.wav", [] {});
  EXPECT_TRUE(soundtest::bursts_of(w.left).empty());
}

}  // namespace

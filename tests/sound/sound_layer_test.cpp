// The sound-effect layer over libmikmod (its no-sound driver and WAV writer) and over
// the silent stand-in a headless run without a WAV file plays on.
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/mikmod_calls.h"
#include "host/sound_output.h"
#include "tests/sound/sound_fixture.h"

namespace {

using soundtest::SoundRun;

TEST_F(SoundRun, WithoutSoundEveryCallGivesItsOffValue) {
  // Only the host is installed, so the layer has no library behind it. Each call returns its off
  // value: a null sample, -1 for play and for voice state, and 0 for setters. Stop, update and
  // exit are called to show they run without a library.
  start_host();
  write_wave("sounds/a.wav", 1000);
  ASSERT_EQ(snd_available(), 0);
  EXPECT_EQ(snd_load_wav("sounds/a.wav"), nullptr);
  SoundSample fake;
  EXPECT_EQ(snd_play(&fake), -1);
  EXPECT_EQ(snd_voice_active(0), -1);
  EXPECT_EQ(snd_set_volume(0, 10), 0);
  EXPECT_EQ(snd_set_panning(0, 10), 0);
  EXPECT_EQ(snd_set_frequency(0, 10), 0);
  snd_stop(0);
  snd_update();
  snd_exit();
}

TEST_F(SoundRun, NoSoundDriverCountsAsAvailable) {
  start_sound();
  EXPECT_EQ(snd_available(), 1);
  // Even the no-sound driver makes snd_available report 1, and it is the driver the library ends
  // on.
  EXPECT_STREQ(md_driver->Name, drv_nos.Name);
}

TEST_F(SoundRun, UnwritableWaveFileFallsThroughToNoSound) {
  host::Options o;
  o.headless = true;
  // The WAV path lies in a folder that does not exist, so the WAV writer cannot open it.
  o.sound_wav = (dir_ / "no-such-folder" / "out.wav").string();
  std::string why;
  ASSERT_TRUE(host::load_mikmod(o, why)) << why;
  EXPECT_FALSE(host::mikmod_is_silent());
  auto walk = host::sound_driver_walk(o);
  // The driver walk tries the WAV writer first and the no-sound driver second, so the failed open
  // still ends with snd_init succeeding on the no-sound driver.
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0].driver, &drv_wav);
  EXPECT_EQ(walk[1].driver, &drv_nos);
  start_host(o.sound_wav);
  ASSERT_EQ(snd_init(), 1);
  EXPECT_STREQ(md_driver->Name, drv_nos.Name);
}

TEST_F(SoundRun, WindowWithoutASoundCardEndsOnTheSilentOutput) {
  // No SDL audio, no sound server and no ALSA default device, as on a machine without
  // a card. ALSA must not be tried then: its driver aborts the program.
  write_file("asound.conf", {});
  const std::pair<const char*, std::string> env[] = {{"SDL_AUDIODRIVER", "quill-none"},
                                                     {"PULSE_SERVER", "unix:/nonexistent/quill"},
                                                     {"ALSA_CONFIG_PATH", (dir_ / "asound.conf").string()}};
  // The overrides are set for this process only and are removed at the end of the test.
  for (const auto& [name, value] : env) ::setenv(name, value.c_str(), 1);
  host::Options o;
  o.headless = false;
  std::string why;
  ASSERT_TRUE(host::load_mikmod(o, why)) << why;
  EXPECT_FALSE(host::mikmod_is_silent());
  auto walk = host::sound_driver_walk(o);
  for (const auto& t : walk) EXPECT_NE(t.driver, &drv_alsa);
  ASSERT_FALSE(walk.empty());
  EXPECT_EQ(walk.back().driver, &drv_nos);
  MikMod_InitThreads();
  // The mix rate and mode are set by hand because the walk is started directly here, not through
  // snd_init.
  md_mixfreq = kSoundMixRate;
  md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_REVERSE;
  const int started = host::sound_start_walk(walk);
  ASSERT_GE(started, 0);
  // The walk returns the index of the driver that started, which here must be the last one, the
  // no-sound driver.
  EXPECT_EQ(walk[size_t(started)].driver, &drv_nos);
  MikMod_Exit();
  for (const auto& [name, value] : env) ::unsetenv(name);
}

TEST_F(SoundRun, HeadlessNeverReachesForADevice) {
  host::Options o;
  o.headless = true;
  std::string why;
  ASSERT_TRUE(host::load_mikmod(o, why));
  EXPECT_TRUE(host::mikmod_is_silent());
  auto walk = host::sound_driver_walk(o);
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0].driver, &drv_nos);
}

// A headless run without a WAV file plays on the silent stand-in, which answers as the
// library does (here with its WAV writer, which mixes as its no-sound driver does): the
// same voices sound and end after the same updates, and as many frames are mixed.
TEST_F(SoundRun, SilentStandInAnswersAsTheLibrary) {
  auto trace = [&](const std::string& wav) {
    start_sound(wav);
    write_wave("sounds/half.wav", 11025 / 2);
    write_wave("sounds/fast.wav", 3000, 22050);
    auto half = snd_load_wav("sounds/half.wav");
    auto fast = snd_load_wav("sounds/fast.wav");
    std::vector<long long> seen;
    if (!half || !fast) return seen;
    const SoundVoice first = snd_play(half.get());
    snd_set_frequency(first, 8000);  // slower: it plays longer
    for (int step = 0; step < 100; ++step) {
      if (step == 5) snd_play(fast.get());
      if (step == 8) snd_play(half.get());
      if (step == 12) snd_stop(first);
      if (step == 20) snd_play(half.get());
      run_for_ms(15);
      for (SoundVoice v = 0; v < 4; ++v) seen.push_back(snd_voice_active(v));
      seen.push_back(static_cast<long long>(snd_frames_mixed()));
    }
    seen.push_back(host::mikmod_is_silent());
    snd_exit();
    host::uninstall();
    return seen;
  };
  std::vector<long long> silent = trace("");
  std::vector<long long> library = trace((dir_ / "out.wav").string());
  ASSERT_FALSE(silent.empty());
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(silent.back(), 1);
  EXPECT_EQ(library.back(), 0);
  silent.pop_back();
  library.pop_back();
  EXPECT_EQ(silent, library);
}

// A silent headless run maps neither the sound library nor SDL (nor the sixty
// libraries they need): checked in a process of its own, started afresh.
TEST(SoundLibraries, SilentHeadlessRunLoadsNone) {
  // The threadsafe style starts the child afresh, so libraries loaded by earlier tests in this
  // process cannot be counted.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        host::Options o;
        o.headless = true;
        host::install(host::make_headless_host(o));
        int up = snd_init();
        snd_set_voices(kSoundVoices);
        snd_start_output();
        snd_update();
        snd_exit();
        host::uninstall();
        const bool mapped = ::dlopen("libmikmod.so.3", RTLD_NOW | RTLD_NOLOAD) != nullptr ||
                            ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr ||
                            ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
        std::exit(up == 1 && !mapped ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SoundRun, TwoPlaysBeforeAMixTakeTwoVoices) {
  start_sound();
  write_wave("sounds/a.wav", 2000);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  // A freshly loaded sample carries its file's rate and centre panning.
  EXPECT_EQ(s->frequency, 11025);
  EXPECT_EQ(s->panning, 128);
  // No mix runs between the plays, so the second play must still see voice 0 as taken.
  EXPECT_EQ(snd_play(s.get()), 0);
  EXPECT_EQ(snd_play(s.get()), 1);
  EXPECT_EQ(snd_voice_active(0), 1);
  EXPECT_EQ(snd_voice_active(1), 1);
}

TEST_F(SoundRun, VoiceIsActiveAtOnceAndInactiveOnceMixedOut) {
  start_sound();
  write_wave("sounds/a.wav", 11025);  // one second
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  SoundVoice v = snd_play(s.get());
  ASSERT_EQ(v, 0);
  EXPECT_EQ(snd_voice_active(v), 1);
  run_for_ms(500);
  EXPECT_EQ(snd_voice_active(v), 1);
  // After 500 ms the one-second sample still sounds. By 1200 ms it has been mixed out.
  run_for_ms(700);
  EXPECT_EQ(snd_voice_active(v), 0);
  // The freed voice is the first free one again.
  EXPECT_EQ(snd_play(s.get()), 0);
}

TEST_F(SoundRun, UnmixedVoiceEndsAfterItsLengthAndASecond) {
  start_sound();
  write_wave("sounds/a.wav", 11025 / 2);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  SoundVoice v = snd_play(s.get());
  // Without snd_update the voice ends by the clock alone. The half-second sample is still active
  // at 1.4 s and has ended by 1.6 s, that is, after its length plus about a second.
  host::get().sleep_us(1'400'000);  // no mixing at all meanwhile
  EXPECT_EQ(snd_voice_active(v), 1);
  host::get().sleep_us(200'000);
  EXPECT_EQ(snd_voice_active(v), 0);
}

TEST_F(SoundRun, SixteenBusyVoicesLeaveNoneForAPlay) {
  start_sound();
  write_wave("sounds/a.wav", 11025);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  // kSoundVoices voices are handed out in order. Once all are busy, a play gets -1.
  for (int i = 0; i < kSoundVoices; ++i) EXPECT_EQ(snd_play(s.get()), i);
  EXPECT_EQ(snd_play(s.get()), -1);
  snd_stop(7);
  EXPECT_EQ(snd_voice_active(7), 0);
  // Stopping voice 7 frees it, and the next play gets that lowest free voice.
  EXPECT_EQ(snd_play(s.get()), 7);
}

TEST_F(SoundRun, VolumeAndVoiceNumbersOutsideTheLayer) {
  start_sound();
  write_wave("sounds/a.wav", 1000);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  s->volume = 128;
  SoundVoice v = snd_play(s.get());
  // The sample's volume of 0 to 128 is doubled for the library's voice volume: 128 becomes 256 and
  // 32 becomes 64.
  EXPECT_EQ(Voice_GetVolume(SBYTE(v)), 256);
  s->volume = 500;  // clamped to full
  v = snd_play(s.get());
  EXPECT_EQ(Voice_GetVolume(SBYTE(v)), 256);
  EXPECT_EQ(snd_set_volume(v, 32), 1);
  EXPECT_EQ(Voice_GetVolume(SBYTE(v)), 64);
  // Negative and too-high voice numbers read as inactive, stop does nothing, and set_volume still
  // answers 1.
  for (SoundVoice bad : {-1, 16, 31, 1000}) {
    EXPECT_EQ(snd_voice_active(bad), 0);
    snd_stop(bad);
    EXPECT_EQ(snd_set_volume(bad, 1), 1);
  }
  EXPECT_EQ(snd_play(nullptr), -1);
}

TEST_F(SoundRun, StopBeforeTheMixIsSilent) {
  start_sound((dir_ / "out.wav").string());
  write_wave("sounds/a.wav", 4000);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  s->volume = 128;
  SoundVoice v = snd_play(s.get());
  snd_stop(v);
  // A second at 44100 Hz mixes about 44100 frames, all of which must be zero because the voice was
  // stopped before any mix.
  run_for_ms(1000);
  EXPECT_EQ(snd_voice_active(v), 0);
  snd_free_sample(std::move(s));
  snd_exit();
  auto w = soundtest::read_stereo_wave(dir_ / "out.wav");
  ASSERT_GT(w.left.size(), 40000u);
  for (size_t i = 0; i < w.left.size(); ++i) {
    ASSERT_EQ(w.left[i], 0) << i;
    ASSERT_EQ(w.right[i], 0) << i;
  }
}

TEST_F(SoundRun, MixingFollowsTheClockIntoTheWaveFile) {
  start_sound((dir_ / "out.wav").string());
  run_for_ms(3000);
  const uint64_t mixed = snd_frames_mixed();
  // 3000 ms at 44100 Hz is at least 132300 frames. The upper bound allows 10% more plus one
  // 8192-frame buffer.
  EXPECT_GE(mixed, 3000u * 441 / 10);
  EXPECT_LE(mixed, 3300u * 441 / 10 + 8192);
  snd_exit();
  auto w = soundtest::read_stereo_wave(dir_ / "out.wav");
  EXPECT_EQ(w.rate, 44100u);
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bits, 16);
  // Each 16-bit stereo frame is 4 bytes, and the RIFF size is the data plus the 36 header bytes
  // that follow the size field.
  EXPECT_EQ(w.data_size, mixed * 4);
  EXPECT_EQ(w.riff_size, w.data_size + 36);
}

TEST_F(SoundRun, FreeingAPlayingSampleStopsItsVoice) {
  start_sound();
  write_wave("sounds/a.wav", 11025);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  SoundVoice v = snd_play(s.get());
  run_for_ms(100);
  ASSERT_EQ(snd_voice_active(v), 1);
  snd_free_sample(std::move(s));
  EXPECT_EQ(snd_voice_active(v), 0);
  run_for_ms(200);  // the mixer no longer reaches the freed sample
  // Stopping a voice that has already been ended by the free is expected to do nothing.
  snd_stop(v);
}

TEST_F(SoundRun, SamplesOutlivingTheLibraryAreStillFreed) {
  start_sound();
  write_wave("sounds/a.wav", 1000);
  auto s = snd_load_wav("sounds/a.wav");
  ASSERT_NE(s, nullptr);
  snd_play(s.get());
  snd_exit();
  // After snd_exit the sample keeps its object but loses its library side, so it cannot play.
  EXPECT_EQ(s->mikmod, nullptr);  // the library's side went with the library
  EXPECT_EQ(snd_play(s.get()), -1);
  s.reset();
  // The library comes back up after the old sample is released, and voice 0 starts out free.
  ASSERT_EQ(snd_init(), 1);
  snd_set_voices(kSoundVoices);
  EXPECT_EQ(snd_voice_active(0), 0);
}

TEST_F(SoundRun, UnusableFilesGiveNoSample) {
  start_sound();
  write_file("sounds/empty.wav", {});
  write_file("sounds/stereo.wav", [] {
    auto w = wav_make(11025, 16, soundtest::square16(100));
    // The channel count is stored at byte 22, so setting it to 2 makes the file stereo, which the
    // loader refuses.
    w[22] = 2;
    return w;
  }());
  // A missing file, an empty one, a stereo one, the name "<None>" and a path leading out of the
  // folder with ../ all give no sample.
  for (const char* name : {"sounds/missing.wav", "sounds/empty.wav", "sounds/stereo.wav", "<None>", "../x.wav"})
    EXPECT_EQ(snd_load_wav(name), nullptr) << name;
}

}  // namespace

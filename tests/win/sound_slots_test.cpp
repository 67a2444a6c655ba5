// The sample slots over the mixer: which wave files load, the table of 256 slots, the
// volume's range, looping, stopping and replaying, and a machine without sound.
#include <gtest/gtest.h>

#include <span>

#include "lib/platform.h"
#include "lib/sound.h"
#include "tests/win/wave_fixture.h"
#include "tests/win/win_fixture.h"
#include "win/mixer.h"
#include "win/sound_slots.h"
#include "win/wave_reader.h"

namespace {

using namespace win_test;

// Views the string's characters as bytes without copying, so the string must outlive every use of
// the span.
std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(WaveReader, FormatsAndChunks) {
  // For 2 channels of 16 bits, block_align is 4 bytes, bytes_per_second is 11025 x 4 = 44100, and
  // the 40 data bytes make 40 / 4 = 10 frames.
  auto stereo = win::wave_parse(bytes(wav(2, 11025, 16, std::string(40, '\1'))));
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->block_align, 4);
  EXPECT_EQ(stereo->bytes_per_second, 44100u);
  EXPECT_EQ(stereo->frames(), 10u);
  // A parse points into its file: the files stay while their parses are read.
  const std::string mono8_file = wav(1, 11025, 8, std::string(7, '\x80'));
  auto mono8 = win::wave_parse(bytes(mono8_file));
  ASSERT_TRUE(mono8);
  EXPECT_EQ(mono8->block_align, 1);
  EXPECT_EQ(mono8->bytes_per_second, 11025u);
  // 8-bit samples are unsigned around 128, so 0x80 decodes to 0.
  EXPECT_EQ(win::wave_decode(*mono8), std::vector<int16_t>(7, 0));

  // A LIST chunk first and an 18-byte format: read.
  const std::string listed_file =
      riff(chunk("LIST", "INFOabc") + chunk("fmt ", fmt_body(1, 1, 8000, 16, 18)) + chunk("data", samples16({1, -2})));
  auto listed = win::wave_parse(bytes(listed_file));
  ASSERT_TRUE(listed);
  EXPECT_EQ(win::wave_decode(*listed), (std::vector<int16_t>{1, -2}));

  // Data claimed longer than the file: cut to the whole frames there.
  std::string cut = riff(chunk("fmt ", fmt_body(1, 2, 8000, 16)) + chunk("data", std::string(10, '\0'), 4000));
  // The data chunk claims 4000 bytes but only 10 follow; at 4 bytes a frame (2 channels, 16 bits)
  // that keeps 10 / 4 = 2 whole frames.
  auto truncated = win::wave_parse(bytes(cut));
  ASSERT_TRUE(truncated);
  EXPECT_EQ(truncated->frames(), 2u);

  const std::string refused[] = {
      riff(chunk("fmt ", fmt_body(3, 1, 8000, 16)) + chunk("data", "abcd")),            // not PCM
      riff(chunk("fmt ", fmt_body(1, 1, 8000, 16))),                                    // no data
      riff(chunk("data", "abcd") + chunk("fmt ", fmt_body(1, 1, 8000, 16))),            // data first
      riff(chunk("fmt ", fmt_body(1, 3, 8000, 16)) + chunk("data", "abcdef")),          // 3 channels
      riff(chunk("fmt ", fmt_body(1, 1, 8000, 12)) + chunk("data", "abcd")),            // 12 bits
      riff(chunk("fmt ", fmt_body(1, 1, 99, 8)) + chunk("data", "abcd")),               // too slow
      riff(chunk("fmt ", fmt_body(1, 1, 100001, 8)) + chunk("data", "abcd")),           // too fast
      riff(chunk("fmt ", fmt_body(1, 1, 8000, 16, 14)) + chunk("data", "abcd")),        // short format
      riff(chunk("fmt ", fmt_body(1, 2, 8000, 16)) + chunk("data", "abc")),             // no whole frame
      "RIFX" + wav(1, 8000, 8, "ab").substr(4),
      wav(1, 8000, 8, "ab").substr(0, 30),
  };
  // Every file in the list must parse to nothing; the size printed tells which one failed.
  for (const std::string& f : refused) EXPECT_FALSE(win::wave_parse(bytes(f))) << f.size();
}

class Slots : public win_test::WinPlatform {
 protected:
  // Loads a file held in memory, with every control enabled.
  int load(const std::string& file) { return win::snd_load_wav_bytes(bytes(file), SND_CTRL_ALL); }
  // Lets `ms` of virtual time pass.
  void wait_ms(int ms) { host::get().sleep_us(uint64_t(ms) * 1000); }
};

TEST_F(Slots, ATableOf256) {
  const std::string tone = wav(1, 11025, 16, samples16({100, 200}));
  // A file that fails to parse uses up no slot: the next 256 loads still fill slots 0 to 255 in
  // order.
  EXPECT_EQ(load(riff(chunk("fmt ", fmt_body(3, 1, 8000, 16)) + chunk("data", "abcd"))), -1);
  for (int i = 0; i < kSoundSlots; ++i) ASSERT_EQ(load(tone), i);
  EXPECT_EQ(load(tone), -1);
  EXPECT_EQ(snd_free_sample(37), 1);
  EXPECT_EQ(snd_voice_active(37), -1);
  // Slot 37 is then the only free slot, so the next load lands there.
  EXPECT_EQ(load(tone), 37);
  EXPECT_EQ(snd_slot_sample_rate(37), 11025u);
  EXPECT_EQ(snd_load_wav("sounds/missing.wav", SND_CTRL_ALL), -1);
  // Numbers outside the table act as empty slots.
  for (int slot : {-1, 256, 1 << 30}) {
    EXPECT_EQ(snd_play(slot, 0, 100), 0);
    EXPECT_EQ(snd_voice_active(slot), -1);
    EXPECT_EQ(snd_set_volume(slot, 50), 0);
  }
}

TEST_F(Slots, VolumePanningAndFrequencyKeepTheirRange) {
  const int s = load(wav(1, 11025, 16, samples16({1})));
  struct Case {
    int volume, result, attenuation;
  } volumes[] = {{100, 1, 0}, {50, 1, -1500}, {0, 1, -3000}, {101, 0, -3000}, {-233, 1, -9990}, {-234, 0, -9990}};
  for (const Case& c : volumes) {
    EXPECT_EQ(snd_set_volume(s, c.volume), c.result) << c.volume;
    EXPECT_EQ(win::sound_slot(s)->attenuation, c.attenuation) << c.volume;
  }
  EXPECT_EQ(snd_set_volume(s, INT32_MIN), 0);
  EXPECT_EQ(snd_set_panning(s, 10000), 1);
  EXPECT_EQ(snd_set_panning(s, -10001), 0);
  // The refused -10001 left the accepted 10000 in place.
  EXPECT_EQ(win::sound_slot(s)->panning, 10000);
  // Frequencies from 100 to 100000 are accepted, the same range the wave reader allows.
  EXPECT_EQ(snd_set_frequency(s, 100), 1);
  EXPECT_EQ(snd_set_frequency(s, 100001), 0);
  EXPECT_EQ(snd_set_frequency(s, 99), 0);
  EXPECT_EQ(snd_set_volume(200, 50), 0) << "a free slot";
}

TEST_F(Slots, PlaysOnceOrLoopsUntilStoppedAndReplaysFromItsStart) {
  // 0.1 s at 11,025 Hz.
  std::vector<int16_t> ramp(1103);
  // Frame i holds the value i + 1, so the first output frames show where playback stands.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i + 1);
  const int once = load(wav(1, 11025, 16, samples16(ramp)));
  const int looped = load(wav(1, 11025, 16, samples16(ramp)));
  EXPECT_EQ(snd_play(once, 0, 100), once);
  EXPECT_EQ(snd_play(looped, SND_PLAY_LOOPING, 100), looped);
  EXPECT_EQ(snd_voice_active(once), SND_STATUS_PLAYING);
  EXPECT_EQ(snd_voice_active(looped), SND_STATUS_PLAYING | SND_STATUS_LOOPING);
  // Two seconds is far longer than the 0.1 s sample: the one-shot voice has ended while the
  // looping voice is still going.
  wait_ms(2000);
  EXPECT_EQ(snd_voice_active(once), 0);
  EXPECT_EQ(snd_voice_active(looped), 5);
  snd_stop(looped);
  EXPECT_EQ(snd_voice_active(looped), 0);

  // Stopped half-way, a play starts again from the first frame.
  snd_play(once, 0, 100);
  wait_ms(50);
  snd_stop(once);
  snd_play(once, 0, 100);
  // Four output frames of interleaved left and right. The ramp moves a quarter frame per output
  // frame, so frame 1 sits at 1.25 and rounds to 1, and frame 3 (out[6]) sits at 1.75 and rounds
  // to 2.
  std::vector<int16_t> out(2 * 4);
  win::mixer_render(out.data(), 4);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 1) << "a quarter of the way to the second frame, rounded";
  EXPECT_EQ(out[6], 2) << "three quarters of the way";
}

TEST_F(Slots, ASecondShutdownReleasesNothingTwice) {
  load(wav(1, 11025, 16, samples16({5})));
  // After shutdown no sound is available and slots read as empty. The second shutdown must do
  // nothing, and later loads still give -1.
  win_shutdown();
  EXPECT_EQ(snd_available(), 0);
  EXPECT_EQ(snd_voice_active(0), -1);
  win_shutdown();
  EXPECT_EQ(snd_load_wav("x.wav", 0), -1);
}

class NoSound : public win_test::WinPlatform {
 protected:
  // The platform is started with sound turned off.
  win::PlatformOptions platform() override {
    win::PlatformOptions o;
    o.sound = false;
    return o;
  }
};

TEST_F(NoSound, NothingLoadsOrPlays) {
  // Without a device, init gives 0 and loads are refused, while stopping or freeing everything
  // still gives 1.
  EXPECT_EQ(snd_init(), 0);
  EXPECT_EQ(snd_available(), 0);
  EXPECT_EQ(win::snd_load_wav_bytes(bytes(wav(1, 11025, 16, samples16({5}))), 0), -1);
  EXPECT_EQ(snd_play(0, 0, 100), 0);
  EXPECT_EQ(snd_voice_active(0), -1);
  EXPECT_EQ(snd_stop_all(), 1);
  EXPECT_EQ(snd_free_all(), 1);
  platform_message_beep(kBeepSimple);  // silent, no device to reach
}

}  // namespace

// A headless run for sound tests: a scratch game folder of its own, a headless host
// whose options choose the output (no-sound, or the WAV writer), and helpers that write
// wave files and read back what the WAV writer produced.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/host.h"
#include "lib/sound.h"
#include "lib/wave_file.h"
#include "tests/support/scratch_folder.h"

namespace soundtest {

// Mono 16-bit data: a square wave of the given length and amplitude.
inline std::vector<uint8_t> square16(uint32_t frames, int16_t amplitude = 8000) {
  std::vector<uint8_t> d(size_t(frames) * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    int16_t s = (i / 10) % 2 ? int16_t(-amplitude) : amplitude;
    std::memcpy(&d[size_t(i) * 2], &s, 2);
  }
  return d;
}

// What the WAV writer left: 16-bit stereo frames.
struct StereoWave {
  uint32_t rate = 0;
  uint16_t channels = 0, bits = 0;
  uint32_t riff_size = 0, data_size = 0;
  std::vector<int16_t> left, right;
};

inline StereoWave read_stereo_wave(const std::filesystem::path& file) {
  StereoWave w;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return w;
  auto u32 = [&](size_t o) { uint32_t v; std::memcpy(&v, &b[o], 4); return v; };
  auto u16 = [&](size_t o) { uint16_t v; std::memcpy(&v, &b[o], 2); return v; };
  w.riff_size = u32(4);
  w.channels = u16(22);
  w.rate = u32(24);
  w.bits = u16(34);
  w.data_size = u32(40);
  size_t frames = std::min<size_t>(w.data_size, b.size() - 44) / 4;
  for (size_t i = 0; i < frames; ++i) {
    int16_t l, r;
    std::memcpy(&l, &b[44 + i * 4], 2);
    std::memcpy(&r, &b[44 + i * 4 + 2], 2);
    w.left.push_back(l);
    w.right.push_back(r);
  }
  return w;
}

// A stretch of sound: frames first to last (inclusive) that are not silent, with no
// silent frame between.
struct Burst {
  size_t first = 0, last = 0;
  size_t frames() const { return last - first + 1; }
};

// The bursts of one channel, in order.
inline std::vector<Burst> bursts_of(const std::vector<int16_t>& channel) {
  std::vector<Burst> out;
  for (size_t i = 0; i < channel.size(); ++i) {
    if (channel[i] == 0) continue;
    if (out.empty() || out.back().last + 1 != i) out.push_back({i, i});
    else out.back().last = i;
  }
  return out;
}

// The pitch of a square wave within a burst, from its sign changes: half a cycle from
// one to the next. 0 when it changes sign fewer than twice.
inline double square_pitch(const std::vector<int16_t>& channel, const Burst& b, double rate = 44100.0) {
  size_t first = 0, last = 0, changes = 0;
  for (size_t i = b.first + 1; i <= b.last; ++i) {
    if ((channel[i] < 0) == (channel[i - 1] < 0)) continue;
    if (changes++ == 0) first = i;
    last = i;
  }
  if (changes < 2) return 0;
  return double(changes - 1) / 2.0 / (double(last - first) / rate);
}

class SoundRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "sounds");
    std::filesystem::create_directories(dir_ / "inf");
    host::set_game_dir(dir_);
  }
  void TearDown() override {
    snd_exit();
    host::uninstall();
  }

  // Installs a headless host; wav empty means the no-sound driver.
  void start_host(const std::string& wav = "") {
    host::Options o;
    o.headless = true;
    o.game_dir = dir_;
    o.sound_wav = wav;
    host::install(host::make_headless_host(o));
  }
  // Host, library, 16 voices and output, as start-up brings them up.
  void start_sound(const std::string& wav = "") {
    start_host(wav);
    ASSERT_EQ(snd_init(), 1);
    snd_set_voices(kSoundVoices);
    snd_start_output();
  }
  void write_file(const std::string& name, const std::vector<uint8_t>& bytes) { folder_.write(name, bytes); }
  void write_wave(const std::string& name, uint32_t frames, uint32_t rate = 11025) {
    write_file(name, wav_make(rate, 16, square16(frames)));
  }
  // Advances the virtual clock, running the timer's sound slot as the timer would.
  void run_for_ms(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 15) {
      host::get().sleep_us(15'000);
      snd_update();
    }
  }

  quill_test::ScratchFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
};

}  // namespace soundtest

/*
 * Mixes sample voices and one system beep into 16-bit stereo frames at kMixRate, a chunk at a
 * time. With a window, the host's audio device thread pulls frames through device_pull; headless,
 * each change and mixer_catch_up mixes up to the frame the clock has reached, into the sound_wav
 * file or nowhere. All state lives in g_mixer under its mutex, and every voice change first
 * catches up so it lands at the clock's current frame. mixer_open must come before playing and
 * closes any earlier mixer first.
 */
#include "win/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "host/host.h"
#include "host/wav_writer.h"
#include "lib/platform.h"

namespace win {

namespace {

constexpr int kChunk = 512;  // frames mixed at a time
constexpr uint64_t kOne = uint64_t(1) << 32;

struct Voice {
  std::shared_ptr<const SampleFrames> sample;
  // The high 32 bits are the frame, the low 32 the fraction: 2.5 frames is 5 << 31.
  uint64_t position = 0;  // frames, 32.32 fixed point
  uint64_t step = 0;      // per output frame
  float left = 1, right = 1;
  bool playing = false, looping = false;
};

struct Beep {
  std::vector<int16_t> frames;
  size_t next = 0;
};

struct Mixer {
  std::mutex lock;
  bool open = false;
  std::unique_ptr<host::AudioDevice> device;  // a window's
  std::unique_ptr<host::WavWriter> wav;      // headless --sound-wav
  uint64_t frames = 0;                        // mixed so far
  std::array<Voice, kMixVoices> voices;
  Beep beep;
  std::array<float, 2 * kChunk> sum{};
  std::array<int16_t, 2 * kChunk> out{};
};
Mixer g_mixer;

// Source frames per output frame in 32.32: a rate equal to kMixRate gives exactly 1 << 32, half
// that rate 1 << 31.
uint64_t step_for(uint32_t rate) { return (uint64_t(rate) << 32) / kMixRate; }

// Hundredths of a decibel to a gain: -600 gives 10^-0.3, about 0.501.
float decibels(int hundredths) { return float(std::pow(10.0, double(hundredths) / 2000.0)); }

// Adds one voice's next n frames to the sum.
void mix_voice(Voice& v, float* sum, int n) {
  const SampleFrames& s = *v.sample;
  const int16_t* d = s.samples.data();
  const uint64_t length = s.frames();
  const uint64_t end = length << 32;
  const bool stereo = s.channels == 2;
  for (int i = 0; i < n; ++i) {
    if (v.position >= end) {
      // An empty sample stops even when looping, since the modulo by an end of 0 could not be
      // taken.
      if (!v.looping || length == 0) {
        v.playing = false;
        return;
      }
      v.position %= end;
    }
    const uint64_t at = v.position >> 32;
    // At position 2.5 frames, at is 2 and frac 0.5, so the output lies halfway between frames 2
    // and 3.
    const float frac = float(v.position & (kOne - 1)) * (1.0f / 4294967296.0f);
    // After the last frame: the first again when looping, silence when not.
    const bool has_next = at + 1 < length || v.looping;
    const uint64_t next = at + 1 < length ? at + 1 : 0;
    if (stereo) {
      const float a0 = d[2 * at], a1 = d[2 * at + 1];
      const float b0 = has_next ? float(d[2 * next]) : 0.0f, b1 = has_next ? float(d[2 * next + 1]) : 0.0f;
      sum[2 * i] += (a0 + (b0 - a0) * frac) * v.left;
      sum[2 * i + 1] += (a1 + (b1 - a1) * frac) * v.right;
    } else {
      const float a = d[at];
      const float b = has_next ? float(d[next]) : 0.0f;
      const float x = a + (b - a) * frac;
      // Mono goes to both sides, each with its own gain.
      sum[2 * i] += x * v.left;
      sum[2 * i + 1] += x * v.right;
    }
    v.position += v.step;
  }
}

bool anything_sounds(const Mixer& m) {
  if (m.beep.next < m.beep.frames.size()) return true;
  for (const Voice& v : m.voices)
    if (v.playing) return true;
  return false;
}

// Mixes n frames (at most kChunk) into m.out. The lock is held.
void render_chunk(Mixer& m, int n) {
  // Silence skips the float mix but still counts the frames, so the count stays in step with the
  // output.
  if (!anything_sounds(m)) {
    std::fill_n(m.out.begin(), 2 * n, int16_t(0));
    m.frames += uint64_t(n);
    return;
  }
  std::fill_n(m.sum.begin(), 2 * n, 0.0f);
  for (Voice& v : m.voices)
    if (v.playing && v.sample) mix_voice(v, m.sum.data(), n);
  // The beep is mono at its own level, with no voice gain, and stops adding once its frames run
  // out.
  for (int i = 0; i < n && m.beep.next < m.beep.frames.size(); ++i) {
    const float b = m.beep.frames[m.beep.next++];
    m.sum[2 * i] += b;
    m.sum[2 * i + 1] += b;
  }
  for (int i = 0; i < 2 * n; ++i) m.out[size_t(i)] = int16_t(std::clamp(std::lrint(m.sum[size_t(i)]), -32768L, 32767L));
  m.frames += uint64_t(n);
}

void render_locked(Mixer& m, int16_t* out, int count) {
  while (count > 0) {
    const int n = std::min(count, kChunk);
    render_chunk(m, n);
    // A null out still mixes and advances the voices, only dropping the frames.
    if (out) {
      std::copy_n(m.out.begin(), 2 * n, out);
      out += 2 * n;
    }
    count -= n;
  }
}

// The device's thread asks for frames.
void device_pull(void*, int16_t* out, int count) {
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  render_locked(g_mixer, out, count);
}

// No audio device means the clock, not a device thread, drives mixing.
bool headless_clock() { return !g_mixer.device; }

// The frame the clock has reached.
uint64_t clock_frame() { return platform_clock_us() * kMixRate / 1'000'000; }

// Headless: mixes up to the clock's frame, into the WAV file or nowhere. The lock is held.
void catch_up_locked(Mixer& m) {
  if (!m.open || !headless_clock()) return;
  const uint64_t due = clock_frame();
  while (m.frames < due) {
    const int n = int(std::min<uint64_t>(due - m.frames, kChunk));
    if (!m.wav && !anything_sounds(m)) {
      m.frames = due;  // silence into nothing: only the count moves
      break;
    }
    // Sounding voices are mixed even without a WAV file, so their positions advance in time.
    render_chunk(m, n);
    if (m.wav) m.wav->write(m.out.data(), size_t(n));
  }
}

// Runs a change to the voices: what the clock reached is mixed first.
template <class F>
auto change(F&& f) {
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  // Catching up first makes the change take effect at the clock's current frame, not at the last
  // one mixed.
  catch_up_locked(g_mixer);
  return f(g_mixer);
}

bool is_voice(int v) { return v >= 0 && v < kMixVoices; }

}  // namespace

bool mixer_open() {
  mixer_close();
  const bool window = host::installed() && !host::get().headless();
  if (window) {
    auto device = host::get().open_audio(device_pull, nullptr);
    if (!device) return false;
    std::lock_guard<std::mutex> hold(g_mixer.lock);
    g_mixer.device = std::move(device);
  } else if (host::installed() && !host::get().options().sound_wav.empty()) {
    g_mixer.wav = host::WavWriter::open(host::get().options().sound_wav, kMixRate);
    if (!g_mixer.wav) return false;
  }
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  // A fresh open restarts the frame count and silences every voice and the beep.
  g_mixer.frames = 0;
  g_mixer.voices = {};
  g_mixer.beep = {};
  g_mixer.open = true;
  return true;
}

void mixer_close() {
  std::unique_ptr<host::AudioDevice> device;
  {
    std::lock_guard<std::mutex> hold(g_mixer.lock);
    if (!g_mixer.open) return;
    // Mixes up to the clock first, so a WAV file gets the last frames before it closes.
    catch_up_locked(g_mixer);
    device = std::move(g_mixer.device);
  }
  device.reset();  // stops the device's thread (not under the lock it takes)
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  if (g_mixer.wav) g_mixer.wav->close();
  g_mixer.wav.reset();
  g_mixer.voices = {};
  g_mixer.beep = {};
  g_mixer.open = false;
}

bool mixer_is_open() { return g_mixer.open; }

void mixer_catch_up() {
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  catch_up_locked(g_mixer);
}

void mixer_set_sample(int voice, std::shared_ptr<const SampleFrames> sample, uint32_t rate) {
  if (!is_voice(voice)) return;
  change([&](Mixer& m) {
    // A new sample resets the voice: stopped, at frame 0, full gain on both sides.
    m.voices[size_t(voice)] = Voice{};
    m.voices[size_t(voice)].sample = std::move(sample);
    m.voices[size_t(voice)].step = step_for(rate);
  });
}

void mixer_clear(int voice) {
  if (!is_voice(voice)) return;
  std::shared_ptr<const SampleFrames> gone;
  change([&](Mixer& m) {
    gone = std::move(m.voices[size_t(voice)].sample);  // freed after the lock
    m.voices[size_t(voice)] = Voice{};
  });
}

void mixer_play(int voice, bool loop) {
  if (!is_voice(voice)) return;
  change([&](Mixer& m) {
    Voice& v = m.voices[size_t(voice)];
    v.position = 0;
    v.looping = loop;
    // Without a sample the voice stays stopped.
    v.playing = v.sample != nullptr;
  });
}

void mixer_stop(int voice) {
  if (!is_voice(voice)) return;
  change([&](Mixer& m) {
    Voice& v = m.voices[size_t(voice)];
    v.playing = false;
    v.position = 0;
  });
}

int mixer_status(int voice) {
  if (!is_voice(voice)) return 0;
  return change([&](Mixer& m) {
    const Voice& v = m.voices[size_t(voice)];
    // 5 for a looping voice that is playing, 1 for a one-shot one, 0 otherwise; a finished
    // one-shot reads 0 once mixing has passed its end.
    return v.playing ? (v.looping ? 5 : 1) : 0;
  });
}

void mixer_set_level(int voice, int attenuation, int panning) {
  if (!is_voice(voice)) return;
  const float base = decibels(attenuation);
  // Positive panning lowers only the left side, negative only the right: panning 600 leaves right
  // at base and left at about half of it.
  const float left = panning > 0 ? base * decibels(-panning) : base;
  const float right = panning < 0 ? base * decibels(panning) : base;
  change([&](Mixer& m) {
    m.voices[size_t(voice)].left = left;
    m.voices[size_t(voice)].right = right;
  });
}

void mixer_set_rate(int voice, uint32_t rate) {
  if (!is_voice(voice)) return;
  // The position is kept, so a new rate changes the pitch mid-sound.
  change([&](Mixer& m) { m.voices[size_t(voice)].step = step_for(rate); });
}

void mixer_play_beep(std::vector<int16_t> frames) {
  std::vector<int16_t> old;
  change([&](Mixer& m) {
    old = std::move(m.beep.frames);  // freed after the lock
    m.beep.frames = std::move(frames);
    // A new beep replaces any still sounding and starts from its first frame.
    m.beep.next = 0;
  });
}

uint64_t mixer_frames() {
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  return g_mixer.frames;
}

// Mixes count frames at once under the lock, without the clock's catch-up; a null out discards
// them.
void mixer_render(int16_t* out, int count) {
  std::lock_guard<std::mutex> hold(g_mixer.lock);
  render_locked(g_mixer, out, count);
}

}  // namespace win

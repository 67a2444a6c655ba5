#include "lib/sound.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "host/mikmod_calls.h"
#include "host/sound_output.h"
#include "lib/dos/opl2_chip.h"
#include "lib/dos/sound_mix.h"
#include "lib/dos/speaker_voice.h"
#include "lib/platform.h"
#include "lib/timer.h"
#include "lib/wave_file.h"

namespace {

// What the layer knows of each voice. MikMod's own "stopped" answer is only right
// after the mixer has run since the start (a started voice reads as stopped until
// then), so a voice counts as sounding from its start until it is mixed out, stopped,
// or its sample's length plus a second has passed on the clock.
struct VoiceBook {
  bool started = false;
  uint64_t frames_at_start = 0;
  uint64_t deadline_us = 0;
  const SoundSample* sample = nullptr;
};

bool g_available = false;
bool g_output_on = false;
int g_voice_count = 0;
int g_speaker_voice = -1;  // the voice after the effects', once they are set
uint64_t g_output_start_us = 0;
std::atomic<uint64_t> g_frames{0};
VoiceBook g_voices[kSoundVoices + 1];  // the effects', then the speaker's
// Every sample loaded under the running library (linked through the samples
// themselves), so that shutting it down can free the mixer's copies of those still held.
SoundSample* g_live_samples = nullptr;

// How far ahead of the clock the mixer may run.
constexpr uint64_t kLeadUs = 60'000;
// Most library updates one timer slot runs to catch up.
constexpr int kMaxUpdatesPerSlot = 64;

uint64_t clock_us() { return platform_clock_us(); }

// Runs on whatever thread mixes (SDL's audio thread for a device).
// The library hands over its 32-bit stereo mix before converting it (the silent
// stand-in hands none): the FM chip is added into it.
void count_mixed_frames(unsigned char* mix, size_t frames) {
  const uint64_t first = g_frames.fetch_add(frames, std::memory_order_relaxed);
  if (mix) dos::opl2_mix(reinterpret_cast<int32_t*>(mix), frames, first);
}

bool is_voice(SoundVoice v) { return v >= 0 && v < kSoundVoices; }
// A voice the mixer runs (start-up sets how many).
bool is_mixed_voice(SoundVoice v) { return is_voice(v) && v < g_voice_count; }

// Level 0..128 is the library's 0..256.
void set_voice_volume(SoundVoice v, int volume) { Voice_SetVolume(SBYTE(v), UWORD(std::clamp(volume, 0, 128) * 2)); }
void set_voice_panning(SoundVoice v, int panning) { Voice_SetPanning(SBYTE(v), ULONG(std::clamp(panning, 0, 255))); }

// The driver's frequency setter, under the library's lock. MikMod's own
// Voice_SetFrequency reads the voice's last sample, which may have been freed since.
void set_voice_frequency(SoundVoice v, int frequency) {
  MikMod_Lock();
  md_driver->VoiceSetFrequency(UBYTE(v), ULONG(frequency));
  MikMod_Unlock();
}

int clamp_frequency(int f) { return std::clamp(f, 1, 65535); }

void forget_voices() {
  for (VoiceBook& b : g_voices) b = VoiceBook{};
}

void stop_voice(SoundVoice voice) {
  Voice_Stop(SBYTE(voice));
  // A start the mixer has not reached yet would still sound; rate 0 cancels it.
  set_voice_frequency(voice, 0);
  g_voices[voice].started = false;
}

// Starts the sample on the voice at its volume, position and rate, and books it.
void start_voice(SoundVoice v, const SoundSample* sample) {
  const int frequency = clamp_frequency(sample->frequency);
  // Level, position and rate first: a mixer thread may start the voice as soon as it is played.
  set_voice_volume(v, sample->volume);
  set_voice_panning(v, sample->panning);
  set_voice_frequency(v, frequency);
  Voice_Play(SBYTE(v), sample->mikmod, 0);
  VoiceBook& b = g_voices[v];
  b.started = true;
  b.sample = sample;
  b.frames_at_start = g_frames.load();
  b.deadline_us = clock_us() + uint64_t(sample->frames) * 1'000'000 / uint64_t(frequency) + 1'000'000;
}

// Whether the voice (an effect's or the speaker's) still sounds by its book; a voice
// found ended is forgotten.
bool sounding(SoundVoice voice) {
  VoiceBook& b = g_voices[voice];
  if (!b.started) return false;
  if (clock_us() > b.deadline_us || (g_frames.load() > b.frames_at_start && Voice_Stopped(SBYTE(voice)))) {
    b.started = false;
    return false;
  }
  return true;
}

// Frees the library's side of a sample (its record and the mixer's copy).
void release_library_sample(SoundSample& s) {
  if (!s.mikmod) return;
  for (int v = 0; v <= kSoundVoices; ++v) {
    if (g_voices[v].sample != &s) continue;
    if (g_voices[v].started) stop_voice(v);
    g_voices[v].sample = nullptr;
  }
  // Sample_Free takes no lock of its own while another thread may be mixing.
  MikMod_Lock();
  Sample_Free(s.mikmod);
  MikMod_Unlock();
  s.mikmod = nullptr;
}

void link_live(SoundSample* s) {
  s->live_next = g_live_samples;
  if (g_live_samples) g_live_samples->live_prev = s;
  g_live_samples = s;
}

void unlink_live(SoundSample* s) {
  if (s->live_prev) s->live_prev->live_next = s->live_next;
  else if (g_live_samples == s) g_live_samples = s->live_next;
  if (s->live_next) s->live_next->live_prev = s->live_prev;
  s->live_prev = s->live_next = nullptr;
}

}  // namespace

SoundSample::~SoundSample() {
  unlink_live(this);
  release_library_sample(*this);
}

int snd_init() {
  if (g_available) return 1;
  // The library is loaded now, for a sound someone hears (or a WAV file): a silent
  // headless run has the library's no-sound behaviour without it.
  if (std::string why; !host::load_mikmod(why)) {
    std::fprintf(stderr, "sound: no output could be started (%s)\n", why.c_str());
    return 0;
  }
  MikMod_InitThreads();
  md_mixfreq = kSoundMixRate;
  md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_REVERSE;
  if (host::sound_start_walk(host::sound_driver_walk()) < 0) {
    std::fprintf(stderr, "sound: no output could be started (%s)\n", MikMod_strerror(MikMod_errno));
    return 0;
  }
  VC_SetCallback(count_mixed_frames);
  g_frames = 0;
  g_voice_count = 0;
  g_speaker_voice = -1;
  g_output_on = false;
  forget_voices();
  g_available = true;
  timer_set_sound_update(snd_update);
  return 1;
}

void snd_exit() {
  if (!g_available) return;
  snd_stop_output();
  while (g_live_samples) {
    SoundSample* s = g_live_samples;
    unlink_live(s);
    release_library_sample(*s);
  }
  timer_set_sound_update(nullptr);
  forget_voices();
  MikMod_Exit();
  VC_SetCallback(nullptr);
  g_available = false;
  g_voice_count = 0;
  g_speaker_voice = -1;
}

int snd_available() { return g_available ? 1 : 0; }

namespace dos {
bool sound_mix_audible() { return g_available && !host::mikmod_is_silent(); }
uint64_t sound_output_start_us() { return g_output_on ? g_output_start_us : 0; }
void sound_mix_lock() {
  if (g_available) MikMod_Lock();
}
void sound_mix_unlock() {
  if (g_available) MikMod_Unlock();
}
}  // namespace dos

void snd_set_voices(int count) {
  if (!g_available) return;
  count = std::clamp(count, 0, kSoundVoices);
  if (MikMod_SetNumVoices(0, count + 1) == 0) {
    g_voice_count = count;
    g_speaker_voice = count;
  }
}

void snd_start_output() {
  if (!g_available || g_output_on) return;
  g_frames = 0;
  if (MikMod_EnableOutput() != 0) return;
  g_output_start_us = clock_us();
  g_output_on = true;
}

void snd_stop_output() {
  if (!g_available || !g_output_on) return;
  MikMod_DisableOutput();
  g_output_on = false;
}

void snd_update() {
  if (!g_available || !g_output_on) return;
  const uint64_t now = clock_us();
  const uint64_t elapsed = now > g_output_start_us ? now - g_output_start_us : 0;
  const uint64_t due = (elapsed + kLeadUs) * kSoundMixRate / 1'000'000;
  for (int i = 0; i < kMaxUpdatesPerSlot && g_frames.load() < due; ++i) {
    const uint64_t before = g_frames.load();
    MikMod_Update();
    if (g_frames.load() == before) break;  // the driver mixes on its own thread
  }
  // While something sounds the mixer must stay ahead of the clock: a window's idle wait
  // ends in time for the next feed (silence may run short unheard).
  if (!host::installed()) return;
  if (dos::opl2_live()) {  // FM music plays beside the voices
    host::get().wake_at(now + kLeadUs / 3);
    return;
  }
  for (SoundVoice v = 0; v <= kSoundVoices; ++v) {
    if ((v < g_voice_count || v == g_speaker_voice) && sounding(v)) {
      host::get().wake_at(now + kLeadUs / 3);
      return;
    }
  }
}

uint64_t snd_frames_mixed() { return g_frames.load(); }

std::unique_ptr<SoundSample> snd_load_wav(std::string_view path) {
  if (!g_available) return nullptr;
  const std::string name(path);
  auto bytes = host::read_file(name);
  if (!bytes) {
    std::fprintf(stderr, "sound: cannot read %s\n", name.c_str());
    return nullptr;
  }
  return snd_load_wav_data(*bytes, name);
}

std::unique_ptr<SoundSample> snd_load_wav_data(std::span<const uint8_t> file, std::string_view name) {
  if (!g_available) return nullptr;
  const std::string shown(name);
  std::string problem;
  WaveFormat format;
  auto clean = wav_check(file, problem, &format);
  if (!clean) {
    std::fprintf(stderr, "sound: %s: %s\n", shown.c_str(), problem.c_str());
    return nullptr;
  }
  // Sample_LoadMem takes the library's lock itself (wrapping it would deadlock).
  SAMPLE* s = Sample_LoadMem(reinterpret_cast<const char*>(clean->data()), int(clean->size()));
  if (!s) {
    std::fprintf(stderr, "sound: %s: %s\n", shown.c_str(), MikMod_strerror(MikMod_errno));
    return nullptr;
  }
  auto sample = std::make_unique<SoundSample>();
  sample->mikmod = s;
  sample->volume = s->volume;
  sample->panning = 128;  // the loader leaves 0, which is hard over to one side
  sample->frequency = int(format.rate);
  sample->frames = s->length;
  link_live(sample.get());
  return sample;
}

void snd_free_sample(std::unique_ptr<SoundSample> sample) { sample.reset(); }

int snd_voice_active(SoundVoice voice) {
  if (!g_available) return -1;
  if (!is_voice(voice)) return 0;
  return sounding(voice) ? 1 : 0;
}

SoundVoice snd_play(const SoundSample* sample) {
  if (!g_available || !sample || !sample->mikmod) return -1;
  SoundVoice v = -1;
  for (int i = 0; i < g_voice_count; ++i) {
    if (snd_voice_active(i) == 0) {
      v = i;
      break;
    }
  }
  if (v < 0) return -1;
  start_voice(v, sample);
  return v;
}

int snd_play_speaker(const SoundSample* sample) {
  if (!g_available || g_speaker_voice < 0 || !sample || !sample->mikmod) return 0;
  if (g_voices[g_speaker_voice].started) stop_voice(g_speaker_voice);
  start_voice(g_speaker_voice, sample);
  return 1;
}

void snd_stop(SoundVoice voice) {
  if (!g_available || !is_mixed_voice(voice)) return;
  stop_voice(voice);
}

int snd_set_volume(SoundVoice voice, int volume) {
  if (!g_available) return 0;
  if (is_mixed_voice(voice)) set_voice_volume(voice, volume);
  return 1;
}

int snd_set_panning(SoundVoice voice, int panning) {
  if (!g_available) return 0;
  if (is_mixed_voice(voice)) set_voice_panning(voice, panning);
  return 1;
}

int snd_set_frequency(SoundVoice voice, int frequency) {
  if (!g_available) return 0;
  if (is_mixed_voice(voice)) set_voice_frequency(voice, clamp_frequency(frequency));
  return 1;
}

// The Windows program's sample slots: the DOS machine has no such device, so no slot
// ever loads and every slot call answers as for an empty slot.
int snd_load_wav(const char*, uint32_t) { return -1; }
int snd_play(int, uint32_t, int) { return 0; }
int snd_free_sample(int) { return 1; }
int snd_stop_all() { return 1; }
int snd_free_all() { return 1; }
uint32_t snd_slot_sample_rate(int) { return 0; }

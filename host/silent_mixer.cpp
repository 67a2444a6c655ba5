// MikMod's calls for a headless run nobody hears (see host/mikmod_calls.h): the
// no-sound driver with the voices' bookkeeping and none of the mixing.
//
// What the sound layer sees is what the library's no-sound driver gives it: every
// update mixes 8192 frames (handed to the mixing callback), a voice played sounds
// until the updates have mixed its sample's length at its rate (a voice counts as
// stopped until the first update after its start has run, as in the library), and
// the volume set is the volume read back. Only "No Sound" starts; every other driver
// fails as a missing device does.
#define QUILL_MIKMOD_LOADER
#include "host/mikmod_calls.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace host {

namespace {

// Frames the library's no-sound driver mixes at every update.
constexpr uint64_t kFramesPerUpdate = 8192;

struct Voice {
  bool playing = false;
  bool mixed = false;         // an update has run since the start
  uint64_t length = 0;        // the sample's frames
  uint64_t consumed = 0;      // sample frames times the mixing rate, played so far
  ULONG frequency = 0;
  UWORD volume = 0;
  ULONG panning = 0;
};

struct Silent {
  int error = 0;
  UWORD device = 0, mixfreq = 44100, mode = 0;
  MDRIVER nos{}, wav{}, alsa{}, pulseaudio{};
  MDRIVER* driver = nullptr;
  std::vector<MDRIVER*> registered;
  bool initialised = false, output = false;
  std::vector<Voice> voices;
  MikMod_callback_t callback = nullptr;
};

Silent& silent() {
  static Silent s = [] {
    Silent s;
    s.nos.Name = "No Sound";
    s.wav.Name = "Disk writer (wav)";
    s.alsa.Name = "ALSA";
    s.pulseaudio.Name = "PulseAudio";
    s.driver = &s.nos;
    return s;
  }();
  return s;
}

Voice* voice(int v) {
  Silent& s = silent();
  return v >= 0 && size_t(v) < s.voices.size() ? &s.voices[size_t(v)] : nullptr;
}

BOOL init_threads() { return 1; }

void register_driver(MDRIVER* d) {
  Silent& s = silent();
  for (MDRIVER* r : s.registered)
    if (r == d) return;
  s.registered.push_back(d);
}

MDRIVER* driver_by_ordinal(int ordinal) {
  Silent& s = silent();
  return ordinal >= 1 && size_t(ordinal) <= s.registered.size() ? s.registered[size_t(ordinal - 1)] : nullptr;
}

int init(const CHAR*) {
  Silent& s = silent();
  MDRIVER* d = driver_by_ordinal(s.device);
  if (d != &s.nos) {
    s.error = MMERR_DETECTING_DEVICE;
    return 1;
  }
  s.driver = d;
  s.initialised = true;
  s.voices.clear();
  return 0;
}

void exit_library() {
  Silent& s = silent();
  s.initialised = false;
  s.output = false;
  s.voices.clear();
  s.callback = nullptr;
}

const char* strerror_text(int) { return "no sound device"; }

int set_num_voices(int, int sound_effects) {
  Silent& s = silent();
  if (!s.initialised || sound_effects < 0) return 1;
  s.voices.resize(size_t(sound_effects));
  return 0;
}

int enable_output() {
  silent().output = silent().initialised;
  return silent().initialised ? 0 : 1;
}

void disable_output() { silent().output = false; }

void update() {
  Silent& s = silent();
  if (!s.output) return;
  for (Voice& v : s.voices) {
    v.mixed = true;
    if (!v.playing) continue;
    v.consumed += kFramesPerUpdate * v.frequency;
    if (v.consumed >= v.length * s.mixfreq) v.playing = false;
  }
  if (s.callback) s.callback(nullptr, kFramesPerUpdate);
}

void no_lock() {}

void set_callback(MikMod_callback_t callback) { silent().callback = callback; }

uint32_t get_le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The sample of a mono PCM wave file (the sound layer has checked it): its length in
// frames, its rate and the library's defaults for a loaded wave.
SAMPLE* load_mem(const char* buf, int len) {
  const auto* p = reinterpret_cast<const unsigned char*>(buf);
  const size_t n = len > 0 ? size_t(len) : 0;
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return nullptr;
  uint32_t rate = 0, bytes_per_frame = 0;
  for (size_t pos = 12; pos + 8 <= n;) {
    const size_t size = get_le(p + pos + 4, 4), body = pos + 8;
    if (std::memcmp(p + pos, "fmt ", 4) == 0 && size >= 16 && body + 16 <= n) {
      rate = get_le(p + body + 4, 4);
      bytes_per_frame = get_le(p + body + 12, 2);
    } else if (std::memcmp(p + pos, "data", 4) == 0 && bytes_per_frame > 0) {
      auto s = std::make_unique<SAMPLE>();
      std::memset(s.get(), 0, sizeof(SAMPLE));
      s->length = ULONG(std::min(size, n - body) / bytes_per_frame);
      s->speed = rate;
      s->volume = 64;
      s->flags = bytes_per_frame == 2 ? SF_16BITS | SF_SIGNED : 0;
      return s.release();
    }
    if (size > n - body) break;
    pos = body + size + (size & 1);
  }
  silent().error = MMERR_UNKNOWN_WAVE_TYPE;
  return nullptr;
}

void free_sample(SAMPLE* sample) { std::unique_ptr<SAMPLE> owned(sample); }

void play(SBYTE v, SAMPLE* sample, ULONG start) {
  Voice* voice_ = voice(v);
  if (!voice_ || !sample || start >= sample->length) return;
  voice_->playing = true;
  voice_->mixed = false;
  voice_->length = sample->length - start;
  voice_->consumed = 0;
}

void stop(SBYTE v) {
  if (Voice* voice_ = voice(v)) voice_->playing = false;
}

BOOL stopped(SBYTE v) {
  Voice* voice_ = voice(v);
  if (!voice_) return 0;
  return !voice_->playing || !voice_->mixed;
}

void set_volume(SBYTE v, UWORD volume) {
  if (Voice* voice_ = voice(v)) voice_->volume = volume;
}

UWORD get_volume(SBYTE v) {
  Voice* voice_ = voice(v);
  return voice_ ? voice_->volume : 0;
}

void set_panning(SBYTE v, ULONG panning) {
  if (Voice* voice_ = voice(v)) voice_->panning = panning;
}

void set_frequency(UBYTE v, ULONG frequency) {
  if (Voice* voice_ = voice(v)) voice_->frequency = frequency;
}

}  // namespace

MikModCalls silent_mikmod_calls() {
  Silent& s = silent();
  s.nos.VoiceSetFrequency = set_frequency;
  MikModCalls c;
  c.MikMod_InitThreads = init_threads;
  c.MikMod_RegisterDriver = register_driver;
  c.MikMod_DriverByOrdinal = driver_by_ordinal;
  c.MikMod_Init = init;
  c.MikMod_Exit = exit_library;
  c.MikMod_strerror = strerror_text;
  c.MikMod_SetNumVoices = set_num_voices;
  c.MikMod_EnableOutput = enable_output;
  c.MikMod_DisableOutput = disable_output;
  c.MikMod_Update = update;
  c.MikMod_Lock = no_lock;
  c.MikMod_Unlock = no_lock;
  c.VC_SetCallback = set_callback;
  c.Sample_LoadMem = load_mem;
  c.Sample_Free = free_sample;
  c.Voice_Play = play;
  c.Voice_Stop = stop;
  c.Voice_Stopped = stopped;
  c.Voice_SetVolume = set_volume;
  c.Voice_GetVolume = get_volume;
  c.Voice_SetPanning = set_panning;
  c.MikMod_errno = &s.error;
  c.md_device = &s.device;
  c.md_mixfreq = &s.mixfreq;
  c.md_mode = &s.mode;
  c.md_driver = &s.driver;
  c.drv_nos = &s.nos;
  c.drv_wav = &s.wav;
  c.drv_alsa = &s.alsa;
  c.drv_pulseaudio = &s.pulseaudio;
  return c;
}

}  // namespace host

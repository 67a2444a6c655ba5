// The slot form of lib/sound.h over the mixer, and the MikMod form answered as a
// machine without that library: nothing loads, nothing plays.
#include "win/sound_slots.h"

#include <array>
#include <memory>
#include <new>
#include <string>

#include "host/files.h"
#include "lib/sound.h"
#include "win/mixer.h"
#include "win/platform_options.h"
#include "win/wave_reader.h"

namespace win {

namespace {

// Slot i plays as mixer voice i; a slot is free while buffer is false.
std::array<SoundSlot, kSoundSlots> g_slots;
bool g_device = false;  // the sound device (the mixer's output) is up

// Checks the range before indexing, so every snd_ entry can take any int.
bool loaded(int slot) { return slot >= 0 && slot < kSoundSlots && g_slots[size_t(slot)].buffer; }

void apply_level(int slot) {
  const SoundSlot& s = g_slots[size_t(slot)];
  mixer_set_level(slot, s.attenuation, s.panning);
}

void clear_slot(int slot) {
  g_slots[size_t(slot)] = SoundSlot{};
  // Resetting to the defaults would set index to 0, so the slot's own number is written back.
  g_slots[size_t(slot)].index = slot;
}

}  // namespace

// The flags are not used. Slots are scanned from 0, so the lowest free one is taken; with none
// free the result is -1.
int snd_load_wav_bytes(std::span<const uint8_t> file, uint32_t) {
  if (!g_device) return -1;
  int slot = -1;
  for (int i = 0; i < kSoundSlots && slot < 0; ++i)
    if (!g_slots[size_t(i)].buffer) slot = i;
  if (slot < 0) return -1;
  // A file that does not parse fails before any slot state changes, so the slot stays free.
  auto info = wave_parse(file);
  if (!info) return -1;
  std::shared_ptr<SampleFrames> frames;
  // Running out of memory while decoding is answered as a failed load instead of letting the
  // exception through.
  try {
    frames = std::make_shared<SampleFrames>();
    frames->samples = wave_decode(*info);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  frames->channels = info->channels;
  // The mixer receives the sample, at the file's own rate, before the record is marked as held.
  mixer_set_sample(slot, std::move(frames), info->rate);
  SoundSlot& s = g_slots[size_t(slot)];
  s.buffer = true;
  s.state = 1;
  s.sample_rate = info->rate;
  s.data_size = uint32_t(info->data.size());
  s.attenuation = 0;
  s.panning = 0;
  s.frequency = info->rate;
  // Sends the zero attenuation and centred panning set just above to the voice.
  apply_level(slot);
  return slot;
}

const SoundSlot* sound_slot(int slot) { return slot >= 0 && slot < kSoundSlots ? &g_slots[size_t(slot)] : nullptr; }

}  // namespace win

using win::g_slots;
using win::loaded;

int snd_init() {
  // A second call while the device is up changes nothing and reports success.
  if (win::g_device) return 1;
  if (!win::platform_options().sound || !win::mixer_open()) return 0;
  // Slots are cleared only after the mixer has opened, so a failed start leaves them as they were.
  for (int i = 0; i < kSoundSlots; ++i) win::clear_slot(i);
  win::g_device = true;
  return 1;
}

void snd_exit() {
  snd_stop_all();
  // Held slots are freed even when the device is down; mixer_close runs only when it was up.
  for (int i = 0; i < kSoundSlots; ++i)
    if (g_slots[size_t(i)].buffer) snd_free_sample(i);
  if (!win::g_device) return;
  win::mixer_close();
  win::g_device = false;
}

int snd_available() { return win::g_device ? 1 : 0; }

int snd_load_wav(const char* path, uint32_t flags) {
  if (!win::g_device || !path) return -1;
  auto bytes = host::read_file(std::string(path));
  if (!bytes) return -1;
  return win::snd_load_wav_bytes(*bytes, flags);
}

int snd_play(int slot, uint32_t flags, int volume) {
  if (!loaded(slot)) return 0;
  // A volume out of range is refused here, leaving the previous attenuation, and the sample still
  // plays.
  snd_set_volume(slot, volume);
  win::mixer_play(slot, (flags & SND_PLAY_LOOPING) != 0);
  return slot;
}

void snd_stop(SoundVoice slot) {
  if (loaded(slot)) win::mixer_stop(slot);
}

int snd_voice_active(SoundVoice slot) {
  if (!loaded(slot)) return -1;
  // -1 for an empty slot, else the mixer's status for the voice.
  return win::mixer_status(slot);
}

int snd_set_volume(SoundVoice slot, int volume) {
  if (!loaded(slot)) return 0;
  // Percent to hundredths of a decibel: 30 for every point below 100.
  const long long attenuation = (100LL - volume) * -30;
  // Volume 80 gives (100 - 80) * -30 = -600; any volume above 100 turns positive and is refused,
  // and any below -233 passes -10000 and is refused.
  if (attenuation < -10000 || attenuation > 0) return 0;
  g_slots[size_t(slot)].attenuation = int32_t(attenuation);
  win::apply_level(slot);
  return 1;
}

int snd_set_panning(SoundVoice slot, int panning) {
  if (!loaded(slot) || panning < -10000 || panning > 10000) return 0;
  g_slots[size_t(slot)].panning = panning;
  win::apply_level(slot);
  return 1;
}

int snd_set_frequency(SoundVoice slot, int frequency) {
  // A rate out of range is refused without touching either the record or the voice.
  if (!loaded(slot) || frequency < 100 || frequency > 100'000) return 0;
  g_slots[size_t(slot)].frequency = uint32_t(frequency);
  win::mixer_set_rate(slot, uint32_t(frequency));
  return 1;
}

int snd_free_sample(int slot) {
  // An empty or out-of-range slot counts as already freed.
  if (!loaded(slot)) return 1;
  snd_stop(slot);
  // Stopped before it is cleared; the record is then reset so the next load can take the slot.
  win::mixer_clear(slot);
  win::clear_slot(slot);
  return 1;
}

int snd_stop_all() {
  for (int i = 0; i < kSoundSlots; ++i) snd_stop(i);
  return 1;
}

int snd_free_all() {
  for (int i = 0; i < kSoundSlots; ++i) snd_free_sample(i);
  return 1;
}

uint32_t snd_slot_sample_rate(int slot) { return loaded(slot) ? g_slots[size_t(slot)].sample_rate : 0; }

// The MikMod form: the Windows machine has no such library.
SoundSample::~SoundSample() = default;
void snd_set_voices(int) {}
void snd_start_output() {}
void snd_stop_output() {}
// The only call here that does work: headless, the mix catches up with the clock.
void snd_update() { win::mixer_catch_up(); }
uint64_t snd_frames_mixed() { return win::mixer_frames(); }
// The MikMod loads always give null and its play always gives -1.
std::unique_ptr<SoundSample> snd_load_wav(std::string_view) { return nullptr; }
std::unique_ptr<SoundSample> snd_load_wav_data(std::span<const uint8_t>, std::string_view) { return nullptr; }
void snd_free_sample(std::unique_ptr<SoundSample>) {}
SoundVoice snd_play(const SoundSample*) { return -1; }

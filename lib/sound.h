// The sound-effect layer under the game: two forms, one per program, chosen at link time.
//
// The DOS program's form (lib/dos/sound.cpp) is MikMod's drivers and software mixer:
// it starts and stops the library, loads and frees wave samples and plays a sample on
// the first free mixer voice, returning the voice so that callers can ask whether it
// still sounds or stop it. Every call first checks whether sound is available and does
// nothing otherwise, so the game runs silently without a card.
//
// Output goes to the real device through the host (PulseAudio, ALSA), else to
// MikMod's no-sound driver, which counts as available: it mixes and keeps time, but
// nothing is heard. Headless runs mix into nothing or into a WAV file.
//
// Mixing is paced against the clock: the timer calls snd_update, which runs the
// library's update only while fewer frames have been mixed than the clock has
// reached (plus a small lead). Writes to a device then never block, and a WAV file
// follows the (virtual) clock.
//
// The Windows program's form (win/) is a table of 256 sample slots: every loaded wave
// is one slot, and the slot number is both the sample and the voice that plays it
// (the "slot" calls below). Calls that both forms have (snd_init, snd_exit, snd_stop,
// snd_voice_active and the three setters) keep their names and take a voice in the DOS
// program and a slot in the Windows program.
//
// Each program links one form and answers the other form's calls as a machine without
// that device would: the DOS program loads no slot, the Windows program no MikMod sample.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct SAMPLE;

// A mixer voice 0..15, or -1 for none.
using SoundVoice = int;

constexpr int kSoundVoices = 16;
constexpr int kSoundMixRate = 44100;

// A loaded wave with the values a play uses. A new sample keeps its file's rate,
// MikMod's default volume (64 of 128) and the centre position (128).
struct SoundSample {
  SAMPLE* mikmod = nullptr;  // the library's sample (length, flags, mixer handle)
  int volume = 64;           // 0..128 (wider values are clamped when played)
  int panning = 128;         // 0..255, higher is further left; 128 the centre
  int frequency = 11025;     // playback rate, frames per second
  uint32_t frames = 0;       // length in frames
  SoundSample* live_prev = nullptr;  // the layer's list of loaded samples
  SoundSample* live_next = nullptr;

  SoundSample() = default;
  SoundSample(const SoundSample&) = delete;
  SoundSample& operator=(const SoundSample&) = delete;
  // Stops the voices playing it and frees it with the library. Shutting the library
  // down frees the library's side of every sample still held (mikmod becomes null).
  ~SoundSample();
};

// Starts the library: 44,100 Hz 16-bit stereo software mixing on the first output
// that opens (see host/sound_output.h). 1 on success (the no-sound driver counts), else 0.
// Windows: starts the sample layer with every slot free; 0 without a sound device.
int snd_init();
// Shuts the library down (a WAV file gets its header here). Windows: every slot
// stopped and freed, the device released.
void snd_exit();
int snd_available();

// Sets the number of mixed effect voices (start-up asks for kSoundVoices).
void snd_set_voices(int count);
// Starts and stops the library's output.
void snd_start_output();
void snd_stop_output();
// The timer's sound slot: mixes what is due by the clock.
void snd_update();

// Loads a wave file (a game path) after checking it; null when it is unusable or
// sound is off. An unusable file is reported on stderr.
std::unique_ptr<SoundSample> snd_load_wav(std::string_view path);
// The same for a file already read; name is only for the report.
std::unique_ptr<SoundSample> snd_load_wav_data(std::span<const uint8_t> file, std::string_view name);
// Frees a sample (nothing for null).
void snd_free_sample(std::unique_ptr<SoundSample> sample);

// Plays the sample once from its start on the first free voice, at its volume,
// panning and frequency. The voice, or -1 when none is free, the sample is null or
// has no sound, or sound is off.
SoundVoice snd_play(const SoundSample* sample);
// 1 while the voice sounds, 0 once it has ended or been stopped (and for numbers that
// are not voices), -1 without sound. Windows: the slot's status bits (SND_STATUS_*,
// 0 when stopped), -1 for a slot that holds no sample.
int snd_voice_active(SoundVoice voice);
// Stops the voice at once, also a start the mixer has not reached yet. Windows: stops
// the slot and rewinds it to its start.
void snd_stop(SoundVoice voice);
// Per-voice setters (volume 0..128, panning 0..255, rate in Hz); 1, or 0 without sound.
// Windows: per slot, volume 0..100 (percent), panning in hundredths of a decibel
// (-10000 left only .. 10000 right only), rate in samples per second; 1 when accepted,
// 0 for a value out of range (the old value stays) or a slot that is not loaded.
int snd_set_volume(SoundVoice voice, int volume);
int snd_set_panning(SoundVoice voice, int panning);
int snd_set_frequency(SoundVoice voice, int frequency);

// The Windows program's slots. A slot is 0..255; -1 is none.
constexpr int kSoundSlots = 256;
// Buffer capabilities a load asks for: volume, panning and frequency control.
constexpr uint32_t SND_CTRL_VOLUME = 0x80, SND_CTRL_PAN = 0x40, SND_CTRL_FREQUENCY = 0x20;
constexpr uint32_t SND_CTRL_ALL = SND_CTRL_VOLUME | SND_CTRL_PAN | SND_CTRL_FREQUENCY;
// Play flag: loop until stopped.
constexpr uint32_t SND_PLAY_LOOPING = 1;
// Status bits snd_voice_active gives for a slot.
constexpr int SND_STATUS_PLAYING = 1, SND_STATUS_LOST = 2, SND_STATUS_LOOPING = 4;

// Loads a RIFF WAVE file (a game path) into the first free slot: the slot, or -1 when
// the file is missing or unusable, no slot is free or there is no sound device.
int snd_load_wav(const char* path, uint32_t flags);
// Sets the slot's volume (0..100), rewinds it and plays it once, or looping with
// SND_PLAY_LOOPING: the slot; 0 for a slot that is not loaded.
int snd_play(int slot, uint32_t flags, int volume);
// Stops the slot and frees its sample; 1.
int snd_free_sample(int slot);
// snd_stop, or snd_free_sample, on every slot; 1.
int snd_stop_all();
int snd_free_all();
// The sample rate of the slot's wave file as loaded; 0 for a slot that is not loaded.
uint32_t snd_slot_sample_rate(int slot);

// Frames the mixer has produced since the output started (for tests and the pacing).
uint64_t snd_frames_mixed();


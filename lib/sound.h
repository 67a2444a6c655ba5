// The sound-effect layer: MikMod's drivers and software mixer under the game.
//
// Starts and stops the library, loads and frees wave samples and plays a sample on
// the first free mixer voice, returning the voice so that callers can ask whether
// it still sounds or stop it. Every call first checks whether sound is available
// and does nothing otherwise, so the game runs silently without a card.
//
// Output goes to the real device through the host (SDL, PulseAudio, ALSA), else to
// MikMod's no-sound driver, which counts as available: it mixes and keeps time, but
// nothing is heard. Headless runs mix into nothing or into a WAV file.
//
// Mixing is paced against the clock: the timer calls snd_update, which runs the
// library's update only while fewer frames have been mixed than the clock has
// reached (plus a small lead). Writes to a device then never block, and a WAV file
// follows the (virtual) clock.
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
int snd_init();
// Shuts the library down (a WAV file gets its header here).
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
// are not voices), -1 without sound.
int snd_voice_active(SoundVoice voice);
// Stops the voice at once, also a start the mixer has not reached yet.
void snd_stop(SoundVoice voice);
// Per-voice setters (volume 0..128, panning 0..255, rate in Hz); 1, or 0 without sound.
int snd_set_volume(SoundVoice voice, int volume);
int snd_set_panning(SoundVoice voice, int panning);
int snd_set_frequency(SoundVoice voice, int frequency);

// Frames the mixer has produced since the output started (for tests and the pacing).
uint64_t snd_frames_mixed();

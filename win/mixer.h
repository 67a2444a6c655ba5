// The software mixer under the sample slots: 44,100 frames a second of 16-bit stereo,
// one voice per slot plus the system beeps, resampled linearly.
//
// A voice plays its sample from a fixed-point position at its own rate, looping or
// once, at a gain of 10^(A/2000) for an attenuation A in hundredths of a decibel;
// a panning P above 0 takes P/100 dB off the left, below 0 off the right.
//
// In a window the host's audio device pulls the mix on its own thread; every change
// to a voice is made under one lock and nothing is allocated while mixing. Headless
// the mix follows the virtual clock: a change made at virtual time t acts from frame
// floor(t * 44,100), however the mixing was cut into pieces, and the frames go to the
// --sound-wav file (from frame 0 at time 0) or nowhere.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win {

constexpr int kMixRate = 44100;
constexpr int kMixVoices = 256;

// A sample's frames as signed 16-bit values, channels interleaved.
struct SampleFrames {
  std::vector<int16_t> samples;
  int channels = 1;
  uint32_t frames() const { return uint32_t(samples.size() / size_t(channels)); }
};

// Starts the output: a window's audio device (false when there is none), else the
// headless clock's mix into the WAV file of --sound-wav or into nothing.
bool mixer_open();
// Mixes what the clock has reached (headless), finishes the WAV file, stops the device.
void mixer_close();
bool mixer_is_open();

// Headless: mixes every frame the clock has reached. Nothing in a window.
void mixer_catch_up();

// Voice control (each catches up first, then changes the voice under the lock).
void mixer_set_sample(int voice, std::shared_ptr<const SampleFrames> sample, uint32_t rate);
void mixer_clear(int voice);
void mixer_play(int voice, bool loop);  // from the start
void mixer_stop(int voice);             // and back to the start
// Playing 1, looping 4 (while playing); 0 stopped.
int mixer_status(int voice);
void mixer_set_level(int voice, int attenuation, int panning);
void mixer_set_rate(int voice, uint32_t rate);
// Plays mono 44,100 Hz frames once, beside the voices (the system beeps).
void mixer_play_beep(std::vector<int16_t> frames);

// Frames mixed since the output started.
uint64_t mixer_frames();
// Mixes the next `count` frames into out (2 values a frame); what the device and the
// headless clock call, and benchmarks.
void mixer_render(int16_t* out, int count);

}  // namespace win

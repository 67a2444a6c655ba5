// The Windows program's sample layer (lib/sound.h, slot form): a table of 256 slots,
// each holding one loaded wave file as the mixer's voice of the same number.
#pragma once

#include <cstdint>
#include <span>

namespace win {

// One slot's record.
struct SoundSlot {
  bool buffer = false;      // a sample is held
  int32_t state = 0;        // 0 free, 1 loaded
  uint32_t sample_rate = 0; // the wave file's
  uint32_t data_size = 0;   // bytes of sample data
  int32_t index = 0;        // the slot's own number
  int32_t attenuation = 0;  // hundredths of a decibel, -10000..0
  int32_t panning = 0;      // hundredths of a decibel, -10000..10000
  uint32_t frequency = 0;   // playback rate, samples per second
};

// Loads a wave file already read into the first free slot (what snd_load_wav does
// after reading the file): the slot, or -1.
int snd_load_wav_bytes(std::span<const uint8_t> file, uint32_t flags);
// The slot's record (null outside 0..255).
const SoundSlot* sound_slot(int slot);

}  // namespace win

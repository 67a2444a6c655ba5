// What the sound layer (lib/dos/sound.cpp) tells the sources mixed into its output
// beside the effect voices (the FM chip).
#pragma once

#include <cstdint>

namespace dos {

// The output is heard or kept (a window, or --sound-wav): the library mixes real buffers.
bool sound_mix_audible();
// When the output started, in host microseconds (0 before).
uint64_t sound_output_start_us();
// Holds the mixer off (MikMod's lock) while a source changes what it mixes.
void sound_mix_lock();
void sound_mix_unlock();

}  // namespace dos

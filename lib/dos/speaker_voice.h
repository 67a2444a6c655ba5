// The DOS sound layer's voice for the PC speaker (lib/dos/pc_speaker.cpp): a mixer
// voice of its own beside the effect voices (snd_set_voices(n) mixes n + 1), so a
// tone never takes a voice from the game's effects.
#pragma once

#include "lib/sound.h"

// Plays the sample on the speaker's voice from its start, replacing what that voice
// played. 1, or 0 without sound, before the voices are set, or for a sample without
// sound.
int snd_play_speaker(const SoundSample* sample);

// The PC speaker: short tones of one pitch, which the DOS program sounds for its
// warnings (a weather the fish know nothing of, the bite warning and the illegal cast
// without a sound card, a hidden code, an add-on entry out of place).
//
// Each platform layer provides speaker_tone. The DOS stand-in (lib/dos/pc_speaker.cpp)
// plays a square wave at the pitch the timer chip's speaker channel gives for hz on a
// mixer voice of its own, so the tone is heard in a window and lands in a --sound-wav
// file headless. The Windows program has no speaker and sounds nothing: its layer's
// form (win/speaker.cpp) is silent, and while vadedur still links the DOS stand-ins
// behind the seam, the DOS form checks the edition and stays silent too.
#pragma once

// Sounds hz for ms milliseconds and returns at once: the game goes on while the tone
// sounds, so a caller that wants to wait waits on its own clock. A tone started while
// another sounds replaces it (there is one speaker). Nothing sounds for hz or ms not
// above 0, for a pitch above 20 kHz, or while the sound output is not running.
void speaker_tone(int hz, int ms);

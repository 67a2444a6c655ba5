// Opening the sound output: which MikMod output drivers a run may use, and the
// first of them that starts.
//
// In a window the effects go to the real audio device through PulseAudio or ALSA,
// falling back to MikMod's no-sound driver (silent, but the mixer runs and keeps
// time). libmikmod's SDL driver is not tried: it sounds only while a module plays. A headless run never touches an audio device: it uses the no-sound
// driver, or the WAV writer for --sound-wav FILE, then the no-sound driver.
#pragma once

#include <string>
#include <vector>

struct MDRIVER;

namespace host {

struct Options;

// One driver to try, with the parameters handed to MikMod_Init ("file=..." for the WAV writer).
struct SoundDriverTry {
  MDRIVER* driver = nullptr;
  std::string params;
};

// The drivers this run tries, in order. In a window ALSA is left out unless its
// default device opens: libmikmod's ALSA driver aborts the program without a card.
std::vector<SoundDriverTry> sound_driver_walk(const Options& options);
// The walk for this run's host (a headless no-sound walk when none is installed).
std::vector<SoundDriverTry> sound_driver_walk();

// Registers every driver of the walk (MikMod appends registrations and keeps one of
// each) and initialises MikMod on each in turn until one starts. Returns the index
// into the walk of the driver that started, or -1 when none did. The caller has set
// md_mixfreq and md_mode.
int sound_start_walk(const std::vector<SoundDriverTry>& walk);

// True when ALSA's "default" playback device opens (it is closed again at once).
bool alsa_default_device_opens();

}  // namespace host

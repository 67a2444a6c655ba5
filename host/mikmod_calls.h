// The MikMod calls of the DOS program's sound layer, taken from libmikmod when a run
// wants sound someone can hear, or from a silent stand-in when it does not.
//
// Nothing links libmikmod (see host/shared_library.h): it needs SDL2, PulseAudio and
// some fifty further libraries. A source that calls MikMod includes this header in
// place of <mikmod.h> and calls MikMod by its usual names (variables and drivers too),
// which this header points at the table load_mikmod() fills:
// - in a window, or headless with --sound-wav, the library itself (its no-sound driver
//   included, for a window without a sound device);
// - headless without --sound-wav, host/silent_mixer.cpp: MikMod's no-sound driver and
//   the voices' bookkeeping without the library. Voices start, play for their length
//   at their rate and stop as the library's no-sound driver mixes them (8192 frames an
//   update), and nothing is computed.
// A call not listed below fails to link, so the list stays whole. Call nothing before
// load_mikmod() has succeeded.
#pragma once

#include <mikmod.h>

#include <string>

// Every MikMod function, variable and driver the program uses.
#define QUILL_MIKMOD_CALLS(X)                                                                            \
  X(MikMod_InitThreads) X(MikMod_RegisterDriver) X(MikMod_DriverByOrdinal) X(MikMod_Init) X(MikMod_Exit) \
  X(MikMod_strerror) X(MikMod_SetNumVoices) X(MikMod_EnableOutput) X(MikMod_DisableOutput)               \
  X(MikMod_Update) X(MikMod_Lock) X(MikMod_Unlock) X(VC_SetCallback) X(Sample_LoadMem) X(Sample_Free)   \
  X(Voice_Play) X(Voice_Stop) X(Voice_Stopped) X(Voice_SetVolume) X(Voice_GetVolume) X(Voice_SetPanning) \
  X(MikMod_errno) X(md_device) X(md_mixfreq) X(md_mode) X(md_driver)                                     \
  X(drv_nos) X(drv_wav) X(drv_alsa) X(drv_pulseaudio)

namespace host {

struct MikModCalls {
#define QUILL_MIKMOD_MEMBER(name) decltype(&::name) name = nullptr;
  QUILL_MIKMOD_CALLS(QUILL_MIKMOD_MEMBER)
#undef QUILL_MIKMOD_MEMBER
};

// The table, filled by load_mikmod().
extern MikModCalls g_mikmod_calls;

struct Options;

// Fills the table for a run with these options: the silent stand-in for a headless
// run without --sound-wav, else libmikmod, loaded once. False, with the reason in
// error, when the library or one of its calls is missing. Switch only while no
// sample is loaded and the library is shut down.
bool load_mikmod(const Options& run, std::string& error);
// The same for this run's host (silent when none is installed).
bool load_mikmod(std::string& error);
// Which the table holds.
bool mikmod_is_silent();

// The silent stand-in's table (host/silent_mixer.cpp).
MikModCalls silent_mikmod_calls();

}  // namespace host

// From here on a MikMod name is the table's (but in the loader and the stand-in, which
// name the table's members and define what they point at).
#ifndef QUILL_MIKMOD_LOADER
#define MikMod_InitThreads host::g_mikmod_calls.MikMod_InitThreads
#define MikMod_RegisterDriver host::g_mikmod_calls.MikMod_RegisterDriver
#define MikMod_DriverByOrdinal host::g_mikmod_calls.MikMod_DriverByOrdinal
#define MikMod_Init host::g_mikmod_calls.MikMod_Init
#define MikMod_Exit host::g_mikmod_calls.MikMod_Exit
#define MikMod_strerror host::g_mikmod_calls.MikMod_strerror
#define MikMod_SetNumVoices host::g_mikmod_calls.MikMod_SetNumVoices
#define MikMod_EnableOutput host::g_mikmod_calls.MikMod_EnableOutput
#define MikMod_DisableOutput host::g_mikmod_calls.MikMod_DisableOutput
#define MikMod_Update host::g_mikmod_calls.MikMod_Update
#define MikMod_Lock host::g_mikmod_calls.MikMod_Lock
#define MikMod_Unlock host::g_mikmod_calls.MikMod_Unlock
#define VC_SetCallback host::g_mikmod_calls.VC_SetCallback
#define Sample_LoadMem host::g_mikmod_calls.Sample_LoadMem
#define Sample_Free host::g_mikmod_calls.Sample_Free
#define Voice_Play host::g_mikmod_calls.Voice_Play
#define Voice_Stop host::g_mikmod_calls.Voice_Stop
#define Voice_Stopped host::g_mikmod_calls.Voice_Stopped
#define Voice_SetVolume host::g_mikmod_calls.Voice_SetVolume
#define Voice_GetVolume host::g_mikmod_calls.Voice_GetVolume
#define Voice_SetPanning host::g_mikmod_calls.Voice_SetPanning
#define MikMod_errno (*host::g_mikmod_calls.MikMod_errno)
#define md_device (*host::g_mikmod_calls.md_device)
#define md_mixfreq (*host::g_mikmod_calls.md_mixfreq)
#define md_mode (*host::g_mikmod_calls.md_mode)
#define md_driver (*host::g_mikmod_calls.md_driver)
#define drv_nos (*host::g_mikmod_calls.drv_nos)
#define drv_wav (*host::g_mikmod_calls.drv_wav)
#define drv_alsa (*host::g_mikmod_calls.drv_alsa)
#define drv_pulseaudio (*host::g_mikmod_calls.drv_pulseaudio)
#endif

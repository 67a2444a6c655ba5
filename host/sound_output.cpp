#include "host/sound_output.h"

#include <alsa/asoundlib.h>

#include <cstdarg>

#include "host/host.h"
#include "host/mikmod_calls.h"
#include "host/shared_library.h"

namespace host {

namespace {

// ALSA prints its configuration complaints on stderr when there is no card; the
// probe's answer is all we want from it.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool alsa_default_device_opens() {
  // ALSA is loaded for the question only (libmikmod, which plays through it, needs it
  // anyway); without it there is no ALSA device.
  static SharedLibrary alsa;
  static decltype(&::snd_lib_error_set_handler) set_error_handler = nullptr;
  static decltype(&::snd_pcm_open) pcm_open = nullptr;
  static decltype(&::snd_pcm_close) pcm_close = nullptr;
  std::string why;
  if (!pcm_close && !(alsa.open("libasound.so.2", why) && alsa.bind(set_error_handler, "snd_lib_error_set_handler", why) &&
                      alsa.bind(pcm_open, "snd_pcm_open", why) && alsa.bind(pcm_close, "snd_pcm_close", why))) {
    pcm_close = nullptr;
    return false;
  }
  set_error_handler(quiet_alsa_errors);
  snd_pcm_t* pcm = nullptr;
  if (pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 || !pcm) return false;
  pcm_close(pcm);
  return true;
}

std::vector<SoundDriverTry> sound_driver_walk(const Options& options) {
  std::vector<SoundDriverTry> walk;
  if (options.headless) {
    if (!options.sound_wav.empty()) walk.push_back({&drv_wav, "file=" + options.sound_wav});
    walk.push_back({&drv_nos, ""});
    return walk;
  }
  // Not libmikmod's SDL driver: it fills SDL's buffers with silence unless a module is
  // playing, and the game plays only effects.
  walk.push_back({&drv_pulseaudio, ""});
  if (alsa_default_device_opens()) walk.push_back({&drv_alsa, ""});
  walk.push_back({&drv_nos, ""});
  return walk;
}

std::vector<SoundDriverTry> sound_driver_walk() {
  if (installed()) return sound_driver_walk(get().options());
  Options headless;
  headless.headless = true;
  return sound_driver_walk(headless);
}

int sound_start_walk(const std::vector<SoundDriverTry>& walk) {
  for (const SoundDriverTry& t : walk) MikMod_RegisterDriver(t.driver);
  for (size_t i = 0; i < walk.size(); ++i) {
    // Autodetection (device 0) would always pick the first registered driver and
    // drop the parameters, so each driver is named by its place in MikMod's list.
    int ordinal = 0;
    for (int k = 1; MDRIVER* d = MikMod_DriverByOrdinal(k); ++k) {
      if (d == walk[i].driver) {
        ordinal = k;
        break;
      }
    }
    if (ordinal == 0) continue;
    md_device = UWORD(ordinal);
    if (MikMod_Init(walk[i].params.c_str()) == 0) return int(i);
  }
  return -1;
}

}  // namespace host

#include "host/sound_output.h"

#include <alsa/asoundlib.h>
#include <mikmod.h>

#include <cstdarg>

#include "host/host.h"

namespace host {

namespace {

// ALSA prints its configuration complaints on stderr when there is no card; the
// probe's answer is all we want from it.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool alsa_default_device_opens() {
  snd_lib_error_set_handler(quiet_alsa_errors);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 || !pcm) return false;
  snd_pcm_close(pcm);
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

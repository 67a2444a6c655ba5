/*
 * Loads a peg's ambient sounds from its "Sound" file into ambient_sounds, plays one now and then
 * on repeated calls, and stops and frees them all. The calls go load, repeated plays, then stop.
 * The Windows program fixes each sound's volume, panning and frequency once at load. The other
 * program draws volume and panning anew for each play. Each sound's chance weighs its day or night
 * value against the current weather.
 */
#include "session/scene_ambient.h"

#include <algorithm>
#include <string_view>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/file_names.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/sound.h"
#include "session/session_clock.h"
#include "session/session_loop.h"
#include "session/session_state.h"
#include "session/sound_effects.h"
#include "session/windows_session_hooks.h"
#include "world/venue.h"

std::array<AmbientSound, kAmbientSounds> ambient_sounds;
int16_t ambient_count = 0;

namespace {

constexpr int kDefaultFrequency = 11025;
constexpr int kMaxVolume = 128;

int16_t weight(const char* text) { return int16_t(ini_to_int(text)); }

// Volumes outside 0 to 128 are clamped, so 200 becomes 128.
int16_t volume(const char* text) { return int16_t(std::clamp(ini_to_int(text), 0, kMaxVolume)); }

// A sound-table alias is the table's own effect: the tear-down leaves it loaded.
bool table_alias(std::string_view name) {
  return std::any_of(kSoundEffectAliases.begin(), kSoundEffectAliases.end(),
                     [&](const char* alias) { return host::iequals(name, alias); });
}

}  // namespace

int ambient_weather_weight(const AmbientSound& s, int weather_effect) {
  // Weather 1 picks sun and 2 picks rain; any other value picks snow.
  switch (weather_effect) {
    case 1: return s.sun;
    case 2: return s.rain;
    default: return s.snow;
  }
}

int32_t ambient_chance_weight(const AmbientSound& s, int hour, int weather_effect) {
  // Hours before 8 or after 20 are night, so 20 is day and 21 is night.
  const int32_t by_hour = hour < 8 || hour > 20 ? s.night : s.day;
  // A day weight of 5 in rain weighing 4 gives 20.
  return int32_t(ambient_weather_weight(s, weather_effect)) * by_hour;
}

int scene_load_ambient(int venue, int peg) {
  const bool windows = lib::windows_edition();
  const std::string file = venue_get_peg_key(peg, venue, "Sound", "<None>");
  const char* path = file.c_str();
  ambient_count = 0;
  // A peg without a sound file has nothing to play: its table stays empty, so its
  // passes draw no chances either.
  if (host::is_placeholder_name(file) || !host::resolve_existing(file)) return 0;
  // Entries are read by number until the table holds kAmbientSounds.
  for (int n = 1; ambient_count < kAmbientSounds; ++n) {
    const std::string wave = ini_read_numbered("Sound", "File", n, "<None>", path);
    AmbientSound& s = ambient_sounds[size_t(ambient_count)];
    const SoundEffectNode* entry = sfx_load(wave);
    // The cached entry's name is used when the sample loaded; otherwise the file part of the path
    // is used, so later calls name the sound the same way.
    s.name = entry ? entry->name : std::string(file_name_part(wave.c_str()));
    s.day = weight(ini_read_numbered("Sound", "Day", n, "0", path));
    s.night = weight(ini_read_numbered("Sound", "Night", n, "0", path));
    s.sun = weight(ini_read_numbered("Sound", "Sun", n, "0", path));
    s.rain = weight(ini_read_numbered("Sound", "Rain", n, "0", path));
    s.snow = weight(ini_read_numbered("Sound", "Snow", n, "0", path));
    int frequency = ini_to_int(ini_read_numbered("Sound", "Freq", n, "11025", path));
    // Frequencies of 0 or above 65535 fall back to 11025.
    if (frequency < 1 || frequency > 65535) frequency = kDefaultFrequency;
    s.volmin = volume(ini_read_numbered("Sound", "Volmin", n, "0", path));
    s.volmax = volume(ini_read_numbered("Sound", "Volmax", n, "128", path));
    if (entry && entry->sample) entry->sample->frequency = frequency;
    s.windows_volume = 0;
    if (windows) {
      // The Windows program draws each sound's volume and position once, here.
      const int v = rnd_int(s.volmin, s.volmax);
      const int pan = rnd_int(0, 128);
      sfx_set_volume(s.name, v);
      sfx_set_panning(s.name, pan);
      sfx_set_frequency(s.name, frequency);
      // Stored as a percentage: a volume of 64 gives 50.
      s.windows_volume = std::clamp(v, 0, kMaxVolume) * 100 / kMaxVolume;
    }
    ++ambient_count;
  }
  return ambient_count;
}

int scene_play_ambient() {
  const bool windows = lib::windows_edition();
  // The Windows program's "Ambient sounds" switch.
  if (windows && !winadd_ambient_sounds_on()) return 0;
  if (ambient_count <= 0) return 0;
  const int hour = session_hour();
  const int i = rnd_int(0, ambient_count - 1);
  // With 4 sounds on Windows, t is drawn from 0 to 4000. With 1 sound, 1 / 2 is 0, so t is always
  // 0 and the test below always passes.
  const int t = rnd_int(0, (ambient_count / 2) * (windows ? 2000 : 1500));
  if (i < 0 || i >= ambient_count) return 0;
  const AmbientSound& s = ambient_sounds[size_t(i)];
  const int32_t e = ambient_chance_weight(s, hour, session_state.weather_effect);
  // The sound plays only when t is at most a draw from 0 to e / 5 (e / 10 outside Windows). With e
  // at 20 on Windows, that draw is at most 4, so a sound with 4 entries rarely plays.
  if (t > rnd_int(0, int(e / (windows ? 5 : 10)))) return 0;
  if (windows) {
    // A volume of 0 is silence (the cache would take 0 for its default volume).
    if (s.windows_volume <= 0) return 0;
    const int slot = sfx_play(s.name, s.windows_volume);
    // A negative slot from sfx_play is reported as 0, the same as not playing.
    return slot < 0 ? 0 : slot;
  }
  const int v = rnd_int(s.volmin, s.volmax);
  const int pan = rnd_int(0, 128);
  sfx_set_volume(s.name, std::clamp(v, 0, kMaxVolume));
  sfx_set_panning(s.name, pan);
  const int voice = sfx_play(s.name);
  return voice < 0 ? 0 : voice;
}

void scene_stop_ambient() {
  const bool windows = lib::windows_edition();
  // Every sound stops but the match's finish whistle, which plays out.
  if (windows) {
    // On Windows, every sound slot is checked.
    for (int slot = 0; slot < kSoundSlots; ++slot)
      if (!session_finish_whistle_on_voice(slot)) snd_stop(slot);
  } else {
    for (int v = 0; v < 32; ++v)
      if (!session_finish_whistle_on_voice(v)) snd_stop(v);
    // Outside Windows, 32 voices are checked, and output is stopped while the sounds are freed. It
    // starts again at the end.
    snd_stop_output();
    platform_delay_ms(10);
  }
  for (int i = 0; i < ambient_count; ++i) {
    AmbientSound& s = ambient_sounds[size_t(i)];
    // Aliases of the sound table stay loaded; every other sound is freed by name.
    if (!table_alias(s.name)) sfx_free(s.name);
    // The entry is reset so that a stale name never reaches the next load.
    s = AmbientSound{};
  }
  ambient_count = 0;
  if (!windows) snd_start_output();
}

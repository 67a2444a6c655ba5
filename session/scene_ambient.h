// The venue's ambient sounds: each peg names a sound file (key Sound of its section in
// the venue's peg file) listing up to twenty wave files, each with how likely it is by
// day, by night and in each kind of weather; the session gives one of them a chance to
// play on every pass of its loops, at a random volume and stereo position.
//
// The sound file is an INI file with sections Sound(1) .. Sound(20) and the keys File,
// Day, Night, Sun, Rain, Snow (weights), Freq (samples a second), Volmin and Volmax
// (0..128). A missing file or key reads as its default: no sound, weight 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kAmbientSounds = 20;

// One sound of the table. The effect is kept by its name in the sound cache, never by
// its entry: two sounds of one file share an entry, and freeing it for one of them
// must not leave the other pointing at nothing.
struct AmbientSound {
  std::string name;  // the cache entry's name
  int16_t volmin = 0, volmax = 128;
  int16_t day = 0, night = 0, sun = 0, rain = 0, snow = 0;
  int windows_volume = 0;  // the Windows program's play volume (0..100), drawn at load
};

extern std::array<AmbientSound, kAmbientSounds> ambient_sounds;
extern int16_t ambient_count;

// Reads the peg's sound file into the table (set-up): 20 entries, Sound(1) to
// Sound(20), those the file lacks silent; 0 (an empty table) for a peg without a sound
// file.
int scene_load_ambient(int venue, int peg);
// One chance of an ambient sound: the voice it plays on, or 0.
int scene_play_ambient();
// Stops every sound and frees the table's effects (tear-down); the table is then empty.
void scene_stop_ambient();

// The weight of a sound in the weather: effect 1 sun, 2 rain, anything else snow.
int ambient_weather_weight(const AmbientSound& s, int weather_effect);
// The weight by the hour times the weather weight: Night before 8 and after 20.
int32_t ambient_chance_weight(const AmbientSound& s, int hour, int weather_effect);

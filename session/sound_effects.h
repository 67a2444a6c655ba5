// Sound effects by name, through one small cache.
//
// A name is an alias from the sound table inf/sounds.ini ("cast", "strike", ...) or
// the path of a wave file ("sounds/bitedet1.wav"). A file is loaded on its first use
// and stays loaded; a file that does not load leaves a silent entry, so it is never
// tried again. Names are compared by their file-name part, ignoring case, so
// "sounds/cast.wav" and "CAST.WAV" name one entry. Entries loaded by the table carry
// their alias as their name from then on.
//
// The player's "Sound effects" switch (game_settings.sound_effects_on) silences
// every play and setter here.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "lib/sound.h"

struct SoundEffectNode {
  std::string name;                      // the loaded file's name part, or the table's alias
  SoundVoice voice = -1;                 // the voice of its last play; -1 for none
  std::unique_ptr<SoundEffectNode> next;
  std::unique_ptr<SoundSample> sample;   // null: the file did not load (a silent entry)
};

// Head of the cache; new entries go to the front.
extern std::unique_ptr<SoundEffectNode> sfx_list;

constexpr const char* kSoundTablePath = "inf/sounds.ini";

// The effects of the sound table: the aliases the game plays them by, in table order.
constexpr size_t kSoundTableEffects = 9;
extern const std::array<const char*, kSoundTableEffects> kSoundEffectAliases;

// Loads the nine effects of the sound table under their aliases (start-up).
void sfx_load_table();
// The entry of that name (its file-name part, ignoring case), or null.
SoundEffectNode* sfx_find(std::string_view name);
// sfx_find, else a new entry loaded from the file name (silent when it does not load).
SoundEffectNode* sfx_load(std::string_view name);
// Plays the effect once: its voice, or -1 when sound effects are off, it has no
// sound or no voice is free.
SoundVoice sfx_play(std::string_view name);
// Loads the effect when needed and sets its level (at most 128), position (at most
// 255) or rate (as given). 0 when sound effects are off, else 1 (also for a silent entry).
int sfx_set_volume(std::string_view name, int volume);
int sfx_set_panning(std::string_view name, int panning);
int sfx_set_frequency(std::string_view name, int frequency);
int sfx_set_params(std::string_view name, int volume, int panning, int frequency);
// Unloads one effect, stopping what it plays; 0 when it is not cached.
int sfx_free(std::string_view name);
// Stops every voice and unloads every effect; the number of entries freed.
int sfx_free_all();
// Stereo position of a sound made at screen column x: 256 at the left edge, 128 in
// the middle, 0 at the right edge.
int sfx_pan_from_x(float x);

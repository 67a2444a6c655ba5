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
//
// In the Windows program an entry holds a sample slot (lib/sound.h) loaded with volume,
// panning and frequency control, the slot's own sample rate as its base frequency and
// a default volume of 64. A play hands the layer its volume (0 meaning the default)
// held to the layer's 0..100 and puts the sound in the middle; the table has only its
// first seven rows (the reel and drag sounds come with the chosen reel), applied
// through the setters; a setter's volume reaches the layer held to 0..100 and its
// panning (0..255, 128 the middle) as hundredths of a decibel.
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
  // Windows: the sample slot (-1: the file did not load), its file's sample rate and
  // the volume of a play that names none.
  int slot = -1;
  uint32_t base_frequency = 0;
  int default_volume = 64;
};

// Head of the cache; new entries go to the front.
extern std::unique_ptr<SoundEffectNode> sfx_list;

constexpr const char* kSoundTablePath = "inf/sounds.ini";

// The effects of the sound table: the aliases the game plays them by, in table order.
// The Windows program loads the first kWindowsSoundTableEffects of them.
constexpr size_t kSoundTableEffects = 9;
constexpr size_t kWindowsSoundTableEffects = 7;
extern const std::array<const char*, kSoundTableEffects> kSoundEffectAliases;

// Loads the nine effects of the sound table under their aliases (start-up).
void sfx_load_table();
// The entry of that name (its file-name part, ignoring case), or null.
SoundEffectNode* sfx_find(std::string_view name);
// sfx_find, else a new entry loaded from the file name (silent when it does not load).
SoundEffectNode* sfx_load(std::string_view name);
// Plays the effect once: its voice, or -1 when sound effects are off, it has no
// sound or no voice is free. Windows: at the default volume.
SoundVoice sfx_play(std::string_view name);
// Windows: plays the effect once at `volume` (0: the entry's default): what the layer's
// play gives (the slot), or -1 when sound effects are off or the effect has no sound.
SoundVoice sfx_play(std::string_view name, int volume);
// An effect of the fishing session's own (casting, splashes, the bale arm, reel, drag,
// bite warning, finish): the DOS program plays it as sfx_play(name) does; the Windows
// program at `windows_volume` (0: the entry's default), and only while the sound
// settings' "Fishing sounds" switch is on (-1 when off).
SoundVoice session_play_effect(std::string_view name, int windows_volume = 0);
// Windows: the same, looping until the slot is stopped; a pitch other than 0 first sets
// the slot's rate to the base frequency plus the pitch (the reel, a peg's own sound).
SoundVoice winadd_play_sample_looped(std::string_view name, int volume, int pitch);
// Loads the effect when needed and sets its level (at most 128), position (at most
// 255) or rate (as given). 0 when sound effects are off, else 1 (also for a silent entry).
int sfx_set_volume(std::string_view name, int volume);
int sfx_set_panning(std::string_view name, int panning);
int sfx_set_frequency(std::string_view name, int frequency);
int sfx_set_params(std::string_view name, int volume, int panning, int frequency);
// Unloads one effect, stopping what it plays; 0 when it is not cached (Windows: its slot
// is freed without the pause for the mixer).
int sfx_free(std::string_view name);
// Stops every voice and unloads every effect; the number of entries freed.
int sfx_free_all();
// Stereo position of a sound made at screen column x: 256 at the left edge, 128 in
// the middle, 0 at the right edge.
int sfx_pan_from_x(float x);

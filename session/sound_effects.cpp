#include "session/sound_effects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/platform.h"
#include "session/windows_session_hooks.h"

std::unique_ptr<SoundEffectNode> sfx_list;

namespace {

struct SoundTableRow {
  const char* key;    // the same key in the sections files, volumes, frequencies, Panning
  const char* alias;  // the name the game plays it by
  const char* file;
  const char* volume;
  const char* frequency;
  const char* panning;
};

constexpr SoundTableRow kSoundTable[] = {
    {"Cast", "cast", "sounds/cast.wav", "128", "11025", "128"},
    {"strike", "strike", "sounds/flick.wav", "128", "11025", "128"},
    {"Bitewarn", "Bitewarn", "sounds/bitewarn.wav", "128", "11025", "128"},
    {"missbite", "missbite", "sounds/missed.wav", "128", "11025", "128"},
    {"flsplash", "flsplash", "sounds/splash02.wav", "64", "11025", "128"},
    {"ldsplash", "ldsplash", "sounds/splash01.wav", "80", "11025", "128"},
    {"fysplash", "fysplash", "sounds/fysplash.wav", "50", "11025", "128"},
    {"Reel", "Reel", "sounds/reel.wav", "128", "11025", "128"},
    {"Drag", "Drag", "sounds/reel.wav", "128", "11025", "128"},
};
static_assert(std::size(kSoundTable) == kSoundTableEffects);

// A sound's name without its folder: the text up to any NUL, after the last separator
// (as file_name_part reads it), without a copy: a sound is looked up at every frame
// of a cast.
std::string_view name_part_view(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  const size_t cut = name.find_last_of("\\:/");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string name_part(std::string_view name) { return std::string(name_part_view(name)); }

// Milliseconds for the mixer to reach a stop before its sample goes.
constexpr int kStopSettleMs = 20;
// Voices a stop-all reaches (numbers the layer does not have are ignored there).
constexpr int kStopAllVoices = 31;

// Windows: what a play or a setter hands the layer as its volume, 0..100 percent.
int slot_volume(int volume) { return std::clamp(volume, 0, 100); }

// Windows: a sound table panning (0..255, 128 the middle, higher further left) as the
// layer's hundredths of a decibel (negative cuts the right).
int slot_panning(int panning) { return std::clamp((128 - panning) * 10000 / 128, -10000, 10000); }

SoundVoice play_slot(std::string_view name, int volume, uint32_t flags, int pitch) {
  if (!game_settings.sound_effects_on) return -1;
  SoundEffectNode* e = sfx_load(name);
  if (e->slot < 0) return -1;
  // A rate the layer cannot play is refused there and the slot keeps its own.
  if (pitch != 0) snd_set_frequency(e->slot, int(std::clamp<long long>(e->base_frequency + (long long)pitch, 0, INT_MAX)));
  snd_set_panning(e->slot, 0);
  const int v = slot_volume(volume ? volume : e->default_volume);
  snd_set_volume(e->slot, v);
  e->voice = snd_play(e->slot, flags, v);
  return e->voice;
}

}  // namespace

constexpr std::array<const char*, kSoundTableEffects> kSoundEffectAliases = [] {
  std::array<const char*, kSoundTableEffects> aliases{};
  for (size_t i = 0; i < aliases.size(); ++i) aliases[i] = kSoundTable[i].alias;
  return aliases;
}();

SoundEffectNode* sfx_find(std::string_view name) {
  const std::string_view wanted = name_part_view(name);
  for (SoundEffectNode* e = sfx_list.get(); e; e = e->next.get())
    if (host::iequals(e->name, wanted)) return e;
  return nullptr;
}

namespace {

// A new node for the sound file, loaded and put in front of the list.
SoundEffectNode* sfx_load_node(std::string_view name) {
  auto e = std::make_unique<SoundEffectNode>();
  if (lib::windows_edition()) {
    e->slot = snd_load_wav(std::string(name).c_str(), SND_CTRL_ALL);
    e->base_frequency = snd_slot_sample_rate(e->slot);
  } else {
    e->sample = snd_load_wav(name);
  }
  e->name = name_part(name);
  e->next = std::move(sfx_list);
  sfx_list = std::move(e);
  return sfx_list.get();
}

// Whether a name is the alias of an effect in the table.
bool is_table_alias(std::string_view name) {
  return std::any_of(std::begin(kSoundTable), std::end(kSoundTable),
                     [&](const SoundTableRow& row) { return host::iequals(row.alias, name); });
}

}  // namespace

SoundEffectNode* sfx_load(std::string_view name) {
  if (SoundEffectNode* e = sfx_find(name)) return e;
  return sfx_load_node(name);
}

SoundVoice sfx_play(std::string_view name, int volume) { return play_slot(name, volume, 0, 0); }

SoundVoice winadd_play_sample_looped(std::string_view name, int volume, int pitch) {
  return play_slot(name, volume, SND_PLAY_LOOPING, pitch);
}

SoundVoice session_play_effect(std::string_view name, int windows_volume) {
  if (!lib::windows_edition()) return sfx_play(name);
  return winadd_fishing_sounds_on() ? sfx_play(name, windows_volume) : -1;
}

SoundVoice sfx_play(std::string_view name) {
  if (lib::windows_edition()) return sfx_play(name, 0);
  if (!game_settings.sound_effects_on) return -1;
  SoundEffectNode* e = sfx_load(name);
  e->voice = snd_play(e->sample.get());
  return e->voice;
}

int sfx_set_volume(std::string_view name, int volume) {
  if (!game_settings.sound_effects_on) return 0;
  SoundEffectNode* e = sfx_load(name);
  volume = std::min(volume, 128);
  if (e->slot >= 0) snd_set_volume(e->slot, slot_volume(volume));
  if (e->sample) e->sample->volume = volume;
  return 1;
}

int sfx_set_panning(std::string_view name, int panning) {
  if (!game_settings.sound_effects_on) return 0;
  SoundEffectNode* e = sfx_load(name);
  panning = std::min(panning, 255);
  if (e->slot >= 0) snd_set_panning(e->slot, slot_panning(panning));
  if (e->sample) e->sample->panning = panning;
  return 1;
}

int sfx_set_frequency(std::string_view name, int frequency) {
  if (!game_settings.sound_effects_on) return 0;
  SoundEffectNode* e = sfx_load(name);
  if (e->slot >= 0) snd_set_frequency(e->slot, frequency);
  if (e->sample) e->sample->frequency = frequency;
  return 1;
}

int sfx_set_params(std::string_view name, int volume, int panning, int frequency) {
  if (!sfx_set_volume(name, volume)) return 0;
  if (!sfx_set_panning(name, panning)) return 0;
  return sfx_set_frequency(name, frequency);
}

int sfx_free(std::string_view name) {
  SoundEffectNode* found = sfx_find(name);
  if (!found) return 0;
  if (found->slot >= 0) {
    // Freeing the slot stops it; the mixer needs no pause.
    snd_free_sample(found->slot);
  } else if (found->voice >= 0) {
    snd_stop(found->voice);
    platform_delay_ms(kStopSettleMs);
  }
  // Unlink it; freeing its sample also stops any other voice still playing it.
  for (std::unique_ptr<SoundEffectNode>* link = &sfx_list; *link; link = &(*link)->next) {
    if (link->get() != found) continue;
    std::unique_ptr<SoundEffectNode> gone = std::move(*link);
    *link = std::move(gone->next);
    break;
  }
  return 1;
}

int sfx_free_all() {
  if (!lib::windows_edition()) {
    for (int v = 0; v < kStopAllVoices; ++v) snd_stop(v);
    platform_delay_ms(kStopSettleMs);
  }
  int freed = 0;
  while (sfx_list) {
    // One entry at a time, so a long list never recurses through its links.
    std::unique_ptr<SoundEffectNode> gone = std::move(sfx_list);
    if (gone->slot >= 0) snd_free_sample(gone->slot);
    sfx_list = std::move(gone->next);
    ++freed;
  }
  return freed;
}

int sfx_pan_from_x(float x) {
  // A column far off the screen is held where the sums below cannot overflow an int;
  // no column at all (not a number) sounds in the middle.
  if (std::isnan(x)) return 128;
  x = std::clamp(x, -1e6f, 1e6f);
  if (x < 320) return int((320 - double(x)) * 0.4 + 128);
  if (x == 320) return 128;
  return int((640 - double(x)) * 0.4);
}

void sfx_load_table() {
  const bool windows = lib::windows_edition();
  const size_t rows = windows ? kWindowsSoundTableEffects : kSoundTableEffects;
  for (size_t i = 0; i < rows; ++i) {
    const SoundTableRow& row = kSoundTable[i];
    const std::string file = ini_read_string("files", row.key, row.file, kSoundTablePath);
    // A file named like another effect of the table must not take that effect's node
    // (renaming it would leave the other effect without an entry): it gets its own.
    SoundEffectNode* e = sfx_find(file);
    if (!e || (!host::iequals(e->name, row.alias) && is_table_alias(e->name))) e = sfx_load_node(file);
    e->name = row.alias;
    if (windows) {
      // Through the setters, held to their limits.
      sfx_set_volume(row.alias, ini_to_int(ini_read_string("volumes", row.key, row.volume, kSoundTablePath)));
      sfx_set_frequency(row.alias, ini_to_int(ini_read_string("frequencies", row.key, row.frequency, kSoundTablePath)));
      sfx_set_panning(row.alias, ini_to_int(ini_read_string("Panning", row.key, row.panning, kSoundTablePath)));
      continue;
    }
    if (!e->sample) continue;
    // As read: the table is not held to the setters' limits, except that a rate the
    // mixer cannot play becomes the table's default.
    e->sample->volume = ini_to_int(ini_read_string("volumes", row.key, row.volume, kSoundTablePath));
    int frequency = ini_to_int(ini_read_string("frequencies", row.key, row.frequency, kSoundTablePath));
    e->sample->frequency = frequency >= 1 && frequency <= 65535 ? frequency : 11025;
    e->sample->panning = ini_to_int(ini_read_string("Panning", row.key, row.panning, kSoundTablePath));
  }
}

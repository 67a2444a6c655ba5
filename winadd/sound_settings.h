// The Windows program's sound and control settings: which groups of sounds play and
// how fast the pointer moves while fishing. The block is kept in data/sndsets.dat,
// 8 bytes stored as they are in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct SoundSettings {
  uint8_t ambient_sounds_on = 1;   // the venue's random ambient sounds
  uint8_t constant_sounds_on = 1;  // the peg's looped constant sound
  uint8_t help_sounds_on = 1;      // sounds of the help pages
  uint8_t menu_sounds_on = 1;      // shown and saved; nothing depends on it
  uint8_t fishing_sounds_on = 1;   // the session's sound effects
  uint8_t reserved5 = 5;           // kept as read
  uint8_t mouse_speed = 0;         // 0..9: the session divides motion by 10 - speed
  uint8_t reserved7 = 0;           // kept as read
};
static_assert(sizeof(SoundSettings) == 8, "SoundSettings is 8 bytes");

extern SoundSettings sound_settings;

constexpr size_t kSoundSettingsSize = 8;
constexpr const char* kSoundSettingsFile = "data/sndsets.dat";

// Reads data/sndsets.dat over the block: a short file replaces only the bytes it has,
// a long one gives its first 8; a missing file keeps the block as it is.
void sndset_load();
// Writes the 8 bytes (replacing the file whole); nothing when it cannot be written
// (reported by the host's save listener).
void sndset_save();

std::array<uint8_t, kSoundSettingsSize> sndset_bytes(const SoundSettings& s);
void sndset_overlay(SoundSettings& s, std::span<const uint8_t> bytes);

// The session's pointer divisor for a mouse speed: 10 - speed, 2.0 at 10; a speed above
// 10 counts as 9.
float sndset_mouse_divisor(uint8_t speed);

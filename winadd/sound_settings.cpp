/*
 * Holds the sound and control settings in memory and moves them to and from an 8-byte file, one
 * byte per field in declaration order. A load overlays whatever bytes the file has onto the
 * current block.
 */
#include "winadd/sound_settings.h"

#include "host/files.h"
#include "lib/block_file.h"
#include "lib/block_layout.h"

SoundSettings sound_settings;

// The block's layout on disk (lib/block_layout.h finds it beside the block's type).
template <class Io>
static constexpr void layout(Io& io, SoundSettings& s) {
  io.u8(s.ambient_sounds_on);
  io.u8(s.constant_sounds_on);
  io.u8(s.help_sounds_on);
  io.u8(s.menu_sounds_on);
  io.u8(s.fishing_sounds_on);
  io.u8(s.reserved5);
  io.u8(s.mouse_speed);
  io.u8(s.reserved7);
}
// This checks at compile time that the layout covers exactly 8 bytes.
static_assert(block_layout::block_disk_size<SoundSettings>() == kSoundSettingsSize);

std::array<uint8_t, kSoundSettingsSize> sndset_bytes(const SoundSettings& s) {
  return block_layout::block_to_bytes<kSoundSettingsSize>(s);
}

void sndset_overlay(SoundSettings& s, std::span<const uint8_t> bytes) {
  block_layout::block_overlay<kSoundSettingsSize>(s, bytes);
}

void sndset_load() {
  if (auto b = block_read_file(kSoundSettingsFile, kSoundSettingsSize)) sndset_overlay(sound_settings, *b);
}

void sndset_save() {
  auto bytes = sndset_bytes(sound_settings);
  host::write_file_atomic(kSoundSettingsFile, bytes.data(), bytes.size());
}

float sndset_mouse_divisor(uint8_t speed) {
  // Speed 10 gives 2.0, speed 3 gives 7, and speed 200 is treated as 9, giving 1.
  if (speed == 10) return 2.0f;
  if (speed > 10) speed = 9;
  return float(10 - speed);
}

// The three settings files: data/rod.set (36 bytes), data/match.set (35 bytes) and
// data/general.set (85 bytes), exact little-endian dumps of their blocks, field by
// field and packed; list-head words are written as 0 and never read back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/game_settings.h"

constexpr size_t kGeneralSetSize = 85;
constexpr size_t kRodSetSize = 36;
constexpr size_t kMatchSetSize = 35;

// Reads the files that are present, in the order rod, match, general: a short file
// overwrites only the leading bytes it holds, a long one is read up to the block's
// size. Then empties the four competitor lists.
void settings_load_files();
// Writes the three files, in the same order; one that cannot be written is skipped (and
// reported by the host's save listener). Each is written to a temporary file first and
// renamed over the old one.
void settings_save_files();

// The on-disk bytes of a block, and a block loaded from bytes laid over its current
// content (as many leading bytes as given, at most the block's size).
std::array<uint8_t, kGeneralSetSize> settings_general_bytes(const GameSettings& g);
std::array<uint8_t, kRodSetSize> settings_rod_bytes(const TackleSelection& t);
void settings_overlay_general(GameSettings& g, std::span<const uint8_t> bytes);
void settings_overlay_rod(TackleSelection& t, std::span<const uint8_t> bytes);

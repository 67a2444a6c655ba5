// The Windows program's rod and reel choice, kept in data/equip.dat (99 bytes): the
// chosen rod's and reel's REF (10 bytes each, NUL-padded, no terminator at 10
// characters) and a copy of the rod's values (RodRecord, 79 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "session/tackle_records.h"

constexpr size_t kRodRecordSize = 79;
constexpr size_t kRefSize = 10;
constexpr size_t kEquipmentFileSize = 99;
constexpr const char* kEquipmentFile = "data/equip.dat";

extern char saved_rod_ref[kRefSize];
extern char saved_reel_ref[kRefSize];

// Reads data/equip.dat over the references and the rod (a short file replaces only the
// bytes it has, a long one gives its first 99); a missing file sounds the system's
// simple beep and keeps them as they are.
void rod_load_equipment();
// Writes the 99 bytes (replacing the file whole); nothing when it cannot be written
// (reported by the host's save listener).
void rod_save_equipment();

std::array<uint8_t, kEquipmentFileSize> equipment_bytes();
void equipment_overlay(std::span<const uint8_t> bytes);
// Back to the built-in rod and the references "DEF" (tests).
void equipment_reset();

// The Windows program's rod and reel choice, kept in data/equip.dat (99 bytes): the
// chosen rod's and reel's REF (10 bytes each, NUL-padded, no terminator at 10
// characters) and a copy of the rod's values (RodRecord, 79 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A rod's values, a plain struct in memory. On disk (the last 79 bytes of
// data/equip.dat) it is an exact little-endian dump of its fields, packed, in this order.
struct RodRecord {
  double ela = 1.2;           // ELA: kept and saved
  int16_t length = 200;       // LENGTH: rod length; a pole's reach when shortest
  int16_t max_length = 200;   // MAXLENGTH: a pole's reach fully extended
  int16_t oby = 520;          // OBY: the butt's y below the screen
  int16_t type = 1;           // TYPE: 1 rod and reel, anything else a pole
  uint8_t reserved16[30] = {0x32, 0x01, 0x0A, 0x00, 0x32, 0xC0, 0x00, 0xA3,
                            0x00, 0x00, 0x00, 0x01, 0x0A, 0x01, 0x05, 0xC8};  // saved as held
  int16_t taper = 0;          // TAPER, percent
  float bend = 0.0f;          // BEND: bend divisor
  int16_t blocks = 0;         // BLOCKS
  int16_t cast = 0;           // CAST
  int16_t whip = 0;           // WHIP
  int16_t col1 = 0, col2 = 0, col3 = 0;  // COL1..COL3, display pixels
  int16_t sections = 0;       // SECTIONS
  int16_t min_sections = 0;   // MINSEC: kept and saved
  uint8_t adjust_sections = 0;  // ADJSEC: kept and saved
  int16_t min_line = 0;       // MINLINE
  int16_t max_line = 0;       // MAXLINE
  int16_t elastic_strength = 0;  // set on the tackle screen
  int16_t pole_line_length = 0;  // set on the tackle screen
  int16_t reserved77 = 0;     // saved as held
};

constexpr size_t kRodRecordSize = 79;
constexpr size_t kRefSize = 10;
constexpr size_t kEquipmentFileSize = 99;
constexpr const char* kEquipmentFile = "data/equip.dat";

extern char saved_rod_ref[kRefSize];
extern char saved_reel_ref[kRefSize];
extern RodRecord current_rod;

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

/*
 * Keeps the chosen rod and reel references and the current rod in globals, and moves them to and
 * from data/equip.dat as one 99-byte block. held() gathers the globals into an EquipmentFile, and
 * the layout templates give lib/block_layout its byte order. Loading overlays the file's bytes
 * onto that gathered copy before copying it back, so any bytes the file lacks keep their present
 * values.
 */
#include "winadd/equipment.h"

#include "host/files.h"
#include "lib/block_file.h"
#include "lib/block_layout.h"
#include "lib/platform.h"

// Only the first three bytes are set and the other seven are zero, the same state equipment_reset
// leaves.
char saved_rod_ref[kRefSize] = {'D', 'E', 'F'};
char saved_reel_ref[kRefSize] = {'D', 'E', 'F'};

// The file as one block: both references, then the rod.
struct EquipmentFile {
  char rod_ref[kRefSize];
  char reel_ref[kRefSize];
  RodRecord rod;
};

// The layouts on disk (lib/block_layout.h finds them beside the blocks' types).
// Floating-point values travel as their raw bits, so a NaN comes back as it was.
template <class Io>
static constexpr void layout(Io& io, RodRecord& r) {
  io.f64(r.ela);
  io.i16(r.length);
  io.i16(r.max_length);
  io.i16(r.oby);
  io.i16(r.type);
  io.bytes(r.reserved16, sizeof r.reserved16);
  io.i16(r.taper);
  io.f32(r.bend);
  io.i16(r.blocks);
  io.i16(r.cast);
  io.i16(r.whip);
  io.i16(r.col1);
  io.i16(r.col2);
  io.i16(r.col3);
  io.i16(r.sections);
  io.i16(r.min_sections);
  io.u8(r.adjust_sections);
  io.i16(r.min_line);
  io.i16(r.max_line);
  io.i16(r.elastic_strength);
  io.i16(r.pole_line_length);
  io.i16(r.reserved77);
}

template <class Io>
static constexpr void layout(Io& io, EquipmentFile& f) {
  io.bytes(f.rod_ref, kRefSize);
  io.bytes(f.reel_ref, kRefSize);
  layout(io, f.rod);
}
// These checks tie the layouts to the header's sizes: 79 for the rod and 10 + 10 + 79 = 99 for the
// file. A field added to a layout without changing its size stops the build.
static_assert(block_layout::block_disk_size<RodRecord>() == kRodRecordSize);
static_assert(block_layout::block_disk_size<EquipmentFile>() == kEquipmentFileSize);

namespace {

EquipmentFile held() {
  EquipmentFile f{};
  std::copy_n(saved_rod_ref, kRefSize, f.rod_ref);
  std::copy_n(saved_reel_ref, kRefSize, f.reel_ref);
  f.rod = current_rod;
  return f;
}

}  // namespace

std::array<uint8_t, kEquipmentFileSize> equipment_bytes() {
  return block_layout::block_to_bytes<kEquipmentFileSize>(held());
}

void equipment_overlay(std::span<const uint8_t> bytes) {
  EquipmentFile f = held();
  block_layout::block_overlay<kEquipmentFileSize>(f, bytes);
  std::copy_n(f.rod_ref, kRefSize, saved_rod_ref);
  std::copy_n(f.reel_ref, kRefSize, saved_reel_ref);
  current_rod = f.rod;
}

void rod_load_equipment() {
  auto b = block_read_file(kEquipmentFile, kEquipmentFileSize);
  // When block_read_file gives nothing, the beep is the only effect and all three globals stay as
  // they were.
  if (!b) {
    platform_message_beep(kBeepSimple);
    return;
  }
  equipment_overlay(*b);
}

void rod_save_equipment() {
  auto bytes = equipment_bytes();
  host::write_file_atomic(kEquipmentFile, bytes.data(), bytes.size());
}

void equipment_reset() {
  std::fill_n(saved_rod_ref, kRefSize, '\0');
  std::fill_n(saved_reel_ref, kRefSize, '\0');
  std::copy_n("DEF", 3, saved_rod_ref);
  std::copy_n("DEF", 3, saved_reel_ref);
  current_rod = RodRecord{};
}

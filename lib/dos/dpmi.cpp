/*
 * Keeps one machine, built on first use, that holds the emulated first megabyte on sparse pages,
 * the conventional blocks by segment, the interrupt handlers, the physical mapper and window A's
 * pointer. Blocks are placed first fit between segment 1000h and A000h, and dpmi_reset returns the
 * machine to its starting state.
 */
#include "lib/dos/dpmi.h"

#include <algorithm>
#include <map>
#include <vector>

#include "lib/dos/zeroed_memory.h"

namespace dos {

namespace {

// Blocks start above the interrupt table, the BIOS data and our own "program" at 0x10000.
constexpr uint32_t kFirstFreePara = 0x1000;
constexpr uint32_t kTopPara = kConventionalTop / 16;

struct Machine {
  ZeroedMemory low{kFirstMegabyte, host::PageUse::Sparse};
  std::map<uint16_t, uint16_t> blocks;  // segment -> paragraphs
  std::map<uint8_t, RealModeHandler> handlers;
  PhysicalMapper mapper;
  uint8_t* window_a = nullptr;
};

Machine& machine() {
  static Machine m;
  return m;
}

}  // namespace

bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment) {
  Machine& m = machine();
  if (paragraphs == 0) return false;
  // First fit between the blocks in use.
  uint32_t start = kFirstFreePara;
  for (const auto& [seg, len] : m.blocks) {
    // For example, with blocks at 1000h (100h long) and 1200h (10h long), a request for 100h gives
    // 1100h: the first block moves start to 1100h, and the second begins at 1200h, which leaves
    // room.
    if (seg >= start + paragraphs) break;
    start = uint32_t(seg) + len;
  }
  // The sum is taken in 32 bits, so a large request cannot wrap past the top.
  if (start + paragraphs > kTopPara) return false;
  segment = uint16_t(start);
  m.blocks[segment] = paragraphs;
  return true;
}

bool dpmi_free_dos_memory(uint16_t segment) { return machine().blocks.erase(segment) == 1; }

int dpmi_dos_blocks_in_use() { return int(machine().blocks.size()); }

bool dpmi_real_mode_interrupt(uint8_t number, RealModeRegs& regs) {
  auto it = machine().handlers.find(number);
  // A handler set to an empty function counts as no handler.
  if (it == machine().handlers.end() || !it->second) return false;
  it->second(regs);
  return true;
}

void dpmi_set_real_mode_handler(uint8_t number, RealModeHandler handler) {
  machine().handlers[number] = std::move(handler);
}

uintptr_t dpmi_map_physical(uint32_t physical, uint32_t size) {
  Machine& m = machine();
  if (!m.mapper || size == 0) return 0;
  return m.mapper(physical, size);
}

void dpmi_set_physical_mapper(PhysicalMapper mapper) { machine().mapper = std::move(mapper); }

uint8_t* dpmi_real_ptr(uint32_t addr) {
  Machine& m = machine();
  // Window A is checked before low memory and gives null until the adapter sets it.
  if (addr >= kWindowA && addr < kWindowA + kWindowSize)
    return m.window_a ? m.window_a + (addr - kWindowA) : nullptr;
  if (addr >= kFirstMegabyte) return nullptr;
  return m.low.data() + addr;
}

void dpmi_set_window_a(uint8_t* window_start) { machine().window_a = window_start; }

void dpmi_reset() {
  Machine& m = machine();
  m.blocks.clear();
  m.handlers.clear();
  m.mapper = nullptr;
  m.window_a = nullptr;
  // The low megabyte is zeroed as well, so no earlier test's bytes remain.
  m.low.zero();
}

}  // namespace dos

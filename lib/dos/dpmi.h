// The DPMI host stand-in: what the DOS extender offers the game through INT 31h.
//
//  - an emulated first megabyte of memory (real-mode addresses 0..FFFFFh);
//  - 0100h/0101h: conventional-memory blocks below A0000h, counted;
//  - 0300h: a simulated real-mode interrupt, dispatched by interrupt number to the
//    stand-in that serves it (INT 10h the video BIOS; others register later);
//  - 0800h: physical address mapping (the video adapter's linear frame buffer).
//
// The 64 KB at A0000h are not memory of their own: they are the video adapter's
// window A, which shows its video memory at the window position set by 4F05h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace dos {

// The register block of a simulated real-mode interrupt (the DPMI layout, 50 bytes).
#pragma pack(push, 1)
struct RealModeRegs {
  uint32_t edi = 0, esi = 0, ebp = 0, reserved = 0, ebx = 0, edx = 0, ecx = 0, eax = 0;
  uint16_t flags = 0, es = 0, ds = 0, fs = 0, gs = 0, ip = 0, cs = 0, sp = 0, ss = 0;
};
#pragma pack(pop)
static_assert(sizeof(RealModeRegs) == 50);

constexpr uint32_t kFirstMegabyte = 0x100000;
constexpr uint32_t kConventionalTop = 0xA0000;
constexpr uint32_t kWindowA = 0xA0000;
constexpr uint32_t kWindowSize = 0x10000;

// 0100h: allocates paragraphs (16 bytes each) of conventional memory.
// Returns false when the request cannot be met; on success segment is the real-mode segment.
bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment);
// 0101h: frees a block by its segment. False when no block starts there.
bool dpmi_free_dos_memory(uint16_t segment);
// Blocks handed out and not freed.
int dpmi_dos_blocks_in_use();

// 0300h: simulates a real-mode interrupt. False when nothing serves that interrupt.
bool dpmi_real_mode_interrupt(uint8_t number, RealModeRegs& regs);
using RealModeHandler = std::function<void(RealModeRegs&)>;
void dpmi_set_real_mode_handler(uint8_t number, RealModeHandler handler);

// 0800h: maps size bytes at a physical address. Returns the linear address, 0 on failure.
uintptr_t dpmi_map_physical(uint32_t physical, uint32_t size);
// The adapter answers mapping requests for its own memory.
using PhysicalMapper = std::function<uintptr_t(uint32_t physical, uint32_t size)>;
void dpmi_set_physical_mapper(PhysicalMapper mapper);

// A pointer to real-mode address addr in the emulated first megabyte
// (A0000h..AFFFFh reach the adapter's window A). Null when out of range.
uint8_t* dpmi_real_ptr(uint32_t addr);
inline uint8_t* dpmi_real_ptr(uint16_t segment, uint16_t offset) {
  return dpmi_real_ptr(uint32_t(segment) * 16u + offset);
}
// The adapter tells where window A shows its memory (start of the 64 KB window).
void dpmi_set_window_a(uint8_t* window_start);

// Forgets every block and handler (tests start from a clean machine).
void dpmi_reset();

}  // namespace dos

// The video adapter stand-in: a VESA VBE 2.0 BIOS over 2 MB of video memory.
//
// It serves INT 10h through the DPMI host: 4F00h controller information, 4F01h mode
// information, 4F02h set mode, 4F05h window control, and AH=00h BIOS modes (mode 3 is
// the text screen). It offers 110h (640x480, 15 bpp), 111h (640x480, 5:6:5),
// 113h (800x600, 15 bpp) and 114h (800x600, 5:6:5), all with a linear frame buffer
// and 64 KB window granularity; its memory is what the host shows.
//
// A profile makes it behave like older or odder cards; tests set one through the
// C++ call, runs through the FISHING_VBE environment variable, a comma-separated
// key=value list:
//   vbe=0            no VBE at all (4F00h fails)
//   version=0x0102   the version word (0x0101, 0x0102, 0x0200 ...)
//   modes=111h/114h  the modes offered (the others fail 4F01h)
//   linear=0         no linear frame buffer bit in the mode information
//   gran=4           window granularity in KB (4, 16 or 64)
//   bpp110=16        mode 110h reports 16 bits per pixel (masks stay 5:5:5)
//   map=fail         DPMI 0800h refuses to map the frame buffer
//   trace=FILE       append the adapter's call trace to FILE in the game folder
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct VbeProfile {
  bool present = true;
  uint16_t version = 0x0200;
  std::vector<uint16_t> modes{0x110, 0x111, 0x113, 0x114};
  bool linear = true;
  uint16_t granularity_kb = 64;
  bool mode110_16bpp = false;
  bool map_fails = false;
  std::string trace_file;
};

// Parses a FISHING_VBE text; nullopt (and error) on an unknown key or bad value.
std::optional<VbeProfile> vbe_parse_profile(std::string_view text, std::string* error = nullptr);

// Installs the adapter with a profile (also registers INT 10h and the 0800h mapper).
void vbe_adapter_install(const VbeProfile& profile);
// Installs it from FISHING_VBE when not installed yet (the default profile when unset).
void vbe_adapter_ensure();
const VbeProfile& vbe_adapter_profile();

// The adapter's calls so far, one line each ("4F00 -> 004F", "4F02 4110 -> 004F", ...).
// Window moves (4F05h) are counted, not traced.
const std::vector<std::string>& vbe_adapter_trace();
uint64_t vbe_adapter_window_moves();

// The adapter's memory and state, for the host display and for tests.
constexpr uint32_t kVideoMemoryBytes = 2u << 20;
constexpr uint32_t kPhysBase = 0xE0000000u;
uint8_t* vbe_adapter_memory();
uint16_t vbe_adapter_mode();   // current VBE mode (0 in a BIOS mode)
bool vbe_adapter_text_mode();  // BIOS mode 3 is showing
uint16_t vbe_adapter_window_position();

// The game wrote video memory: the host shows the change at its next refresh. Every
// write to video memory is reported here.
void vbe_adapter_memory_written();
// True while video memory is all zero: nothing written since the install or the last
// mode set cleared it.
bool vbe_adapter_memory_clear();

// A display no one looks at (a fuzz target that checks only the back buffer it draws
// on): presenting the back buffer then copies nothing to video memory. Shown by default.
void vbe_adapter_set_unwatched(bool unwatched);
bool vbe_adapter_unwatched();

}  // namespace dos

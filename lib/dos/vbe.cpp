/*
 * Drives the display through INT 10h VBE calls made in real mode by way of DPMI. Controller and
 * mode descriptions are read into conventional-memory transfer buffers and copied into the single
 * screen_state. vbe_set_mode is the main path: controller info, version checks, mode info, mapping
 * of the linear buffer or fallback to the banked window, the set call, then size and pixel-format
 * fields. vbe_set_window moves the bank, and pixel_from_555 and pixel_to_555 convert colours with
 * the format and channel positions that vbe_set_mode stored.
 */
#include "lib/dos/vbe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/dos/dpmi.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/log.h"
#include "lib/platform.h"
#include "lib/screen.h"

ScreenState screen_state;
uint8_t vbe_log_enabled = 0;
void vbe_set_log(int enabled) { vbe_log_enabled = enabled ? 1 : 0; }

namespace {

constexpr char kLogFile[] = "hwtest.txt";

void vbe_log(const std::string& text) { log_append_text(vbe_log_enabled, kLogFile, text.c_str(), 1); }

// Little-endian reads from the VBE blocks: bytes 34h, 12h give 1234h.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) { return uint32_t(rd16(p)) | (uint32_t(rd16(p + 2)) << 16); }

// Runs INT 10h with ES:DI at the given transfer buffer; returns AX.
uint16_t call_int10(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t es) {
  dos::RealModeRegs r;
  r.eax = ax;
  r.ebx = bx;
  r.ecx = cx;
  r.edx = dx;
  r.es = es;
  r.edi = 0;
  // When the real-mode call cannot be made, AX comes back unchanged, which callers see as failure
  // because it is not 004Fh.
  if (!dos::dpmi_real_mode_interrupt(0x10, r)) return ax;
  return uint16_t(r.eax);
}

// Allocates a transfer buffer once and keeps its segment for every later call; 33 paragraphs is
// 528 bytes, room for the 512-byte controller block.
bool ensure_buffer(uint16_t& segment, uint16_t paragraphs) {
  if (segment) return true;
  return dos::dpmi_alloc_dos_memory(paragraphs, segment);
}

std::string oem_text() {
  const uint8_t* ci = screen_state.controller_info;
  // The OEM text is a real-mode far pointer at offsets 6 and 8 of the controller block; at most
  // 255 bytes are read, stopping at a zero byte or an unreadable address.
  uint16_t off = rd16(ci + 6), seg = rd16(ci + 8);
  std::string s;
  for (uint32_t i = 0; i < 255; ++i) {
    const uint8_t* p = dos::dpmi_real_ptr(uint32_t(seg) * 16u + off + i);
    if (!p || *p == 0) break;
    s.push_back(char(*p));
  }
  return s;
}

}  // namespace

int vbe_get_controller_info() {
  dos::vbe_adapter_ensure();
  if (!ensure_buffer(screen_state.controller_segment, 33)) return 0;
  uint8_t* buf = dos::dpmi_real_ptr(screen_state.controller_segment, 0);
  std::memset(buf, 0, 512);
  // The signature in the buffer before function 4F00h asks for the VBE 2.0 form of the block.
  std::memcpy(buf, "VBE2", 4);
  if (call_int10(0x4F00, 0, 0, 0, screen_state.controller_segment) != 0x004F) return 0;
  std::memcpy(screen_state.controller_info, buf, 512);
  return 1;
}

int vbe_get_mode_info(int mode) {
  dos::vbe_adapter_ensure();
  if (!ensure_buffer(screen_state.mode_segment, 17)) return 0;
  uint8_t* buf = dos::dpmi_real_ptr(screen_state.mode_segment, 0);
  std::memset(buf, 0, 256);
  if (call_int10(0x4F01, 0, uint16_t(mode), 0, screen_state.mode_segment) != 0x004F) return 0;
  std::memcpy(screen_state.mode_info, buf, 256);
  return 1;
}

uintptr_t vbe_map_physical(uint32_t address, uint32_t size) { return dos::dpmi_map_physical(address, size); }

int vbe_mode_has_256_colours(int mode) {
  if (mode == 0x13) return 1;
  dos::vbe_adapter_ensure();
  vbe_log("Getting mode info (VBE 2.0)");
  if (!ensure_buffer(screen_state.controller_segment, 33)) return 0;
  uint8_t* buf = dos::dpmi_real_ptr(screen_state.controller_segment, 0);
  std::memset(buf, 0, 256);
  if (call_int10(0x4F01, 0, uint16_t(mode), 0, screen_state.controller_segment) != 0x004F) return 0;
  std::memcpy(screen_state.controller_info, buf, 256);
  return buf[25] == 8 ? 1 : 0;
}

int vbe_set_mode(int mode, int banked) {
  ScreenState& s = screen_state;
  vbe_log("Obtaining VESA info");
  if (!vbe_get_controller_info()) return VBE_NONE;
  s.version = rd16(s.controller_info + 4);
  vbe_log("Installed video = " + oem_text());
  vbe_log("VBE Version = " + std::to_string(s.version));
  vbe_log("Video memory = " + std::to_string(unsigned(rd16(s.controller_info + 18)) * 64u));

  // Versions below 0x0102 are refused; 0x0102 has no linear buffer so it only works when banked is
  // asked for, and a banked request on a newer version stores 0x0102, which later steps read as
  // "use the window".
  if (s.version < 0x0102) {
    vbe_log("ERROR - Old VESA VBE version");
    return VBE_TOO_OLD;
  }
  if (s.version == 0x0102 && !banked) return VBE_BANKED_ONLY;
  if (s.version > 0x0102 && banked) s.version = 0x0102;

  char line[40];
  std::snprintf(line, sizeof line, "VESA version = %d\n", s.version);
  console_print(line);

  vbe_log("Getting mode info for mode " + std::to_string(mode));
  if (mode < 0 || mode > 0xFFFF || !vbe_get_mode_info(mode)) return VBE_NO_MODE;
  const uint8_t* mi = s.mode_info;
  // Bit 7 of the mode attributes says a linear frame buffer exists; without it the version drops
  // to 0x0102.
  if (!(rd16(mi) & 0x80) && s.version > 0x0102) s.version = 0x0102;

  uint16_t* linear = nullptr;
  if (s.version != 0x0102) {
    // Offset 40 of the mode block holds the frame buffer's physical address; one megabyte of it is
    // mapped.
    uintptr_t address = vbe_map_physical(rd32(mi + 40), 0x100000);
    // A mapping that fails leaves only the window: draw through it rather than at address 0.
    if (address == 0) s.version = 0x0102;
    else linear = reinterpret_cast<uint16_t*>(address);
  }
  s.linear = linear;
  s.bank_window = dos::kWindowA;
  s.red_pos = mi[32];
  s.green_pos = mi[34];
  s.blue_pos = mi[36];
  vbe_log("Video mode set");

  // Bit 14 (4000h) of the mode number asks for the linear frame buffer; the call's result is not
  // checked.
  call_int10(0x4F02, uint16_t(mode | (linear ? 0x4000 : 0)), 0, 0, 0);

  s.width = rd16(mi + 18);
  s.height = rd16(mi + 20);
  s.granularity_kb = rd16(mi + 4);
  // Granularity comes from offset 4 of the mode block; 0 or anything above 64 KB is taken as 64.
  if (s.granularity_kb == 0 || s.granularity_kb > 64) s.granularity_kb = 64;
  s.mode = uint16_t(mode);
  // -1 matches no real position, so the next vbe_set_window always issues 4F05h.
  s.window_position = -1;

  // Offset 25 is bits per pixel; a 16-bit mode other than 110h is marked sixteen_bit, and the mask
  // sizes at offsets 31, 33 and 35 pick which channel has 6 bits. Every other mode keeps 555.
  if (mi[25] == 16 && mode != 0x110) {
    s.sixteen_bit = 1;
    log_append_text(vbe_log_enabled, kLogFile, "In 65536 colour mode ", 0);
    log_append_int(vbe_log_enabled, kLogFile, mode, 1);
    s.format = COLOUR_555;
    if (mi[31] == 6) s.format = COLOUR_RED6;
    if (mi[33] == 6) s.format = COLOUR_GREEN6;
    if (mi[35] == 6) s.format = COLOUR_BLUE6;
  } else {
    s.sixteen_bit = 0;
    s.format = COLOUR_555;
  }
  return VBE_SET;
}

void vbe_set_bios_mode(int mode) {
  dos::vbe_adapter_ensure();
  call_int10(uint16_t(mode & 0xFF), 0, 0, 0, 0);
  ScreenState& s = screen_state;
  s.mode = 0;
  s.width = 0;
  s.height = 0;
  s.linear = nullptr;
  s.sixteen_bit = 0;
  s.format = COLOUR_555;
  s.window_position = -1;
}

int vbe_current_mode() { return screen_state.mode; }
int vbe_version() { return screen_state.version; }
bool vbe_is_banked() { return screen_state.linear == nullptr; }

void vbe_set_window(int position) {
  // A move to where window A already is costs no interrupt, so repeated draws within one bank are
  // cheap.
  if (screen_state.window_position == position) return;
  call_int10(0x4F05, 0, 0, uint16_t(position), 0);
  screen_state.window_position = position;
}

int screen_width() { return screen_state.width; }
int screen_height() { return screen_state.height; }

uint16_t pixel_from_555(uint16_t colour) {
  const ScreenState& s = screen_state;
  if (s.format == COLOUR_555) return colour;
  // Example in COLOUR_GREEN6 with positions 11, 5, 0: 7FFFh splits to r=31, g=31, b=31, green
  // doubles to 62, giving F800h + 07C0h + 001Fh = FFDFh.
  unsigned r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
  if (s.format == COLOUR_RED6) r <<= 1;
  if (s.format == COLOUR_GREEN6) g <<= 1;
  if (s.format == COLOUR_BLUE6) b <<= 1;
  return uint16_t((b << s.blue_pos) + (g << s.green_pos) + (r << s.red_pos));
}

uint16_t pixel_to_555(uint16_t p) {
  unsigned r, g, b;
  switch (screen_state.format) {
    case COLOUR_RED6:
      // Each format reads its fields at fixed bit positions and drops the 6-bit channel's low bit:
      // in COLOUR_GREEN6, FFDFh gives r=31, g=31, b=31, so 7FFFh again.
      r = (p >> 11) & 31, g = (p >> 5) & 31, b = p & 31;
      break;
    case COLOUR_GREEN6:
      r = (p >> 11) & 31, g = (p >> 6) & 31, b = p & 31;
      break;
    case COLOUR_BLUE6:
      r = (p >> 11) & 31, g = (p >> 6) & 31, b = (p >> 1) & 31;
      break;
    default:
      return p;
  }
  return uint16_t(r * 1024 + g * 32 + b);
}

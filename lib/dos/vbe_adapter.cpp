/*
 * Emulates a VBE 2.0 video adapter that the DOS layer reaches through the DPMI real-mode interrupt
 * and physical-mapping hooks. Installation writes an OEM text and a mode list into a ROM area at
 * segment C000h and registers int10 and map_physical. int10 handles the BIOS mode set and VBE
 * functions 4F00h, 4F01h, 4F02h and 4F05h, filling the caller's ES:DI block in VBE layout,
 * switching the host display between text and graphics, and moving window A over the adapter's
 * memory. The adapter's profile comes from the FISHING_VBE environment string on first use, and
 * calls are recorded in a trace list and optionally a file.
 */
#include "lib/dos/vbe_adapter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/files.h"
#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/text_screen.h"
#include "lib/dos/zeroed_memory.h"

namespace dos {

namespace {

// Where the adapter's "ROM" keeps the OEM text and the mode list (real-mode address).
constexpr uint16_t kRomSegment = 0xC000;
constexpr uint16_t kOemOffset = 0x0100;
constexpr uint16_t kModeListOffset = 0x0140;
// The most modes an adapter offers (its list and end mark fit the ROM's first 32 KB).
constexpr size_t kMaxModes = 256;
constexpr char kOemText[] = "Quillmere virtual VBE 2.0 adapter";
constexpr uint16_t kTotalMemory64k = uint16_t(kVideoMemoryBytes >> 16);

constexpr uint16_t kVbeOk = 0x004F;
constexpr uint16_t kVbeFailed = 0x014F;

struct ModeDesc {
  uint16_t number, width, height;
  bool green6;
};
// The only modes that can ever be offered, each 2 bytes per pixel; green6 marks a 565 layout. A
// profile's mode list filters these, so a listed number absent here is refused.
constexpr ModeDesc kModes[] = {
    {0x110, 640, 480, false}, {0x111, 640, 480, true}, {0x113, 800, 600, false}, {0x114, 800, 600, true}};

// The adapter's memory, and whether it is all zero still: it is zeroed again only when
// something may have been written since.
struct VideoMemory {
  ZeroedMemory bytes{kVideoMemoryBytes, host::PageUse::Whole};
  bool clear = true;  // no byte written since it was last all zero

  // Zeroing is skipped while nothing has been written since the last clearing;
  // vbe_adapter_memory_written clears the flag.
  void make_clear() {
    if (!clear) bytes.zero();
    clear = true;
  }
};

struct Adapter {
  bool installed = false;
  VbeProfile profile;
  VideoMemory memory;
  uint16_t mode = 0;
  bool text_mode = true;
  uint16_t window_pos = 0;
  std::vector<std::string> trace;
  uint64_t window_moves = 0;
};

// The one adapter, built on first use as a function-local static.
Adapter& adapter() {
  static Adapter a;
  return a;
}

uint8_t* bytes() { return adapter().memory.bytes.data(); }

// A mode counts as offered only when it is in the profile's list and also in kModes; otherwise
// nullptr.
const ModeDesc* offered_mode(uint16_t number) {
  const VbeProfile& p = adapter().profile;
  if (std::find(p.modes.begin(), p.modes.end(), number) == p.modes.end()) return nullptr;
  for (const ModeDesc& m : kModes)
    if (m.number == number) return &m;
  return nullptr;
}

void put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, uint16_t(v));
  put16(p + 2, uint16_t(v >> 16));
}

// Every line is kept in memory; with a trace file set it is also appended, opening and closing the
// file for each line.
void record(const std::string& line) {
  Adapter& a = adapter();
  a.trace.push_back(line);
  if (a.profile.trace_file.empty()) return;
  if (FILE* f = host::open_file(a.profile.trace_file, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string hex4(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", unsigned(v & 0xFFFF));
  return buf;
}

// Window A points into adapter memory at window_pos granules: at 4 KB granularity, position 3
// starts 12288 bytes in.
void place_window() { dpmi_set_window_a(bytes() + size_t(adapter().window_pos) * adapter().profile.granularity_kb * 1024u); }

void show_graphics(const ModeDesc& m) {
  if (!host::installed()) return;
  host::Display d;
  d.mode = host::Display::Mode::Graphics;
  d.frame.width = m.width;
  d.frame.height = m.height;
  d.frame.pitch = m.width * 2;
  d.frame.layout = m.green6 ? host::PixelLayout::RGB565 : host::PixelLayout::RGB555;
  d.frame.pixels = bytes();
  host::get().set_display(d);
}

// Without an adapter, AX is returned unchanged, so the caller sees no 004Fh, as on a machine
// without VBE.
uint16_t controller_info(RealModeRegs& r) {
  Adapter& a = adapter();
  if (!a.profile.present) return uint16_t(r.eax);
  uint8_t* block = dpmi_real_ptr(r.es, uint16_t(r.edi));
  if (!block) return kVbeFailed;
  std::memset(block, 0, 512);
  std::memcpy(block, "VESA", 4);
  put16(block + 4, a.profile.version);
  put16(block + 6, kOemOffset);
  put16(block + 8, kRomSegment);
  // Offsets 6/8 and 14/16 are far pointers into the ROM segment for the OEM text and the mode
  // list; offset 18 is the memory size in 64 KB units.
  put16(block + 14, kModeListOffset);
  put16(block + 16, kRomSegment);
  put16(block + 18, kTotalMemory64k);
  return kVbeOk;
}

uint16_t mode_info(RealModeRegs& r) {
  Adapter& a = adapter();
  if (!a.profile.present) return uint16_t(r.eax);
  // The top two bits of the mode number are masked off before the lookup.
  const ModeDesc* m = offered_mode(uint16_t(r.ecx & 0x3FFF));
  uint8_t* block = dpmi_real_ptr(r.es, uint16_t(r.edi));
  if (!m || !block) return kVbeFailed;
  std::memset(block, 0, 256);
  uint16_t attrs = 0x1B;  // supported, optional info, colour, graphics
  // Bit 7 is the linear-buffer flag that vbe_set_mode tests; it is set only when the profile
  // offers one.
  if (a.profile.linear) attrs |= 0x80;
  put16(block + 0, attrs);
  block[2] = 0x07;  // window A: relocatable, readable, writeable
  put16(block + 4, a.profile.granularity_kb);
  put16(block + 6, 64);
  put16(block + 8, 0xA000);
  put16(block + 16, uint16_t(m->width * 2));
  put16(block + 18, m->width);
  put16(block + 20, m->height);
  block[22] = 8;
  block[23] = 16;
  block[24] = 1;
  // 16 bits per pixel for the 565 modes, and for 110h only with bpp110=16; otherwise 15. Offsets
  // 31 to 36 are mask size and position pairs for red, green and blue, so red sits at bit 11 in
  // 565 and bit 10 in 555.
  block[25] = (m->green6 || (m->number == 0x110 && a.profile.mode110_16bpp)) ? 16 : 15;
  block[26] = 1;
  block[27] = 6;  // direct colour
  block[29] = 0;
  if (m->green6) {
    block[31] = 5, block[32] = 11, block[33] = 6, block[34] = 5, block[35] = 5, block[36] = 0;
  } else {
    block[31] = 5, block[32] = 10, block[33] = 5, block[34] = 5, block[35] = 5, block[36] = 0;
    block[37] = 1, block[38] = 15;
  }
  put32(block + 40, kPhysBase);
  return kVbeOk;
}

uint16_t set_mode(RealModeRegs& r) {
  Adapter& a = adapter();
  if (!a.profile.present) return uint16_t(r.eax);
  const ModeDesc* m = offered_mode(uint16_t(r.ebx & 0x3FFF));
  if (!m) return kVbeFailed;
  // A linear request (bit 14) fails unless the profile has a linear buffer and a version of at
  // least 0200h.
  if ((r.ebx & 0x4000) && (!a.profile.linear || a.profile.version < 0x0200)) return kVbeFailed;
  // A mode set clears the memory (a write since the last clearing marks it written).
  a.memory.make_clear();
  a.mode = m->number;
  a.text_mode = false;
  // Each mode starts with window A at position 0, the first bank.
  a.window_pos = 0;
  place_window();
  show_graphics(*m);
  return kVbeOk;
}

uint16_t window_control(RealModeRegs& r) {
  Adapter& a = adapter();
  if (!a.profile.present || a.mode == 0) return kVbeFailed;
  // BL picks the window and must be 0; BH 1 reads the position into DX, any other BH sets it from
  // DX.
  uint8_t bh = uint8_t(r.ebx >> 8), bl = uint8_t(r.ebx);
  if (bl != 0) return kVbeFailed;  // only window A
  if (bh == 1) {
    r.edx = a.window_pos;
    return kVbeOk;
  }
  uint32_t pos = r.edx & 0xFFFF;
  // The window must fit: position times granularity plus kWindowSize may not pass the end of the
  // adapter's memory.
  if (size_t(pos) * a.profile.granularity_kb * 1024u + kWindowSize > kVideoMemoryBytes) return kVbeFailed;
  a.window_pos = uint16_t(pos);
  ++a.window_moves;
  place_window();
  return kVbeOk;
}

void int10(RealModeRegs& r) {
  uint16_t ax = uint16_t(r.eax);
  // AH 00h is the BIOS mode set: it is always traced, but only mode 3 changes anything, returning
  // the adapter to text and showing a cleared text screen.
  if ((ax >> 8) == 0x00) {  // BIOS set mode
    uint8_t mode = uint8_t(ax);
    record("0000 " + hex4(mode));
    if (mode == 3) {
      Adapter& a = adapter();
      a.mode = 0;
      a.text_mode = true;
      text_screen_clear();
      text_screen_show();
    }
    return;
  }
  uint16_t result;
  switch (ax) {
    case 0x4F00:
      result = controller_info(r);
      record("4F00 -> " + hex4(result));
      break;
    case 0x4F01:
      result = mode_info(r);
      record("4F01 " + hex4(r.ecx) + " -> " + hex4(result));
      break;
    case 0x4F02:
      result = set_mode(r);
      record("4F02 " + hex4(r.ebx) + " -> " + hex4(result));
      break;
    // Window moves are not traced; they are counted in window_moves instead.
    case 0x4F05:
      result = window_control(r);
      break;
    default:
      // Unknown functions fail when an adapter is present and leave AX as it was when none is.
      result = adapter().profile.present ? kVbeFailed : ax;
      record(hex4(ax) + " -> " + hex4(result));
      break;
  }
  // Only AX takes the result; the upper half of EAX is kept.
  r.eax = (r.eax & 0xFFFF0000u) | result;
}

uintptr_t map_physical(uint32_t physical, uint32_t size) {
  Adapter& a = adapter();
  // A mapping succeeds only for the adapter's physical base with a size within its memory, and
  // returns the host address of the same bytes that window A points into.
  bool ok = !a.profile.map_fails && a.profile.present && physical == kPhysBase && size <= kVideoMemoryBytes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "0800 %08X %X -> %s", unsigned(physical), unsigned(size), ok ? "ok" : "failed");
  record(buf);
  return ok ? reinterpret_cast<uintptr_t>(bytes()) : 0;
}

bool parse_number(std::string_view v, uint32_t& out) {
  int base = 10;
  // Hex is written with a 0x prefix or a trailing h: "0x111", "111h" and "273" all give 273.
  // Trailing junk or overflow fails, because from_chars must consume the whole text.
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    v.remove_prefix(2);
    base = 16;
  } else if (!v.empty() && (v.back() == 'h' || v.back() == 'H')) {
    v.remove_suffix(1);
    base = 16;
  }
  if (v.empty()) return false;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out, base);
  return ec == std::errc() && p == v.data() + v.size();
}

}  // namespace

std::optional<VbeProfile> vbe_parse_profile(std::string_view text, std::string* error) {
  VbeProfile p;
  auto fail = [&](std::string_view what) -> std::optional<VbeProfile> {
    if (error) *error = "FISHING_VBE: bad item \"" + std::string(what) + "\"";
    return std::nullopt;
  };
  // Items are comma-separated key=value pairs with spaces trimmed and empty items skipped, for
  // example "vbe=1, modes=110h/111h, gran=4". A later item overrides an earlier one for the same
  // key, and one bad item fails the whole string.
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) return fail(item);
    std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
    uint32_t n = 0;
    if (key == "trace") {
      if (value.empty()) return fail(item);
      p.trace_file = std::string(value);
    } else if (key == "modes") {
      // The list starts empty, so a repeated modes item replaces the earlier list rather than
      // adding to it.
      p.modes.clear();
      while (!value.empty()) {
        size_t slash = value.find('/');
        std::string_view m = value.substr(0, slash);
        value = slash == std::string_view::npos ? std::string_view() : value.substr(slash + 1);
        // The list is copied into the adapter's ROM: a list longer than a ROM holds is refused.
        if (!parse_number(m, n) || n > 0xFFFF || p.modes.size() == kMaxModes) return fail(item);
        p.modes.push_back(uint16_t(n));
      }
    } else if (key == "map") {
      if (value == "fail") p.map_fails = true;
      else if (value == "ok") p.map_fails = false;
      else return fail(item);
    } else if (!parse_number(value, n)) {
      return fail(item);
    } else if (key == "vbe" && n <= 1) {
      p.present = n == 1;
    } else if (key == "version" && n <= 0xFFFF) {
      p.version = uint16_t(n);
    } else if (key == "linear" && n <= 1) {
      p.linear = n == 1;
    } else if (key == "gran" && (n == 4 || n == 16 || n == 64)) {
      p.granularity_kb = uint16_t(n);
    } else if (key == "bpp110" && (n == 15 || n == 16)) {
      p.mode110_16bpp = n == 16;
    } else {
      return fail(item);
    }
  }
  return p;
}

// Resets every field to the new profile and clears memory, so installing again starts from a fresh
// adapter with an empty trace and move count.
void vbe_adapter_install(const VbeProfile& profile) {
  Adapter& a = adapter();
  a.installed = true;
  a.profile = profile;
  a.mode = 0;
  a.text_mode = true;
  a.window_pos = 0;
  a.trace.clear();
  a.window_moves = 0;
  a.memory.make_clear();
  // The ROM: OEM text and the list of offered modes, ended by FFFFh.
  uint8_t* oem = dpmi_real_ptr(kRomSegment, kOemOffset);
  std::memcpy(oem, kOemText, sizeof kOemText);
  uint8_t* list = dpmi_real_ptr(kRomSegment, kModeListOffset);
  // Two bytes per mode, then FFFFh; kMaxModes bounds the list so it stays inside the ROM area.
  for (uint16_t m : a.profile.modes) {
    put16(list, m);
    list += 2;
  }
  put16(list, 0xFFFF);
  // Placing the window here gives window A a target even before any mode is set.
  place_window();
  dpmi_set_real_mode_handler(0x10, int10);
  dpmi_set_physical_mapper(map_physical);
}

// Installs only once; a bad FILD string keeps the default profile and prints the reason to
// standard error.
void vbe_adapter_ensure() {
  if (adapter().installed) return;
  VbeProfile p;
  if (const char* env = std::getenv("FISHING_VBE")) {
    std::string error;
    if (auto parsed = vbe_parse_profile(env, &error)) p = *parsed;
    else std::fprintf(stderr, "%s (using the default adapter)\n", error.c_str());
  }
  vbe_adapter_install(p);
}

const VbeProfile& vbe_adapter_profile() { return adapter().profile; }
const std::vector<std::string>& vbe_adapter_trace() { return adapter().trace; }
uint64_t vbe_adapter_window_moves() { return adapter().window_moves; }
uint8_t* vbe_adapter_memory() { return bytes(); }
uint16_t vbe_adapter_mode() { return adapter().mode; }
bool vbe_adapter_text_mode() { return adapter().text_mode; }
uint16_t vbe_adapter_window_position() { return adapter().window_pos; }

bool vbe_adapter_memory_clear() { return adapter().memory.clear; }

namespace {
bool g_unwatched = false;
}

void vbe_adapter_set_unwatched(bool unwatched) { g_unwatched = unwatched; }
bool vbe_adapter_unwatched() { return g_unwatched; }

// The next mode set or install will zero the memory again, and the host is told to redraw.
void vbe_adapter_memory_written() {
  adapter().memory.clear = false;
  if (host::installed()) host::get().display_changed();
}

}  // namespace dos

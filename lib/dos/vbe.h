// The DOS display: finding the VBE interface, reading a mode's description, setting
// it, choosing the linear frame buffer or the banked 64 KB window, and the pixel layout
// of 16-bit modes. The pixel operations of the screen layer use the state kept here.
#pragma once

#include <cstdint>

enum ColourFormat : uint8_t { COLOUR_555 = 0, COLOUR_RED6 = 1, COLOUR_GREEN6 = 2, COLOUR_BLUE6 = 3 };

// The display's state (one instance).
struct ScreenState {
  uint16_t mode = 0;         // current VBE mode, 0 when none
  uint16_t version = 0;      // VBE version; 0x0102 once the banked window is in use
  uint16_t width = 0, height = 0;
  uint16_t granularity_kb = 64;
  int32_t window_position = -1;  // in granularity units; -1 unknown
  uint32_t bank_window = 0xA0000;
  uint16_t* linear = nullptr;    // the mapped linear frame buffer
  uint8_t sixteen_bit = 0;       // 16 bpp mode other than 110h
  ColourFormat format = COLOUR_555;
  uint8_t red_pos = 10, green_pos = 5, blue_pos = 0;
  uint8_t controller_info[512] = {};
  uint8_t mode_info[256] = {};
  uint16_t controller_segment = 0;  // conventional-memory transfer buffers
  uint16_t mode_segment = 0;
};
extern ScreenState screen_state;

// When set, every step is appended to "hwtest.txt" (start-up copies the hardware test switch).
extern uint8_t vbe_log_enabled;
void vbe_set_log(int enabled);

enum { VBE_BANKED_ONLY = 0, VBE_SET = 1, VBE_NONE = 2, VBE_NO_MODE = 3, VBE_TOO_OLD = 4 };
// Sets a VBE mode; banked = 1 forces the banked window. Returns one of the codes above.
int vbe_set_mode(int mode, int banked);
// Sets a BIOS mode with INT 10h function 00h (3 = text) and forgets the VBE mode.
void vbe_set_bios_mode(int mode);
int vbe_current_mode();
int vbe_version();
// 1 when the banked window reaches the screen (no linear frame buffer in use).
bool vbe_is_banked();

int vbe_get_controller_info();
int vbe_get_mode_info(int mode);
uintptr_t vbe_map_physical(uint32_t address, uint32_t size);
int vbe_mode_has_256_colours(int mode);

// Moves window A to a position in granularity units when it is elsewhere.
void vbe_set_window(int position);

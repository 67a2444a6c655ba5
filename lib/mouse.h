// The mouse and the software pointer.
//
// Every screen loop calls mouse_poll and then reads the globals below. The pointer is
// a small picture with transparent pixels (value 0) drawn straight onto the visible
// screen, with the pixels under it saved and put back when it moves or is hidden;
// screens hide it around drawing that touches the screen. The pointer's top-left
// corner is the mouse position (there is no hot spot).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/screen.h"

extern int16_t mouse_x, mouse_y;
extern uint8_t mouse_left_down;   // 1 while held (Windows: 0x80)
extern uint8_t mouse_right_down;  // 2 while held (Windows: 0x80)
// The Windows program's pointer speed: the device's motion is divided by it. 1.0 but
// in the fishing session, which sets it from the mouse-speed setting; a value not
// above 0 counts as 1.0.
extern float mouse_speed_divisor;
extern uint8_t cursor_visible;
// Run from mouse_poll every mouse_poll_hook_interval-th poll (the network match's
// packet service); none when null.
extern void (*mouse_poll_hook)();
extern int16_t mouse_poll_hook_interval;  // NETSPEED (5 by default)
// How deep the hook may run inside its own run.
constexpr int kMaxHookDepth = 6;
extern int32_t mouse_poll_count;
extern uint8_t mouse_initialised;

// The cursor file, little-endian: 2 bytes not read, pixel offset (i32), width, height
// (i16), then width * height 5:5:5 words at the offset, row by row.
#pragma pack(push, 1)
struct OvcHeader {
  uint8_t tag[2];
  int32_t pixel_offset;
  int16_t width;
  int16_t height;
};
#pragma pack(pop)
static_assert(sizeof(OvcHeader) == 10, "OVC header is 10 bytes");
constexpr int kMaxCursorSide = 128;

struct CursorRecord {
  char name[9] = {};
  int16_t use_count = 1;
  int16_t width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

// 1 ready; -1 no mouse; -2 no video mode set.
int mouse_init();
void mouse_poll();
void mouse_set_position(int x, int y);
void mouse_set_range(int x0, int y0, int x1, int y1);
void mouse_set_speed(int horizontal, int vertical, int threshold);
int mouse_inside(int x, int y, int width, int height);
// 1 when the pointer lies strictly inside the box (its edges do not count).
int mouse_inside_box(int x0, int y0, int x1, int y1);
void mouse_wait_release();
void mouse_hide();
void mouse_show();

// 1 current (also for an empty or already current name); 0 when it cannot be loaded.
int cursor_set(const char* name);
// The cached cursor (its use count raised), else loaded from CURSORDIR + name + ".OVC";
// null when missing, malformed or out of memory.
CursorRecord* cursor_load(const char* name);
// The file a cursor of that name is read from: the cursor folder of ENVIRON.INF, the
// name and ".OVC".
std::string cursor_file_name(const char* name);
CursorRecord* cursor_find(const char* name);
// Flag 1 draws the current cursor at (x, y) on the screen, saving what it covers;
// flag 0 puts the saved pixels back.
void cursor_draw(int x, int y, int flag);
const char* cursor_current_name();
// Animates a press of a bevelled button on the screen: "finger", sunken bevel, wait
// for the release, "mscur1", raised bevel.
void mouse_button_press(int x0, int y0, int x1, int y1, uint16_t light, uint16_t dark);

// Parses a cursor file image (also used by the fuzzer); false when malformed.
bool cursor_parse(const uint8_t* data, size_t size, CursorRecord& out);
// Back to start: no cursors, pointer hidden, not initialised, no hook (tests).
void mouse_reset_for_test();
// Makes a parsed record the current cursor without the cache (fuzzing); an empty
// record leaves no current cursor.
void cursor_use_for_test(const CursorRecord& rec);

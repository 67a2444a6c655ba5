// The mouse driver stand-in (INT 33h) over the host's pointer.
//
// Host motion comes in screen pixels and becomes mickeys as a DOS mouse's would at the
// driver's default ratios, so that there one pixel of motion moves the pointer one
// pixel on both axes: a pixel is 8 mickeys per 8 pixels horizontally, 16 vertically.
// Mickeys become pixels by the ratios (mickeys per 8 pixels), with the remainder
// carried per axis; an event faster than a double-speed threshold the game set
// (mickeys per second) counts double. The host's pointer already carries the
// desktop's own acceleration, so at the default threshold nothing doubles.
//
// While the ratios are the defaults (every screen but the fishing session) the host
// reports where its pointer is and the position follows it exactly; positions the
// game sets move the host's pointer too. Ratios of the game's own capture the mouse
// (relative motion), and going back to the defaults lets it go again.
//
// The position is clamped to the range after every event. A read (function 3) takes
// queued input only up to the first button change, so a press and its release are
// never seen in one read.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace dos {

// The driver's defaults after a reset: mickeys per 8 pixels and the double-speed
// threshold in mickeys per second.
constexpr int kDefaultRatioX = 8, kDefaultRatioY = 16, kDefaultThreshold = 64;

struct MouseDriverState {
  int x = 0, y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right
  int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
  int ratio_x = kDefaultRatioX, ratio_y = kDefaultRatioY;
  int threshold = kDefaultThreshold;
  int rem_x = 0, rem_y = 0;  // carried eighths of mickeys
  // Whether the host is asked to capture the mouse (the game set ratios of its own).
  bool captured() const { return ratio_x != kDefaultRatioX || ratio_y != kDefaultRatioY; }
};

// Queues one host mouse event (motion, absolute move, button, focus lost) at a time.
void mouse_driver_feed(const host::Event& ev, uint64_t now_us);
// Function 0: resets to the current mode; 0 when no mouse is present, else -1.
int mouse_driver_reset();
// Function 3.
void mouse_driver_read(int* x, int* y, int* buttons);
// Functions 4, 7, 8, 15, 19.
void mouse_driver_set_position(int x, int y);
void mouse_driver_set_hrange(int a, int b);
void mouse_driver_set_vrange(int a, int b);
void mouse_driver_set_ratios(int horizontal, int vertical);
void mouse_driver_set_threshold(int mickeys_per_second);

const MouseDriverState& mouse_driver_state();
// Whether a mouse is attached (tests take it away); a new driver state on the way.
void mouse_driver_set_present(bool present);
// Forgets queued input and returns to the state of a freshly loaded driver.
void mouse_driver_clear();

}  // namespace dos

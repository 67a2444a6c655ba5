#include "win/mouse_device.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "lib/mouse.h"
#include "lib/platform.h"
#include "win/messages.h"
#include "win/platform_options.h"
#include "win/shell.h"

namespace win {

namespace {

struct Device {
  bool exists = false;
  bool acquired = false;
  int x = 0, y = 0;  // the pointer as the last read left it
  int buttons = 0;   // bit 0 left, bit 1 right
};
Device g_device;
std::deque<host::Event> g_waiting;  // motion, moves and buttons since the last read

double divisor() {
  float d = mouse_speed_divisor;
  return d > 0 ? double(d) : 1.0;  // NaN and values not above 0 count as 1
}

int moved(int at, long long counts, int limit) {
  // x + motion / divisor in floating point, truncated toward zero, held on the screen.
  double v = std::trunc(double(at) + double(counts) / divisor());
  return int(std::clamp(v, 0.0, double(limit)));
}

// Applies waiting events up to the first change of a button.
void read_state() {
  long long dx = 0, dy = 0;
  while (!g_waiting.empty()) {
    host::Event ev = g_waiting.front();
    g_waiting.pop_front();
    if (ev.kind == host::Event::Kind::MouseMotion) {
      dx += ev.dx;
      dy += ev.dy;
    } else if (ev.kind == host::Event::Kind::MouseMoveTo) {
      g_device.x = std::clamp(ev.x, 0, 639);
      g_device.y = std::clamp(ev.y, 0, 479);
      dx = dy = 0;
    } else if (ev.kind == host::Event::Kind::MouseButton) {
      int bit = ev.button == host::Button::Left ? 1 : 2;
      int before = g_device.buttons;
      g_device.buttons = ev.down ? (before | bit) : (before & ~bit);
      if (g_device.buttons != before) break;
    }
  }
  g_device.x = moved(g_device.x, dx, 639);
  g_device.y = moved(g_device.y, dy, 479);
}

}  // namespace

int win_mouse_create() {
  if (!platform_options().mouse) return -1;
  g_device.exists = true;
  g_device.acquired = false;
  g_waiting.clear();
  return 0;
}

int win_mouse_acquire() {
  if (!g_device.exists) return 1;
  const bool was = g_device.acquired;
  g_device.acquired = app_active == 1;
  // Whatever the host reported while the device was not ours does not count.
  if (g_device.acquired && !was) g_waiting.clear();
  return 0;
}

void win_mouse_release() {
  g_device.exists = false;
  g_device.acquired = false;
  g_waiting.clear();
}

void mouse_device_feed(const host::Event& ev) {
  if (g_device.exists && g_device.acquired) g_waiting.push_back(ev);
}

void mouse_device_input_lost() {
  g_device.acquired = false;
  g_device.buttons = 0;
  g_waiting.clear();
}

void mouse_device_reset() {
  g_device = Device{};
  g_waiting.clear();
}

}  // namespace win

// The mouse seam of lib/platform.h.
int platform_mouse_reset() { return 1; }  // there is no driver to detect

void platform_mouse_read(int* x, int* y, int* buttons) {
  win::take_host_events();
  if (win::g_device.exists && win::g_device.acquired) win::read_state();
  // Whether or not the device could be read: one waiting message.
  win::dispatch_one_message();
  if (x) *x = win::g_device.x;
  if (y) *y = win::g_device.y;
  if (buttons) *buttons = win::g_device.buttons;
}

void platform_mouse_set_position(int x, int y) {
  win::g_device.x = x;
  win::g_device.y = y;
}

// The session scales motion through mouse_speed_divisor instead.
void platform_mouse_set_range(int, int, int, int) {}
void platform_mouse_set_speed(int, int, int) {}

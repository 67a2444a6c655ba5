#include "win/mouse_device.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "host/pointer_sync.h"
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
  bool captured = false;  // the host holds the mouse: the session's own speed
  int x = 0, y = 0;       // the pointer as the last read left it
  int buttons = 0;        // bit 0 left, bit 1 right
  // Where the host put its pointer while the device was not acquired: the pointer
  // goes there once it is again.
  std::optional<host::Event> placed_away;
};
Device g_device;
std::deque<host::Event> g_waiting;  // motion, moves and buttons since the last read

double divisor() {
  float d = mouse_speed_divisor;
  return d > 0 ? double(d) : 1.0;  // NaN and values not above 0 count as 1
}

// At one pixel per count the pointer follows the host's own; at the session's speed the
// window captures the mouse (the host lets it go while the window has no focus).
void follow_divisor() {
  const bool want = g_device.exists && divisor() != 1.0;
  if (want == g_device.captured) return;
  g_device.captured = want;
  host::sync_pointer(want, g_device.x, g_device.y);
}

void remember_placement(const host::Event& ev) {
  if (ev.kind == host::Event::Kind::MouseMoveTo) g_device.placed_away = ev;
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
  if (g_device.acquired && !was) {
    // Motion the host reported while the device was not ours does not count; where
    // it put its pointer meanwhile does.
    g_waiting.clear();
    if (g_device.placed_away) g_waiting.push_back(*g_device.placed_away);
    g_device.placed_away.reset();
  }
  return 0;
}

void win_mouse_release() {
  if (g_device.captured && host::installed()) host::get().set_pointer_captured(false);
  g_device.captured = false;
  g_device.placed_away.reset();
  g_device.exists = false;
  g_device.acquired = false;
  g_waiting.clear();
}

void mouse_device_feed(const host::Event& ev) {
  if (!g_device.exists) return;
  if (g_device.acquired) {
    g_waiting.push_back(ev);
  } else {
    remember_placement(ev);
  }
}

void mouse_device_input_lost() {
  // The last place the host reported before the focus went is kept with the later ones.
  for (const host::Event& ev : g_waiting) remember_placement(ev);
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
  // Before the host's events: whether it captures decides what it reports.
  win::follow_divisor();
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
  // A followed host pointer is put there too; a captured one is the game's alone.
  if (win::g_device.exists && !win::g_device.captured && host::installed())
    host::get().warp_pointer(std::clamp(x, 0, 639), std::clamp(y, 0, 479));
}

// The session scales motion through mouse_speed_divisor instead.
void platform_mouse_set_range(int, int, int, int) {}
void platform_mouse_set_speed(int, int, int) {}

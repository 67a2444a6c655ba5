#include "lib/dos/mouse_driver.h"
#include "lib/dos/ipx_driver.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "host/pointer_sync.h"
#include "lib/dos/input_pump.h"
#include "lib/platform.h"

namespace dos {

namespace {

struct Queued {
  host::Event ev;
  uint64_t at_us;
};

MouseDriverState g_state;
std::deque<Queued> g_queue;
bool g_present = true;
uint64_t g_last_motion_us = 0;
bool g_had_motion = false;

void clamp_position() {
  g_state.x = std::clamp(g_state.x, g_state.min_x, g_state.max_x);
  g_state.y = std::clamp(g_state.y, g_state.min_y, g_state.max_y);
}

// Mickeys to pixels on one axis: eighths of mickeys carried between events.
long long move_axis(long long mickeys, int ratio, int& remainder) {
  long long eighths = mickeys * 8 + remainder;
  long long pixels = eighths / ratio;
  remainder = int(eighths - pixels * ratio);
  return pixels;
}

void apply_motion(const Queued& q) {
  // Pixels of host motion as mickeys of a mouse at the default ratios.
  long long dx = (long long)q.ev.dx * kDefaultRatioX / 8, dy = (long long)q.ev.dy * kDefaultRatioY / 8;
  // Speed of this event in mickeys per second, over the time since the last one
  // (at least a millisecond, so a batch of events is not taken as infinitely fast).
  uint64_t gap = g_had_motion && q.at_us > g_last_motion_us ? q.at_us - g_last_motion_us : 0;
  if (!g_had_motion || gap > 1'000'000) gap = 1'000'000;
  if (gap < 1000) gap = 1000;
  g_had_motion = true;
  g_last_motion_us = q.at_us;
  long long mickeys = std::max(std::llabs(dx), std::llabs(dy));
  if (g_state.threshold != kDefaultThreshold && mickeys * 1'000'000 / (long long)gap > g_state.threshold) {
    dx *= 2;
    dy *= 2;
  }
  g_state.x = int(std::clamp<long long>(g_state.x + move_axis(dx, g_state.ratio_x, g_state.rem_x), g_state.min_x,
                                        g_state.max_x));
  g_state.y = int(std::clamp<long long>(g_state.y + move_axis(dy, g_state.ratio_y, g_state.rem_y), g_state.min_y,
                                        g_state.max_y));
}

// Applies one queued event; true when it changed a button.
bool apply(const Queued& q) {
  const host::Event& ev = q.ev;
  switch (ev.kind) {
    case host::Event::Kind::MouseMotion:
      apply_motion(q);
      return false;
    case host::Event::Kind::MouseMoveTo:
      g_state.x = ev.x;
      g_state.y = ev.y;
      g_state.rem_x = g_state.rem_y = 0;
      clamp_position();
      return false;
    case host::Event::Kind::MouseButton: {
      int bit = ev.button == host::Button::Left ? 1 : 2;
      int before = g_state.buttons;
      g_state.buttons = ev.down ? (before | bit) : (before & ~bit);
      return g_state.buttons != before;
    }
    case host::Event::Kind::FocusLost: {
      int before = g_state.buttons;
      g_state.buttons = 0;
      return before != 0;
    }
    default:
      return false;
  }
}

void mode_size(int& w, int& h) {
  w = 640;
  h = 200;  // the driver's virtual screen in text mode
  if (!host::installed()) return;
  const host::Display& d = host::get().display();
  if (d.mode == host::Display::Mode::Graphics && d.frame.width > 0 && d.frame.height > 0) {
    w = d.frame.width;
    h = d.frame.height;
  }
}

}  // namespace

void mouse_driver_feed(const host::Event& ev, uint64_t now_us) {
  switch (ev.kind) {
    case host::Event::Kind::MouseMotion:
    case host::Event::Kind::MouseMoveTo:
    case host::Event::Kind::MouseButton:
    case host::Event::Kind::FocusLost:
      g_queue.push_back({ev, now_us});
      break;
    default:
      break;
  }
}

int mouse_driver_reset() {
  if (!g_present) return 0;
  int w, h;
  mode_size(w, h);
  g_queue.clear();
  g_state = MouseDriverState{};
  g_state.max_x = w - 1;
  g_state.max_y = h - 1;
  g_state.x = w / 2;
  g_state.y = h / 2;
  g_had_motion = false;
  host::sync_pointer(g_state.captured(), g_state.x, g_state.y);
  return -1;
}

void mouse_driver_read(int* x, int* y, int* buttons) {
  if (host::installed()) input_pump();
  while (!g_queue.empty()) {
    Queued q = g_queue.front();
    g_queue.pop_front();
    if (apply(q)) break;
  }
  if (x) *x = g_state.x;
  if (y) *y = g_state.y;
  if (buttons) *buttons = g_state.buttons;
}

void mouse_driver_set_position(int x, int y) {
  g_state.x = x;
  g_state.y = y;
  clamp_position();
  // Captured, the position is the game's alone and the next motion carries on from it.
  if (!g_state.captured() && host::installed()) host::get().warp_pointer(g_state.x, g_state.y);
}

void mouse_driver_set_hrange(int a, int b) {
  if (a > b) std::swap(a, b);
  g_state.min_x = a;
  g_state.max_x = b;
  clamp_position();
}

void mouse_driver_set_vrange(int a, int b) {
  if (a > b) std::swap(a, b);
  g_state.min_y = a;
  g_state.max_y = b;
  clamp_position();
}

void mouse_driver_set_ratios(int horizontal, int vertical) {
  bool was_captured = g_state.captured();
  g_state.ratio_x = std::max(horizontal, 1);
  g_state.ratio_y = std::max(vertical, 1);
  if (g_state.captured() != was_captured) host::sync_pointer(g_state.captured(), g_state.x, g_state.y);
}

void mouse_driver_set_threshold(int mickeys_per_second) {
  g_state.threshold = mickeys_per_second > 0 ? mickeys_per_second : kDefaultThreshold;
}

const MouseDriverState& mouse_driver_state() { return g_state; }
void mouse_driver_set_present(bool present) { g_present = present; }

void mouse_driver_clear() {
  // A new queue, not the old one emptied: its blocks were taken within some earlier run
  // of the caller's (a fuzz target's input), and a fresh one starts at its first block.
  g_queue = std::deque<Queued>();
  g_state = MouseDriverState{};
  g_had_motion = false;
  g_present = true;
}

}  // namespace dos

int platform_mouse_reset() { return dos::mouse_driver_reset() != 0; }
void platform_mouse_read(int* x, int* y, int* buttons) {
  // The IPX driver fills its posted blocks as the machine runs on: at every mouse read.
  dos::ipx_driver_pump();
  dos::mouse_driver_read(x, y, buttons);
}
void platform_mouse_set_position(int x, int y) { dos::mouse_driver_set_position(x, y); }
void platform_mouse_set_range(int x0, int y0, int x1, int y1) {
  dos::mouse_driver_set_hrange(x0, x1);
  dos::mouse_driver_set_vrange(y0, y1);
}
void platform_mouse_set_speed(int horizontal, int vertical, int threshold) {
  dos::mouse_driver_set_ratios(horizontal, vertical);
  dos::mouse_driver_set_threshold(threshold);
}

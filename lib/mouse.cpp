#include "lib/mouse.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <new>
#include <string>

#include "host/files.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/gfx.h"
#include "lib/platform.h"
#include "lib/report.h"

int16_t mouse_x = 0, mouse_y = 0;
uint8_t mouse_left_down = 0;
uint8_t mouse_right_down = 0;
uint8_t cursor_visible = 0;
void (*mouse_poll_hook)() = nullptr;
int16_t mouse_poll_hook_interval = 5;
int32_t mouse_poll_count = 0;
uint8_t mouse_initialised = 0;
float mouse_speed_divisor = 1.0f;

namespace {

std::list<CursorRecord> g_cache;  // newest first

struct CurrentCursor {
  char name[9] = {};
  int width = 0, height = 0;
  const uint16_t* pixels = nullptr;
  std::vector<uint16_t> saved;  // raw screen pixels under the pointer
  // Where the pointer was last drawn: undrawing, hiding and the change test of the
  // poll use this place, not the position, which mouse_set_position may have moved.
  int drawn_x = 0, drawn_y = 0;
} g_cur;

std::string short_name(const char* name) { return std::string(name ? name : "").substr(0, 8); }

void draw_pointer_at(int x, int y) {
  cursor_draw(x, y, 1);
  g_cur.drawn_x = x;
  g_cur.drawn_y = y;
}

void undraw_pointer() { cursor_draw(g_cur.drawn_x, g_cur.drawn_y, 0); }

}  // namespace

bool cursor_parse(const uint8_t* data, size_t size, CursorRecord& out) {
  if (!data || size < sizeof(OvcHeader)) return false;
  OvcHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.pixel_offset < int32_t(sizeof(OvcHeader)) || uint64_t(h.pixel_offset) > size) return false;
  if (h.width < 1 || h.width > kMaxCursorSide || h.height < 1 || h.height > kMaxCursorSide) return false;
  size_t count = size_t(h.width) * size_t(h.height);
  if (count * 2 > size - size_t(h.pixel_offset)) return false;
  out.width = h.width;
  out.height = h.height;
  out.pixels.resize(count);
  std::memcpy(out.pixels.data(), data + h.pixel_offset, count * 2);
  return true;
}

CursorRecord* cursor_find(const char* name) {
  std::string n = short_name(name);
  for (CursorRecord& c : g_cache)
    if (host::iequals(c.name, n)) return &c;
  return nullptr;
}

std::string cursor_file_name(const char* name) {
  return std::string(env_prefix(env_cursor_dir())) + (name ? name : "") + ".OVC";
}

CursorRecord* cursor_load(const char* name) {
  if (CursorRecord* c = cursor_find(name)) {
    ++c->use_count;
    return c;
  }
  try {
    const std::string file = cursor_file_name(name);
    auto bytes = host::read_file(file);
    if (!bytes) {
      report_file_problem(file, report_missing(env_cursor_dir(), "CURSORDIR"));
      return nullptr;
    }
    CursorRecord rec;
    if (!cursor_parse(bytes->data(), bytes->size(), rec)) {
      report_file_problem(file, report_unreadable(bytes->size(), "cursor"));
      return nullptr;
    }
    std::string n = short_name(name);
    std::memcpy(rec.name, n.data(), n.size());
    g_cache.push_front(std::move(rec));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return &g_cache.front();
}

void cursor_draw(int x, int y, int flag) {
  if (!g_cur.pixels) return;
  // A row at a time: the screen layer marks the screen written once a row, not once a
  // pixel. Drawing puts the pointer's pixels and keeps what they cover; undrawing puts
  // back what was kept.
  uint16_t row_pixels[kMaxCursorSide], replaced[kMaxCursorSide];
  const int w = std::min(g_cur.width, kMaxCursorSide);
  for (int row = 0; row < g_cur.height; ++row) {
    const uint16_t* shape = g_cur.pixels + size_t(row) * size_t(g_cur.width);
    uint16_t* saved = g_cur.saved.data() + size_t(row) * size_t(g_cur.width);
    if (flag) {
      for (int col = 0; col < w; ++col) row_pixels[col] = shape[col] ? pixel_from_555(shape[col]) : 0;
      screen_exchange_raw_row(x, y + row, w, shape, row_pixels, saved, DRAW_SCREEN);
    } else {
      screen_exchange_raw_row(x, y + row, w, shape, saved, replaced, DRAW_SCREEN);
    }
  }
}

int cursor_set(const char* name) {
  if (!name || !*name || host::iequals(g_cur.name, short_name(name))) return 1;
  CursorRecord* c = cursor_find(name);
  if (!c) c = cursor_load(name);
  if (!c) return 0;
  std::vector<uint16_t> saved;
  try {
    saved.assign(size_t(c->width) * c->height, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  bool was_shown = cursor_visible;
  if (was_shown) {
    undraw_pointer();
    cursor_visible = 0;
  }
  std::memset(g_cur.name, 0, sizeof g_cur.name);
  std::memcpy(g_cur.name, c->name, sizeof c->name);
  g_cur.saved = std::move(saved);
  g_cur.width = c->width;
  g_cur.height = c->height;
  g_cur.pixels = c->pixels.data();
  if (was_shown) {
    cursor_visible = 1;
    draw_pointer_at(mouse_x, mouse_y);
  }
  return 1;
}

const char* cursor_current_name() { return g_cur.name; }

int mouse_init() {
  if (!platform_mouse_reset()) return -1;
  int w = screen_width(), h = screen_height();
  if (w <= 0 || h <= 0) return -2;
  platform_mouse_set_position(w / 2, h / 2);
  mouse_x = int16_t(w / 2);
  mouse_y = int16_t(h / 2);
  mouse_left_down = 0;
  mouse_right_down = 0;
  mouse_initialised = 1;
  platform_mouse_set_range(0, 0, w - 1, h - 1);
  return 1;
}

void mouse_poll() {
  ++mouse_poll_count;
  // The hook (the network service) polls the mouse itself: a message page, a sender
  // waiting for its own packet's echo. It runs nested up to kMaxHookDepth deep (four
  // message pages, a sender's wait and one spare), so a handler's send still sees its
  // echo; deeper it is not run, or an interval of 1 would recurse without end.
  static int hook_depth = 0;
  if (mouse_poll_hook && hook_depth < kMaxHookDepth && mouse_poll_hook_interval > 0 &&
      mouse_poll_count % mouse_poll_hook_interval == 0) {
    struct Running {
      Running() { ++hook_depth; }
      ~Running() { --hook_depth; }  // also when the hook ends the run by throwing
    } running;
    mouse_poll_hook();
  }
  int x = 0, y = 0, buttons = 0;
  platform_mouse_read(&x, &y, &buttons);
  // A held button reads as the device reports it: the DOS driver's bits, DirectInput's 0x80.
  const bool windows = lib::windows_edition();
  mouse_left_down = (buttons & 1) ? (windows ? 0x80 : 1) : 0;
  mouse_right_down = (buttons & 2) ? (windows ? 0x80 : 2) : 0;
  bool moved = cursor_visible ? (x != g_cur.drawn_x || y != g_cur.drawn_y) : (x != mouse_x || y != mouse_y);
  if (!moved) {
    // The pointer is drawn where it stands, but the position may still differ from it
    // after mouse_set_position while hidden.
    mouse_x = int16_t(x);
    mouse_y = int16_t(y);
    return;
  }
  if (cursor_visible) undraw_pointer();
  mouse_x = int16_t(x);
  mouse_y = int16_t(y);
  if (cursor_visible) draw_pointer_at(x, y);
}

void mouse_set_position(int x, int y) {
  platform_mouse_set_position(x, y);
  mouse_x = int16_t(x);
  mouse_y = int16_t(y);
}

void mouse_set_range(int x0, int y0, int x1, int y1) { platform_mouse_set_range(x0, y0, x1, y1); }

void mouse_set_speed(int horizontal, int vertical, int threshold) {
  platform_mouse_set_speed(horizontal, vertical, threshold);
}

int mouse_inside(int x, int y, int width, int height) {
  return x <= mouse_x && mouse_x < x + width && y <= mouse_y && mouse_y < y + height ? 1 : 0;
}

int mouse_inside_box(int x0, int y0, int x1, int y1) {
  return x0 < mouse_x && mouse_x < x1 && y0 < mouse_y && mouse_y < y1 ? 1 : 0;
}

void mouse_wait_release() {
  mouse_poll();
  while (mouse_left_down) {
    int16_t x = mouse_x, y = mouse_y;
    mouse_poll();
    if (mouse_left_down && x == mouse_x && y == mouse_y) platform_idle();
  }
}

void mouse_hide() {
  if (!cursor_visible) return;
  undraw_pointer();
  cursor_visible = 0;
}

void mouse_show() {
  if (cursor_visible) return;
  cursor_visible = 1;
  draw_pointer_at(mouse_x, mouse_y);
}

void mouse_button_press(int x0, int y0, int x1, int y1, uint16_t light, uint16_t dark) {
  bool change_pointer = !lib::windows_edition();
  if (change_pointer) cursor_set("finger");
  mouse_hide();
  gfx_draw_bevel(x0, y0, x1, y1, dark, light, DRAW_SCREEN);
  mouse_show();
  mouse_wait_release();
  if (change_pointer) cursor_set("mscur1");
  mouse_hide();
  gfx_draw_bevel(x0, y0, x1, y1, light, dark, DRAW_SCREEN);
  mouse_show();
}

void mouse_reset_for_test() {
  mouse_hide();
  g_cache.clear();
  g_cur = CurrentCursor{};
  mouse_x = mouse_y = 0;
  mouse_left_down = mouse_right_down = 0;
  mouse_poll_hook = nullptr;
  mouse_poll_hook_interval = 5;
  mouse_poll_count = 0;
  mouse_initialised = 0;
}

void cursor_use_for_test(const CursorRecord& rec) {
  static CursorRecord held;
  held = rec;
  g_cur = CurrentCursor{};
  if (held.pixels.empty()) return;
  g_cur.width = held.width;
  g_cur.height = held.height;
  g_cur.pixels = held.pixels.data();
  g_cur.saved.assign(held.pixels.size(), 0);
}

#include "win/messages.h"

#include <deque>

#include "lib/keyboard.h"
#include "win/mouse_device.h"
#include "win/shell.h"

namespace win {

namespace {

std::deque<WinMessage> g_queue;
// A character typed while Alt (not AltGr) is held belongs to a system key: dropped.
bool g_alt_held = false;

void post(uint32_t message, uint32_t wparam) { g_queue.push_back({message, wparam}); }

// The character a key brings when it types none of its own through text input:
// Escape, Enter, Backspace, Tab, and Ctrl with a letter (1..26).
int control_character(const host::Event& ev, uint16_t vk) {
  if ((ev.mods & host::kModCtrl) && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  switch (vk) {
    case VK_ESCAPE: return 27;
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: return 0;
  }
}

void take_key_down(const host::Event& ev) {
  const bool alt = (ev.mods & host::kModAlt) != 0;
  g_alt_held = alt;
  const uint16_t vk = virtual_key(ev);
  // F10 and Alt combinations are system keys: the game never sees them, and the
  // window's default handling closes it on Alt+F4.
  if (alt || vk == VK_F10) {
    if (alt && vk == VK_F4) post(WM_CLOSE, 0);
    return;
  }
  if (vk) post(WM_KEYDOWN, vk);
  if (int ch = control_character(ev, vk)) post(WM_CHAR, uint32_t(ch));
}

void take_text(uint32_t ch) {
  if (g_alt_held) return;
  // Printable ASCII and Latin-1 reach the game; other characters have no code here.
  if ((ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0xFF)) post(WM_CHAR, ch);
}

}  // namespace

uint16_t virtual_key(const host::Event& ev) {
  if (ev.sym >= 'a' && ev.sym <= 'z') return uint16_t(ev.sym - 'a' + 'A');
  if (ev.sym >= '0' && ev.sym <= '9') return uint16_t(ev.keypad ? VK_NUMPAD0 + (ev.sym - '0') : ev.sym);
  namespace s = host::scan;
  switch (ev.scancode) {
    case s::Escape: return VK_ESCAPE;
    case s::Backspace: return VK_BACK;
    case s::Tab: return VK_TAB;
    case s::Enter: return VK_RETURN;
    case s::Space: return VK_SPACE;
    case s::PageUp: return VK_PRIOR;
    case s::PageDown: return VK_NEXT;
    case s::End: return VK_END;
    case s::Home: return VK_HOME;
    case s::Left: return VK_LEFT;
    case s::Up: return VK_UP;
    case s::Right: return VK_RIGHT;
    case s::Down: return VK_DOWN;
    case s::Insert: return VK_INSERT;
    case s::Delete: return VK_DELETE;
    case s::F11: return VK_F1 + 10;
    case s::F12: return VK_F12;
    default: break;
  }
  if (ev.scancode >= s::F1 && ev.scancode <= s::F10) return uint16_t(VK_F1 + (ev.scancode - s::F1));
  return 0;
}

void take_host_event(const host::Event& ev) {
  using K = host::Event::Kind;
  switch (ev.kind) {
    case K::KeyDown: take_key_down(ev); break;
    case K::KeyUp: g_alt_held = (ev.mods & host::kModAlt) != 0; break;
    case K::Text: take_text(ev.ch); break;
    case K::FocusLost:
      mouse_device_input_lost();
      post(WM_ACTIVATE, 0);
      break;
    case K::FocusGained: post(WM_ACTIVATE, 1); break;
    case K::Quit: post(WM_CLOSE, 0); break;
    default: mouse_device_feed(ev); break;
  }
}

void take_host_events() {
  if (!host::installed()) return;
  host::Event ev;
  while (host::get().poll_event(ev)) take_host_event(ev);
}

bool dispatch_one_message() {
  if (g_queue.empty()) return false;
  WinMessage m = g_queue.front();
  g_queue.pop_front();
  win_window_proc(m);
  return true;
}

int messages_waiting() { return int(g_queue.size()); }

void clear_messages() {
  g_queue.clear();
  g_alt_held = false;
}

void win_window_proc(const WinMessage& m) {
  switch (m.message) {
    case WM_ACTIVATE:
      app_active = m.wparam != 0 ? 1 : 0;
      win_mouse_acquire();
      break;
    case WM_KEYDOWN:
      if (m.wparam == VK_F12) {
        win_end_at_once();
        break;
      }
      kbd_key_message();
      key_pending_code = int16_t(m.wparam & 0xFFFF);
      break;
    case WM_CHAR:
      if (kbd_char_of_taken_key(int(m.wparam & 0xFF))) break;  // the taken key's own
      key_pending_char = int16_t(int8_t(uint8_t(m.wparam & 0xFF)));
      break;
    case WM_CLOSE:
      // The default handling destroys the window.
      win_window_proc({WM_DESTROY, 0});
      break;
    case WM_DESTROY:
      win_end_at_once();
      break;
    default:
      break;
  }
}

}  // namespace win

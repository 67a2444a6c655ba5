#include "lib/dos/bios_keyboard.h"

#include <array>

#include "lib/dos/input_pump.h"
#include "lib/platform.h"

namespace dos {

namespace {

std::array<uint16_t, kKeyQueueSize> g_queue{};
int g_head = 0, g_count = 0;
int g_pending_scan = -1;  // the second byte of an extended key getch has half returned

void push(uint8_t ch, uint8_t scan) {
  if (g_count == kKeyQueueSize) return;
  g_queue[(g_head + g_count) % kKeyQueueSize] = uint16_t((scan << 8) | ch);
  ++g_count;
}

// The letter (1..26) a set-1 scan code stands for, or 0.
int letter_of(uint8_t scan) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (scan < 0x10 || scan > 0x32) return 0;
  char c = kRows[scan - 0x10];
  return c ? c - 'a' + 1 : 0;
}

// The scan code an extended key reports, or 0 for keys that are not extended.
uint8_t extended_code(uint8_t scan) {
  namespace s = host::scan;
  if (scan >= s::F1 && scan <= s::F10) return scan;  // 59..68
  if (scan == s::F11) return 133;
  if (scan == s::F12) return 134;
  switch (scan) {
    case s::Home: case s::Up: case s::PageUp: case s::Left: case s::Right:
    case s::End: case s::Down: case s::PageDown: case s::Insert: case s::Delete:
      return scan;
    default:
      return 0;
  }
}

}  // namespace

void keyboard_feed(const host::Event& ev) {
  namespace s = host::scan;
  if (ev.kind == host::Event::Kind::Text) {
    // Characters come only from text input: printable ASCII and Latin-1.
    if ((ev.ch >= 0x20 && ev.ch <= 0x7E) || (ev.ch >= 0xA0 && ev.ch <= 0xFF)) push(uint8_t(ev.ch), 0);
    return;
  }
  if (ev.kind != host::Event::Kind::KeyDown) return;
  if ((ev.mods & host::kModCtrl) && letter_of(ev.scancode)) {
    push(uint8_t(letter_of(ev.scancode)), ev.scancode);
    return;
  }
  switch (ev.scancode) {
    case s::Escape: push(27, ev.scancode); return;
    case s::Enter: push(13, ev.scancode); return;
    case s::Backspace: push(8, ev.scancode); return;
    case s::Tab: push(9, ev.scancode); return;
    default: break;
  }
  if (uint8_t code = extended_code(ev.scancode)) push(0, code);
}

bool bios_key_waiting() {
  if (g_count == 0 && host::installed()) input_pump();
  return g_count > 0;
}

uint16_t bios_read_key() {
  while (!bios_key_waiting()) host::get().wait_input_us(1000);
  uint16_t key = g_queue[g_head];
  g_head = (g_head + 1) % kKeyQueueSize;
  --g_count;
  return key;
}

void keyboard_reset() {
  g_head = g_count = 0;
  g_pending_scan = -1;
}

}  // namespace dos

// The run time's getch over the BIOS keyboard: a key without a character gives 0,
// and the next call its scan code.
int console_getch() {
  if (dos::g_pending_scan >= 0) {
    int scan = dos::g_pending_scan;
    dos::g_pending_scan = -1;
    return scan;
  }
  uint16_t key = dos::bios_read_key();
  int ch = key & 0xFF;
  if (ch == 0) dos::g_pending_scan = key >> 8;
  return ch;
}

int console_kbhit() { return dos::g_pending_scan >= 0 || dos::bios_key_waiting(); }

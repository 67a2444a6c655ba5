/*
 * Checks how host key and text events fed to the DOS keyboard emulation come out as the bytes
 * console_getch returns. Latin-1 text arrives as one byte and Ctrl with a letter as a control
 * code. Keys without a character arrive as a zero byte followed by a scan code. Each case resets
 * the queue, feeds one event, then drains it, and later tests cover the queue limit, kbd_flush and
 * the stroke reader.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/keyboard.h"
#include "lib/platform.h"

namespace {

// mods defaults to zero, so key(0x1E) is a bare key-down, which must yield no byte.
host::Event key(int scan, uint8_t mods = 0) {
  host::Event e;
  e.kind = host::Event::Kind::KeyDown;
  e.scancode = uint8_t(scan);
  e.mods = mods;
  return e;
}
host::Event text(uint32_t ch) {
  host::Event e;
  e.kind = host::Event::Kind::Text;
  e.ch = ch;
  return e;
}

// Reads until console_kbhit reports nothing waiting, so an extended key contributes both its zero
// and its scan code.
std::vector<int> drain() {
  std::vector<int> out;
  while (console_kbhit()) out.push_back(console_getch());
  return out;
}

struct KeyCase {
  host::Event ev;
  std::vector<int> bytes;
};

TEST(BiosKeyboard, HostEventsBecomeBytes) {
  namespace s = host::scan;
  const KeyCase cases[] = {
      {text('a'), {'a'}},
      {text('~'), {'~'}},
      {text(0xE9), {0xE9}},   // e acute, Latin-1
      {text(0xA0), {0xA0}},
      {text(0x9F), {}},       // C1 control: dropped
      {text(0x20AC), {}},     // euro sign: not Latin-1, dropped
      {text(0x7F), {}},
      {key(0x1E, host::kModCtrl), {1}},   // Ctrl+A
      {key(0x2C, host::kModCtrl), {26}},  // Ctrl+Z
      {key(s::Escape), {27}},
      {key(s::Enter), {13}},
      {key(s::Backspace), {8}},
      {key(s::Tab), {9}},
      {key(s::F1), {0, 59}},
      {key(s::F10), {0, 68}},
      {key(s::F11), {0, 133}},
      {key(s::F12), {0, 134}},
      {key(s::Home), {0, 71}},
      {key(s::Up), {0, 72}},
      {key(s::PageUp), {0, 73}},
      {key(s::Left), {0, 75}},
      {key(s::Right), {0, 77}},
      {key(s::End), {0, 79}},
      {key(s::Down), {0, 80}},
      {key(s::PageDown), {0, 81}},
      {key(s::Insert), {0, 82}},
      {key(s::Delete), {0, 83}},
      {key(0x1E), {}},  // a plain letter's key-down: its character comes as text
  };
  // Resetting before each feed keeps bytes from an earlier case out of this case's expectation.
  for (const KeyCase& c : cases) {
    dos::keyboard_reset();
    dos::keyboard_feed(c.ev);
    EXPECT_EQ(drain(), c.bytes) << "scan " << int(c.ev.scancode) << " ch " << c.ev.ch;
  }
}

TEST(BiosKeyboard, QueueHoldsSixtyFourAndDropsTheRest) {
  dos::keyboard_reset();
  // Seventy letters go in; only the first 64 are kept, so the last kept is index 63, 63 % 26 = 11,
  // which is 'l'.
  for (int i = 0; i < 70; ++i) dos::keyboard_feed(text('a' + i % 26));
  std::vector<int> got = drain();
  ASSERT_EQ(got.size(), 64u);
  EXPECT_EQ(got.front(), 'a');
  EXPECT_EQ(got.back(), 'a' + 63 % 26);
}

TEST(BiosKeyboard, FlushDropsWaitingKeysAndHalfReadExtendedKeys) {
  dos::keyboard_reset();
  dos::keyboard_feed(text('x'));
  dos::keyboard_feed(key(host::scan::F1 + 8));
  dos::keyboard_feed(key(host::scan::Home));
  EXPECT_EQ(console_getch(), 'x');
  EXPECT_EQ(console_getch(), 0);  // F9's first byte; its scan code still waits
  // The flush must drop both the waiting Home key and the pending scan code of F9, whose zero byte
  // was already read.
  kbd_flush();
  EXPECT_FALSE(console_kbhit());
  dos::keyboard_feed(text('y'));
  EXPECT_EQ(console_getch(), 'y');
}

}  // namespace

namespace {

// The screens' key reader on the BIOS keyboard: a character, or an extended key's scan
// code marked extended.
TEST(BiosKeyboard, TheKeyReaderMarksExtendedKeys) {
  dos::keyboard_reset();
  dos::keyboard_feed(text('P'));
  dos::keyboard_feed(key(host::scan::Down));
  dos::keyboard_feed(key(host::scan::Escape));
  std::vector<std::pair<int, bool>> read;
  // Escape has its own byte, 27, so it reads as unmarked, while Down reads as scan code 80 marked
  // extended.
  while (kbd_key_waiting()) {
    const KeyStroke k = kbd_read_stroke();
    read.emplace_back(k.code, k.extended);
  }
  EXPECT_EQ(read, (std::vector<std::pair<int, bool>>{{'P', false}, {80, true}, {27, false}}));
}

}  // namespace

// The window's keys and the mouse device: what the window procedure makes of keys and
// characters, one message per poll, and the pointer at every divisor, with the focus
// lost and back, and without a device.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "lib/mouse.h"
#include "tests/support/pointer_host.h"
#include "tests/win/win_fixture.h"

namespace {

host::Event key(uint8_t sym, uint8_t mods = 0, uint8_t scancode = 0) {
  host::Event e;
  e.kind = host::Event::Kind::KeyDown;
  e.sym = sym;
  e.mods = mods;
  e.scancode = scancode;
  return e;
}
host::Event text(uint32_t ch) {
  host::Event e;
  e.kind = host::Event::Kind::Text;
  e.ch = ch;
  return e;
}
host::Event of_kind(host::Event::Kind k) {
  host::Event e;
  e.kind = k;
  return e;
}
host::Event motion(int dx, int dy) {
  host::Event e = of_kind(host::Event::Kind::MouseMotion);
  e.dx = dx;
  e.dy = dy;
  return e;
}
host::Event move_to(int x, int y) {
  host::Event e = of_kind(host::Event::Kind::MouseMoveTo);
  e.x = x;
  e.y = y;
  return e;
}
host::Event button(host::Button b, bool down) {
  host::Event e = of_kind(host::Event::Kind::MouseButton);
  e.button = b;
  e.down = down;
  return e;
}

class Keys : public win_test::WinPlatform {
 protected:
  // What the game reads after each poll: (code, char) pairs, clearing them as it acts.
  std::vector<std::pair<int, int>> polls(const std::vector<host::Event>& events, int count) {
    for (const host::Event& e : events) win::take_host_event(e);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < count; ++i) {
      mouse_poll();
      seen.emplace_back(key_pending_code, key_pending_char);
      key_pending_code = key_pending_char = 0;
    }
    return seen;
  }
};

using Seen = std::vector<std::pair<int, int>>;

// What the screens' key reader gives over that many polls: (code, extended) a stroke.
std::vector<std::pair<int, bool>> strokes_over_polls(int polls) {
  std::vector<std::pair<int, bool>> read;
  for (int i = 0; i < polls; ++i) {
    mouse_poll();
    while (kbd_key_waiting()) {
      const KeyStroke k = kbd_read_stroke();
      read.emplace_back(k.code, k.extended);
    }
  }
  return read;
}

TEST_F(Keys, CodesThenCharactersOnePerPoll) {
  namespace s = host::scan;
  struct Case {
    const char* what;
    std::vector<host::Event> events;
    Seen seen;
  } cases[] = {
      {"a", {key('a', 0, 0x1E), text('a')}, {{0x41, 0}, {0, 97}, {0, 0}}},
      {"Shift+a", {key('a', host::kModShift, 0x1E), text('A')}, {{0x41, 0}, {0, 65}}},
      {"Esc", {key(0, 0, s::Escape)}, {{0x1B, 0}, {0, 27}, {0, 0}}},
      {"Enter, Backspace, Tab", {key(0, 0, s::Enter), key(0, 0, s::Backspace), key(0, 0, s::Tab)},
       {{0x0D, 0}, {0, 13}, {0x08, 0}, {0, 8}, {0x09, 0}, {0, 9}}},
      {"Ctrl+C", {key('c', host::kModCtrl, 0x2E)}, {{0x43, 0}, {0, 3}, {0, 0}}},
      {"e acute", {key(0), text(0xE9)}, {{0, -23}, {0, 0}}},
      {"euro sign: the key's code only", {key('e', host::kModAltGr, 0x12), text(0x20AC)}, {{0x45, 0}, {0, 0}}},
      {"a code point past U+10FFFF", {text(0x7FFFFFFF)}, {{0, 0}}},
      {"F10", {key(0, 0, s::F10)}, {{0, 0}}},
      {"Alt+x", {key('x', host::kModAlt, 0x2D), text('x')}, {{0, 0}}},
      {"keypad 5 and digit 5", {key('5'), text('5')}, {{0x35, 0}, {0, '5'}}},
      {"arrows and page keys", {key(0, 0, s::Left), key(0, 0, s::PageDown), key(0, 0, s::F1)},
       {{0x25, 0}, {0x22, 0}, {0x70, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(polls(c.events, int(c.seen.size())), c.seen);
    EXPECT_EQ(win::messages_waiting(), 0);
  }
  host::Event pad = key('5');
  pad.keypad = true;
  EXPECT_EQ(polls({pad}, 1), (Seen{{0x65, 0}}));
}

// The screens' key reader on the window's pending words: a key without a character by
// its virtual-key code (marked extended), everything else by its character; so the
// cursor down key and the character P (80) are told apart.
TEST_F(Keys, TheKeyReaderGivesCharactersAndVirtualKeyCodes) {
  namespace s = host::scan;
  struct Case {
    const char* what;
    std::vector<host::Event> events;
    std::vector<std::pair<int, bool>> strokes;
  } cases[] = {
      {"cursor up and down", {key(0, 0, s::Up), key(0, 0, s::Down)}, {{0x26, true}, {0x28, true}}},
      {"P and cursor down", {key('p', host::kModShift, 0x19), text('P'), key(0, 0, s::Down)}, {{'P', false}, {0x28, true}}},
      {"Esc", {key(0, 0, s::Escape)}, {{27, false}}},
      {"Enter", {key(0, 0, s::Enter)}, {{13, false}}},
      {"cursor right, F10 and F12 unseen", {key(0, 0, s::Right), key(0, 0, s::F10)}, {{0x27, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const host::Event& e : c.events) win::take_host_event(e);
    EXPECT_EQ(strokes_over_polls(8), c.strokes);
  }
  // Read the DOS way, a key without a character is 0 and then its scan code.
  win::take_host_event(key(0, 0, s::Down));
  mouse_poll();
  EXPECT_EQ(kbd_read_key(), 0);
  EXPECT_EQ(kbd_read_key(), 80);
  EXPECT_FALSE(kbd_key_waiting());
}

// A screen that takes Esc by its code (the page viewer) takes the character that
// follows it too: the screen underneath never reads it as a second Esc. A key pressed
// after it is still read, and so is a second Esc.
TEST_F(Keys, AKeyTakenByItsCodeTakesItsCharacterWithIt) {
  namespace s = host::scan;
  struct Case {
    const char* what;
    std::vector<host::Event> after;  // pressed once Esc is taken, before anything reads
    std::vector<std::pair<int, bool>> strokes;
  } cases[] = {
      {"nothing", {}, {}},
      {"a", {key('a', 0, 0x1E), text('a')}, {{'a', false}}},
      {"Esc again", {key(0, 0, s::Escape)}, {{27, false}}},
      {"cursor up", {key(0, 0, s::Up)}, {{0x26, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::take_host_event(key(0, 0, s::Escape));
    mouse_poll();
    ASSERT_TRUE(kbd_take_key_code(kKeyEscape));
    EXPECT_FALSE(kbd_take_key_code(kKeyEscape)) << "taken once";
    mouse_poll();  // Esc's character comes
    for (const host::Event& e : c.after) win::take_host_event(e);
    EXPECT_EQ(strokes_over_polls(8), c.strokes);
  }
  lib::set_edition(lib::Edition::Dos);
  EXPECT_FALSE(kbd_take_key_code(kKeyEscape)) << "the DOS program reads its keys from the console";
  lib::set_edition(lib::Edition::Windows);
}

TEST_F(Keys, ANewKeyOverwritesOneNotYetRead) {
  for (const host::Event& e : {key('a', 0, 0x1E), text('a'), key('b', 0, 0x30), text('b')}) win::take_host_event(e);
  for (int i = 0; i < 4; ++i) mouse_poll();
  EXPECT_EQ(key_pending_code, 0x42);
  EXPECT_EQ(key_pending_char, 'b');
}

TEST_F(Keys, F12AndAltF4EndTheProgramFromThePoll) {
  for (const host::Event& e : {key(0, 0, host::scan::F12), key(0, host::kModAlt, 0x3E), of_kind(host::Event::Kind::Quit)}) {
    ASSERT_EQ(win_shell_start(), 1);
    win::take_host_event(e);
    EXPECT_THROW(mouse_poll(), host::WindowClosed);
    EXPECT_EQ(screen_width(), 0) << "the platform is down";
    EXPECT_EQ(screen_put_pixel(1, 1, 0x7FFF, DRAW_SCREEN), 0) << "drawing after it does nothing";
  }
}

class Mouse : public win_test::WinPlatform {
 protected:
  void at(int x, int y) {
    mouse_set_position(x, y);
    mouse_poll();
  }
  void move(int dx, int dy) {
    win::take_host_event(motion(dx, dy));
    mouse_poll();
  }
  // From here on the host records what the device asks of its pointer.
  void record_pointer() { host::install(std::make_unique<quill_test::PointerHost>(pointer_calls_)); }
  std::vector<std::string> pointer_calls_;
};

TEST_F(Mouse, MotionIsDividedAndTruncatedAndHeldOnTheScreen) {
  struct Case {
    float divisor;
    int from_x, dx, to_x;
  } cases[] = {
      {1.0f, 100, 5, 105}, {1.0f, 637, 10, 639}, {2.0f, 10, 1, 10},         {2.0f, 10, -1, 9},
      {2.0f, 10, 3, 11},   {1.0f, 2, -1000000, 0}, {0.0f, 10, 3, 13},       {-2.0f, 10, 3, 13},
      {1.0f, 300, INT_MAX, 639}, {1.0f, 300, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.divisor << " from " << c.from_x << " by " << c.dx);
    at(c.from_x, 200);
    mouse_speed_divisor = c.divisor;
    move(c.dx, 0);
    EXPECT_EQ(mouse_x, c.to_x);
    mouse_speed_divisor = 1.0f;
  }
  at(100, 100);
  move(5, -3);
  EXPECT_EQ(mouse_y, 97);
}

TEST_F(Mouse, ButtonsAndAPressWithItsReleaseInOneRead) {
  win::take_host_event(button(host::Button::Left, true));
  win::take_host_event(button(host::Button::Right, true));
  mouse_poll();
  mouse_poll();
  EXPECT_EQ(mouse_left_down, 0x80);
  EXPECT_EQ(mouse_right_down, 0x80);
  win::take_host_event(button(host::Button::Left, false));
  win::take_host_event(button(host::Button::Left, true));
  win::take_host_event(button(host::Button::Left, false));
  mouse_poll();
  EXPECT_EQ(mouse_left_down, 0);
  mouse_poll();
  EXPECT_EQ(mouse_left_down, 0x80) << "the press comes in a read of its own";
  mouse_poll();
  EXPECT_EQ(mouse_left_down, 0);
}

TEST_F(Mouse, InsideABoxIsStrictlyInside) {
  at(10, 15);
  EXPECT_EQ(mouse_inside_box(10, 10, 20, 20), 0);
  at(11, 15);
  EXPECT_EQ(mouse_inside_box(10, 10, 20, 20), 1);
  at(19, 19);
  EXPECT_EQ(mouse_inside_box(10, 10, 20, 20), 1);
  at(20, 15);
  EXPECT_EQ(mouse_inside_box(10, 10, 20, 20), 0);
}

TEST_F(Mouse, TheFocusLostFreezesThePointerAndOnlyNewMotionCountsAfter) {
  at(100, 100);
  win::take_host_event(of_kind(host::Event::Kind::FocusLost));
  win::take_host_event(motion(30, 0));
  mouse_poll();  // the deactivation is handled
  EXPECT_EQ(app_active, 0);
  move(40, 0);
  EXPECT_EQ(mouse_x, 100);
  win::take_host_event(of_kind(host::Event::Kind::FocusGained));
  win::take_host_event(motion(50, 0));  // before the activation is handled
  mouse_poll();
  EXPECT_EQ(app_active, 1);
  EXPECT_EQ(mouse_x, 100);
  move(7, 0);
  EXPECT_EQ(mouse_x, 107);
}

TEST_F(Mouse, AMoveLandsExactlyAtAnyDivisor) {
  struct Case {
    float divisor;
    int x, y, to_x, to_y;
  } cases[] = {
      {1.0f, 123, 45, 123, 45}, {2.0f, 123, 45, 123, 45}, {9.0f, 7, 470, 7, 470}, {2.0f, 700, -5, 639, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.divisor << " to " << c.x << "," << c.y);
    at(320, 240);
    mouse_speed_divisor = c.divisor;
    win::take_host_event(move_to(c.x, c.y));
    mouse_poll();
    EXPECT_EQ(mouse_x, c.to_x);
    EXPECT_EQ(mouse_y, c.to_y);
    mouse_speed_divisor = 1.0f;
  }
}

TEST_F(Mouse, TheWindowCapturesTheMouseOnlyWhileTheSessionsDivisorIsSet) {
  record_pointer();
  at(100, 100);  // followed: the host's pointer is put where the game's is
  mouse_speed_divisor = 2.0f;  // the session's speed
  mouse_poll();
  at(50, 50);  // captured: the position is the game's alone
  move(4, 0);
  EXPECT_EQ(mouse_x, 52);
  mouse_speed_divisor = 1.0f;  // the session over: let go, the host's pointer on the game's
  mouse_poll();
  mouse_poll();
  mouse_speed_divisor = 3.0f;
  mouse_poll();
  win_shutdown();  // the device released lets the mouse go
  const std::vector<std::string> want = {"warp 100,100", "capture", "release", "warp 52,50", "capture", "release"};
  EXPECT_EQ(pointer_calls_, want);
}

TEST_F(Mouse, WhereTheHostPutItsPointerWhileInactiveIsWhereThePointerGoesBack) {
  at(100, 100);
  win::take_host_event(move_to(150, 60));  // not read before the focus went
  win::take_host_event(of_kind(host::Event::Kind::FocusLost));
  mouse_poll();
  EXPECT_EQ(mouse_x, 100) << "frozen while inactive";
  win::take_host_event(of_kind(host::Event::Kind::FocusGained));
  mouse_poll();  // the activation
  mouse_poll();
  EXPECT_EQ(mouse_x, 150);
  EXPECT_EQ(mouse_y, 60);

  win::take_host_event(of_kind(host::Event::Kind::FocusLost));
  win::take_host_event(move_to(200, 50));
  win::take_host_event(motion(30, 0));
  mouse_poll();
  EXPECT_EQ(mouse_x, 150);
  win::take_host_event(of_kind(host::Event::Kind::FocusGained));
  mouse_poll();
  mouse_poll();
  EXPECT_EQ(mouse_x, 200) << "the place counts, the motion made meanwhile does not";
  EXPECT_EQ(mouse_y, 50);
}

class NoMouse : public Mouse {
 protected:
  win::PlatformOptions platform() override {
    win::PlatformOptions o;
    o.mouse = false;
    return o;
  }
};

TEST_F(NoMouse, ThePointerStaysAndKeysStillComeOnePerPoll) {
  record_pointer();
  at(320, 240);
  mouse_speed_divisor = 2.0f;
  win::take_host_event(motion(30, 30));
  win::take_host_event(button(host::Button::Left, true));
  win::take_host_event(key('a', 0, 0x1E));
  win::take_host_event(text('a'));
  mouse_poll();
  EXPECT_EQ(key_pending_code, 0x41);
  EXPECT_EQ(key_pending_char, 0);
  mouse_poll();
  EXPECT_EQ(key_pending_char, 97);
  EXPECT_EQ(mouse_x, 320);
  EXPECT_EQ(mouse_y, 240);
  EXPECT_EQ(mouse_left_down, 0);
  EXPECT_TRUE(pointer_calls_.empty()) << "without a device the host's pointer is left alone";
}

}  // namespace

// The window's messages: what the host reports (keys, characters, focus, closing)
// becomes Windows-style messages in one queue, and each mouse poll dispatches at most
// one of them to the window procedure, as the game's only message pump. Mouse motion
// and buttons are not messages here: they are the mouse device's state (win/mouse_device.h).
#pragma once

#include <cstdint>

#include "host/host.h"

namespace win {

enum : uint32_t {
  WM_DESTROY = 0x0002,
  WM_ACTIVATE = 0x0006,
  WM_CLOSE = 0x0010,
  WM_KEYDOWN = 0x0100,
  WM_CHAR = 0x0102,
};

struct WinMessage {
  uint32_t message = 0;
  uint32_t wparam = 0;
};

// Virtual-key codes the game sees.
enum : uint16_t {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
  VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
  VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_F1 = 0x70, VK_F4 = 0x73, VK_F10 = 0x79,
  VK_F12 = 0x7B,
};

// The virtual-key code of a key event: letters and digits by the layout (letters as
// capitals), the keypad's digits, the named keys, F1 to F12; 0 for any other key.
uint16_t virtual_key(const host::Event& ev);

// Takes a host event: keys, characters, focus and closing join the queue (a key that
// types a control character brings its character message, as the message pump's
// translation would); mouse events go to the mouse device.
void take_host_event(const host::Event& ev);
// Takes every event the host has waiting.
void take_host_events();

// Removes the oldest waiting message and hands it to the window procedure; false when
// none is waiting.
bool dispatch_one_message();
// Messages waiting (tests).
int messages_waiting();
// Empties the queue and forgets the keyboard's state (tests, and the window's end).
void clear_messages();

// The window procedure: the pending-key words, activation, F12 and closing.
void win_window_proc(const WinMessage& m);

}  // namespace win

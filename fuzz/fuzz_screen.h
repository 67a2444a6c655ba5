// The screen a fuzz target draws on: a headless host with the 640 by 480 mode and its
// back buffer, brought up once per process.
#pragma once

#include "fuzz/fuzz_host.h"
#include "tests/graphics/display_fixture.h"

inline bool fuzz_headless_screen() {
  static const bool up = [] {
    fuzz_install_headless_host();
    return graphics_test::set_mode(0x110, false);
  }();
  return up;
}

// Puts the emulated machine into a known display state for a test: a fresh DPMI host,
// the adapter with a profile, no mode, no back buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/screen.h"

namespace graphics_test {

inline void fresh_machine(const dos::VbeProfile& profile = {}) {
  screen_free_back_buffer();
  dos::dpmi_reset();
  screen_state = ScreenState{};
  dos::vbe_adapter_install(profile);
}

// Sets a mode (asserting success) and allocates the back buffer.
inline bool set_mode(int mode, bool banked, const dos::VbeProfile& profile = {}) {
  fresh_machine(profile);
  if (vbe_set_mode(mode, banked ? 1 : 0) != VBE_SET) return false;
  return screen_alloc_back_buffer() == 1;
}

// The screen as start-up leaves it, on a new headless host over the current game
// folder: 640x480 in 15 bits with the back buffer, the environment file read, the
// default font, the mouse and the arrow pointer.
inline void headless_game_screen() {
  host::Options o;
  o.headless = true;
  host::install(host::make_headless_host(o));
  set_mode(0x110, false);
  env_read_file();
  font_load("tm20");
  mouse_init();
  cursor_set("mscur1");
}

// Takes down what headless_game_screen brought up, with the fonts and pictures loaded
// since and the pointer's state.
inline void take_down_game_screen() {
  mouse_reset_for_test();
  screen_free_back_buffer();
  font_free_all();
  img_free_all();
  host::uninstall();
}

// A fresh headless host playing the script text on its virtual clock; a loop that would
// wait for ever ends (host::ScriptEnded) once it is done. It shows what the host before
// it showed, so its "shot" lines see the screen.
inline void play_script_text(const std::string& text) {
  host::Display shown;
  if (host::installed()) {
    shown = host::get().display();
    host::uninstall();
  }
  host::Options o;
  o.headless = true;
  o.script_text = text;
  host::install(host::make_headless_host(o));
  host::get().set_display(shown);
}

// The same, with the script also written to `file` (to look at after a failure).
inline void play_script(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
  play_script_text(text);
}

// The raw 16-bit pixel in video memory (what the display shows).
inline uint16_t vram(int x, int y) {
  const uint8_t* m = dos::vbe_adapter_memory();
  size_t o = (size_t(y) * screen_width() + x) * 2;
  return uint16_t(m[o] | m[o + 1] << 8);
}

inline std::vector<uint16_t> vram_copy() {
  std::vector<uint16_t> v(size_t(screen_width()) * screen_height());
  for (int y = 0; y < screen_height(); ++y)
    for (int x = 0; x < screen_width(); ++x) v[size_t(y) * screen_width() + x] = vram(x, y);
  return v;
}

inline uint16_t back(int x, int y) { return screen_back_buffer()[size_t(y) * screen_width() + x]; }

}  // namespace graphics_test

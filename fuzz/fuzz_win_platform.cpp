// Text as the VADEDUR_PLATFORM variable: parsed as the Windows program's start-up parses
// it; what it accepts (a pixel layout, a row pitch from 1280 to 8192, a display that
// fails) sets up the Windows display with those options, on which a rectangle and a
// pixel whose place and 5:5:5 colour come from the input are drawn to the screen and
// the work surface, presented and read back exactly; then the display is released.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_host.h"
#include "lib/screen.h"
#include "win/display.h"
#include "win/platform_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool host_up = [] {
    fuzz_install_headless_host();
    return true;
  }();
  (void)host_up;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t nul = text.find('\0');
  std::string error;
  const auto options = win::parse_platform_options(text.substr(0, nul), &error);
  if (!options) {
    if (error.empty()) __builtin_trap();  // a refusal names what it refused
    return 0;
  }
  if (options->pitch < 1280 || options->pitch > 8192 || options->pitch % 2) __builtin_trap();
  win::set_platform_options(*options);
  const int up = win::screen_open_fullscreen();
  if (up != (options->display_fails ? 0 : 1)) __builtin_trap();
  if (up) {
    // The place and colour: the bytes after the text.
    FuzzBytes r{data, size, nul == std::string_view::npos ? size : nul + 1};
    const int x = r.u8() * 640 / 256, y = r.u8() * 480 / 256;
    const uint16_t colour = uint16_t(r.i16() & 0x7FFF);
    for (DrawTarget target : {DRAW_SCREEN, DRAW_BACK}) {
      screen_fill_rect(x / 2, y / 2, x, y, colour, target);
      screen_put_pixel(639 - x, 479 - y, uint16_t(colour ^ 0x1234), target);
      if (screen_get_pixel(x, y, target) != colour) __builtin_trap();
      if (screen_get_pixel(639 - x, 479 - y, target) != uint16_t(colour ^ 0x1234)) __builtin_trap();
    }
    screen_present();
  }
  win::screen_release_all();
  win::set_platform_options({});
  return 0;
}

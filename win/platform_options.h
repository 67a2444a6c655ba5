// How the Windows stand-ins behave: the display's pixel layout and row pitch, and
// machines without a working display, sound device or mouse. Tests (and curious
// players) set them through the VADEDUR_PLATFORM environment variable, a
// comma-separated key=value list:
//   layout=565|555   the display's pixel layout (default 565)
//   pitch=BYTES      bytes per surface row, even, 1280..8192 (default 1280)
//   display=fail     the full-screen display cannot be set up
//   sound=none       no sound device
//   mouse=none       no mouse device
// A bad item is reported on stderr and the defaults are used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win {

struct PlatformOptions {
  bool layout_565 = true;
  int pitch = 1280;
  bool display_fails = false;
  bool sound = true;
  bool mouse = true;
};

// Parses a VADEDUR_PLATFORM text; nullopt (and error) on an unknown key or bad value.
std::optional<PlatformOptions> parse_platform_options(std::string_view text, std::string* error = nullptr);

// The options of this run: read from VADEDUR_PLATFORM at the first call.
const PlatformOptions& platform_options();
// Replaces them (tests).
void set_platform_options(const PlatformOptions& options);

}  // namespace win

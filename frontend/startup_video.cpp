/*
 * Brings up the DOS display through startup_layers, whose VBE calls tests can replace.
 * app_set_video_mode reads the path and the mode numbers from inf/fishing.ini, walks the fallback
 * chain and records the mode that took in startup_video_mode. shutdown_video frees the back buffer
 * before going back to text mode 3.
 */
#include "frontend/startup_video.h"

#include "frontend/fishing_ini.h"
#include "frontend/startup_layers.h"
#include "lib/dos/vbe.h"
#include "lib/font.h"
#include "lib/log.h"
#include "lib/platform.h"
#include "lib/screen.h"
#include "lib/startup_options.h"

namespace {

// A decimal key; unparsable reads as 0; values outside 0..65535 become -1, which no
// adapter offers (the mode information call fails for it).
int read_mode(const char* key, const char* default_value) {
  // With no keys the defaults give 272 and 273; a value of 70000 becomes -1.
  long v = fishing_option_number(key, default_value);
  return v < 0 || v > 65535 ? -1 : int(v);
}

// Sets the mode on the path and remembers it when it is set.
bool set_mode(int mode, int banked) {
  // Only VBE_SET counts. Any other answer leaves startup_video_mode as it was, -1 or an earlier
  // mode.
  if (startup_layers().vbe_set_mode(mode, banked) != VBE_SET) return false;
  startup_video_mode = mode;
  return true;
}

}  // namespace

int startup_video_mode = -1;

int app_set_video_mode(int hardware_test, uint8_t& vbe_banked) {
  StartupLayers& layers = startup_layers();
  layers.vbe_set_log(hardware_test ? 1 : 0);
  const char* vbe2 = fishing_option("VBE2.0", "1");
  // Only a value starting with '1' chooses the linear path; any other first character starts on
  // the banked one.
  vbe_banked = vbe2[0] == '1' ? 0 : 1;
  int mode1 = read_mode("VMODE1", "272");
  int mode2 = read_mode("VMODE2", "273");

  log_append_text(hardware_test, HWTEST_FILE, "Loading default font TM20", 1);
  font_load("tm20");

  log_append_text(hardware_test, HWTEST_FILE, "Attempting to set video mode", 1);
  // With the defaults the tries are 272 linear, 273 linear, 272 banked, 273 banked. vbe_banked
  // becomes 1 before the banked tries, so the caller sees the path in use.
  if (vbe_banked == 0) {
    if (set_mode(mode1, 0)) return 1;
    log_append_text(hardware_test, HWTEST_FILE, "Setting of video mode1 failed on VBE 2.0 - trying vmode2", 1);
    if (set_mode(mode2, 0)) return 1;
    log_append_text(hardware_test, HWTEST_FILE, "Setting of video mode2 failed on VBE 2.0 - trying VBE 1.2", 1);
    vbe_banked = 1;
  }
  if (set_mode(mode1, 1)) return 1;
  log_append_text(hardware_test, HWTEST_FILE, "Setting of video mode1 failed on VBE 1.2 - trying vmode2", 1);
  if (set_mode(mode2, 1)) return 1;
  log_append_text(hardware_test, HWTEST_FILE, "Setting of video mode2 failed on VBE 1.2 - exiting", 1);
  console_print("There was an error requesting information from video mode 640x480 true colour\n");
  console_print("Sometimes SCITECH's DISPLAY DOCTOR (UNIVBE) can cure this problem.\n");
  console_print("Exiting program\n\n");
  // These console lines are printed whether or not hardware_test is set.
  return 0;
}

int startup_alloc_back_buffer(int hardware_test) {
  log_append_text(hardware_test, HWTEST_FILE, "Allocating flip buffer", 1);
  if (screen_alloc_back_buffer()) return 1;
  // Text mode comes first, so the message is printed on a text screen.
  startup_layers().vbe_set_bios_mode(3);
  console_print("There is not enough memory for the screen buffer: Quillmere cannot run.\n\n");
  return 0;
}

void shutdown_video() {
  screen_free_back_buffer();
  startup_layers().vbe_set_bios_mode(3);
}

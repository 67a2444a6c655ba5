// sessionprobe: one fishing session of "fishing" (the DOS edition) on chosen settings,
// headless under a script or in a window; its options and output are the session
// probes' (tests/sessionprobe/session_probe.cpp):
//
//   sessionprobe [--headless] [--script FILE] ... [--venue V] [--peg P] ... [--trace]
//
// On this platform the pace is counted in the timer chip's interrupts, and the summary's
// mouse line holds the driver's mickey ratios and double-speed threshold.
#include <cstdio>
#include <string>
#include <vector>

#include "lib/dos/mouse_driver.h"
#include "lib/dos/timer_chip.h"
#include "tests/sessionprobe/session_probe.h"

namespace {

void print_mouse() {
  const dos::MouseDriverState& mouse = dos::mouse_driver_state();
  std::printf("mouse: ratios %d %d, threshold %d\n", mouse.ratio_x, mouse.ratio_y, mouse.threshold);
}

}  // namespace

int main(int argc, char** argv) {
  SessionProbePlatform dos_platform;
  dos_platform.name = "sessionprobe";
  dos_platform.edition = lib::Edition::Dos;
  dos_platform.timer_ticks = dos::pit_interrupt_count;
  dos_platform.print_mouse = print_mouse;
  return session_probe_main(std::vector<std::string>(argv + 1, argv + argc), argv[0], dos_platform);
}

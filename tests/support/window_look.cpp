// Waits until a game window on the current X display (DISPLAY) shows a picture: for
// the window scripts (scripts/window-run.sh's "look"), which play on once the screen
// they need is up instead of sleeping for a time that a loaded machine may overrun.
//
//   window_look WINDOW PICTURE.png WIDTH HEIGHT SECONDS [X0 Y0 X1 Y1]
//
// WINDOW is the X window's id, WIDTH by HEIGHT the game's screen that the window shows
// scaled to fit. Ends with 0 as soon as 99% of the frame's pixels or more agree with
// PICTURE's at 5 bits a channel (the pointer and a blinking caret may differ), 1 when
// that did not happen within SECONDS (saying how close it came), 2 on a usage error.
// With X0 Y0 X1 Y1 only the frame pixels [X0, X1) by [Y0, Y1) are compared: the part
// of a screen that does not change from run to run (a results table's frame, say).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/pointer_map.h"
#include "tests/support/png_image.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_run.h"

namespace qt = quill_test;

namespace {

// The pixels [r.x0, r.x1) by [r.y0, r.y1) of `img` (which holds them).
qt::Image part_of(const qt::Image& img, const qt::FrameRect& r) {
  qt::Image out;
  out.width = r.x1 - r.x0;
  out.height = r.y1 - r.y0;
  out.rgb.reserve(size_t(out.width) * out.height * 3);
  for (int y = r.y0; y < r.y1; ++y) {
    const auto row = img.rgb.begin() + (ptrdiff_t(y) * img.width + r.x0) * 3;
    out.rgb.insert(out.rgb.end(), row, row + ptrdiff_t(out.width) * 3);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 10) {
    std::fprintf(stderr, "usage: %s WINDOW PICTURE.png WIDTH HEIGHT SECONDS [X0 Y0 X1 Y1]\n", argv[0]);
    return 2;
  }
  const char* display_name = std::getenv("DISPLAY");
  const unsigned long window = std::strtoul(argv[1], nullptr, 10);
  const auto want = qt::read_png(argv[2]);
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  const double seconds = std::atof(argv[5]);
  if (!display_name || !*display_name || window == 0 || !want || width <= 0 || height <= 0 || seconds <= 0) {
    std::fprintf(stderr, "window_look: need DISPLAY, a window, a readable PNG, a screen size and a time\n");
    return 2;
  }
  qt::FrameRect part = {0, 0, width, height};
  if (argc == 10) part = {std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9])};
  if (part.x0 < 0 || part.y0 < 0 || part.x1 > std::min(width, want->width) ||
      part.y1 > std::min(height, want->height) || part.x0 >= part.x1 || part.y0 >= part.y1) {
    std::fprintf(stderr, "window_look: the part compared must lie within the screen and the picture\n");
    return 2;
  }
  const bool whole = argc == 6;
  const qt::Image wanted = whole ? *want : part_of(*want, part);
  const qt::VirtualDisplay display{std::string(display_name)};
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  double best = 0;
  while (true) {
    // The window's size each time: it may still be settling when the look starts.
    if (const auto g = display.geometry(window)) {
      const host::PictureFit fit = host::fit_picture(width, height, g->width, g->height);
      if (const auto img = display.picture(window, fit, width, height, whole ? qt::FrameRect{} : part)) {
        const double share = qt::share_equal(whole ? *img : part_of(*img, part), wanted);
        if (share >= 0.99) return 0;
        if (share > best) best = share;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::fprintf(stderr, "window_look: the window did not show %s within %.0f s (at best %.1f%% of it)\n", argv[2],
               seconds, 100 * best);
  return 1;
}

// Real-window runs: a virtual X display (Xvfb) of its own for a test, xdotool on it,
// the window's pixels, and what a window manager would send.
//
//   quill_test::VirtualDisplay x(1400, 1100);       // a 1400 by 1100 screen
//   ASSERT_TRUE(x.up()) << x.error();
//   auto game = copy.start({.headless = false, .env = x.environment()});
//   auto win = x.find_window(game->pid(), std::chrono::seconds(20));
//   x.xdotool({"mousemove", "--window", std::to_string(*win), "861", "661"});
//   std::optional<Image> shot = x.shot(*win);        // what the window shows
//
// Xvfb picks a free display number itself (-displayfd), so tests may run side by
// side. A display is stopped when it goes away, after its clients: declare it before
// the programs that use it, so that they are ended first (a program that loses its
// display mid-way is a test of its own: kill()).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/pointer_map.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace quill_test {

// Frame pixels [x0, x1) by [y0, y1); empty: all of them.
struct FrameRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  // The display `name` (":N") that another program started and keeps: looked at and
  // driven, never stopped from here.
  explicit VirtualDisplay(std::string name);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool up() const { return !name_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }  // ":N"
  // DISPLAY for programs on this screen, and no sound device (SDL's dummy driver).
  Environment environment() const;

  // Runs xdotool on this display.
  RunResult xdotool(const std::vector<std::string>& args) const;
  // The window of that exact title, or of that process, once it is shown; nullopt
  // after `timeout`.
  std::optional<unsigned long> find_window(std::string_view title, std::chrono::milliseconds timeout) const;
  std::optional<unsigned long> find_window(int pid, std::chrono::milliseconds timeout) const;
  // Where the window's inside lies on the screen, and its size.
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::optional<Geometry> geometry(unsigned long window) const;
  // The host pointer's place on the screen.
  std::optional<std::pair<int, int>> pointer() const;
  // What the window shows, as 8-bit RGB (as xwd would take it).
  std::optional<Image> shot(unsigned long window) const;
  // The width by height frame shown scaled in the window at `fit`: each frame pixel
  // read where the window shows it. With `only`, just those frame pixels are read (the
  // rest is black): a small part of a large window comes quicker.
  std::optional<Image> picture(unsigned long window, const host::PictureFit& fit, int width, int height,
                               const FrameRect& only = {}) const;
  // Asks the window to close as a window manager does (WM_DELETE_WINDOW).
  bool close_window(unsigned long window) const;

  // Kills the X server at once and waits for its end: the display goes away under
  // whatever uses it.
  void kill();

 private:
  std::optional<Image> grab(unsigned long window, const host::PictureFit* picture, int width, int height,
                            const FrameRect& only) const;
  std::unique_ptr<ChildProcess> server_;
  std::string name_, error_;
};

}  // namespace quill_test

// A program in a real SDL window on a virtual X display of its own, driven with
// xdotool as a player would, and looked at through its pixels.
//
//   WindowRun run(2);                     // a 2x window: 1280 by 960
//   ASSERT_TRUE(run.open());
//   ASSERT_TRUE(run.log_in());            // on the main menu
//   host::GamePoint at = run.window_point(430, 330);  // over frame pixel 430, 330
//   run.xdotool({"mousemove", "--window", std::to_string(run.window()), ...});
//   run.display().close_window(run.window());
//   EXPECT_EQ(run.wait_end().status, 0);
//
// Link quill_window_test_support (built where libX11's headers are installed).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/pointer_map.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/virtual_display.h"

namespace quill_test {

// The arrow pointer as the game draws it: its non-transparent pixels, 8-bit RGB.
struct Pointer {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, or kTransparent
  static constexpr uint32_t kTransparent = 0xFF000000u;
};
Pointer read_pointer(const GameCopy& copy, const char* name = "mscur1");

// Whether every pixel of the pointer is drawn at x, y (compared at 5 bits a channel).
bool pointer_at(const Image& img, const Pointer& p, int x, int y);
// Where the pointer is drawn on the picture, if anywhere.
std::optional<host::GamePoint> find_pointer(const Image& img, const Pointer& p);
// The share of pixels that agree at 5 bits a channel (0 when the sizes differ).
double share_equal(const Image& a, const Image& b);

// The Xvfb screen on which the game opens its window at `scale` times 640 by 480.
struct ScreenSize {
  int width, height;
};
ScreenSize screen_for_scale(int scale);

class WindowRun {
 public:
  // Starts Xvfb for that scale and the program on a fresh game copy.
  WindowRun(int scale, RunOptions opts = {});
  ~WindowRun();

  VirtualDisplay& display() { return *display_; }
  GameCopy& copy() { return copy_; }
  ChildProcess& game() { return *game_; }
  unsigned long window() const { return window_; }
  const host::PictureFit& fit() const { return fit_; }
  int scale() const { return scale_; }

  // Waits for the window to show; false (with a failure) when it does not.
  ::testing::AssertionResult open(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // Logs the guest in as a player would (the DOS program's welcome box, then the
  // members list's Continue) and waits for the main menu.
  ::testing::AssertionResult log_in();
  // From the main menu into the fishing session ("Go fishing !", then "Go fishing"),
  // given the time to come up, and the window focused (it then holds the mouse).
  ::testing::AssertionResult to_session();
  // The game's screen is w by h from here on (800 by 600 while the peg editor runs):
  // the window stays as it is, the picture is fitted anew, and the positions and
  // pictures below are in the screen's pixels.
  void screen_size(int w, int h);
  // Moves the host pointer over frame pixel (x, y) and clicks the left button there.
  RunResult click(int x, int y) const;
  // The window's picture at the screen's size (640 by 480 unless set otherwise).
  // With `only`, only that part of it (the rest black).
  std::optional<Image> picture(const FrameRect& only = {}) const;
  // Polls the picture until `want` holds of it; the last picture taken, or nullopt
  // when it never did within the time.
  std::optional<Image> wait_for(const std::function<bool(const Image&)>& want,
                                std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                const FrameRect& only = {}) const;
  // Waits for the pointer (any of the shapes) to be drawn with its corner at frame pixel
  // p, or within `slack` pixels of it on each axis; where it was found.
  std::optional<host::GamePoint> wait_for_pointer(host::GamePoint p, const std::vector<const Pointer*>& shapes,
                                                  int slack = 0,
                                                  std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  // Looks like the golden tests/<area>/golden/<name>.png on 99% of its pixels or more.
  std::function<bool(const Image&)> looks_like(const char* area, const char* name) const;

  // The window point over frame pixel (x, y), and the frame pixel under the host pointer.
  host::GamePoint window_point(int x, int y) const;
  std::optional<host::GamePoint> host_pointer() const;

  // Runs xdotool on the run's display.
  RunResult xdotool(const std::vector<std::string>& args) const { return display_->xdotool(args); }
  // Waits for the program's end; its result, or a timed-out one after killing it.
  RunResult wait_end(std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  int scale_;
  std::unique_ptr<VirtualDisplay> display_;
  GameCopy copy_;
  RunOptions opts_;
  std::unique_ptr<ChildProcess> game_;
  unsigned long window_ = 0;
  int win_x_ = 0, win_y_ = 0, win_w_ = 0, win_h_ = 0;
  int screen_w_ = 640, screen_h_ = 480;
  host::PictureFit fit_;
};

}  // namespace quill_test

/*
 * Drives a game program in its own SDL window on a virtual X display and reads its state back only
 * through the window's pixels. The constructor sizes the display with screen_for_scale and starts
 * the program there; open must then succeed before click, picture, window_point or host_pointer
 * mean anything, as it records the window id, position, size and fit_. Frame pixels map to window
 * points through fit_ one way and back the other. wait_for polls the picture every 100 ms until a
 * predicate holds, and looks_like, wait_for_pointer and log_in all build on it.
 */
#include "tests/support/window_run.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace quill_test {

namespace {

// Keeps the top five bits of each 8-bit channel, so 0x0A0B0C and 0x0F0E0D both mask to 0x080808
// and count as equal.
bool same5(uint32_t a, uint32_t b) { return (a & 0xF8F8F8) == (b & 0xF8F8F8); }

}  // namespace

// The file holds a 32-bit pixel offset at byte 2 and 16-bit width and height at bytes 6 and 8
// (read in host order), then width*height 16-bit pixels. A short file, a bad size or pixels past
// the end give an empty Pointer, which pointer_at never matches.
Pointer read_pointer(const GameCopy& copy, const char* name) {
  Pointer p;
  auto bytes = copy.read(std::string("cursors/") + name + ".ovc");
  if (!bytes || bytes->size() < 10) return p;
  int32_t offset = 0;
  int16_t w = 0, h = 0;
  std::memcpy(&offset, bytes->data() + 2, 4);
  std::memcpy(&w, bytes->data() + 6, 2);
  std::memcpy(&h, bytes->data() + 8, 2);
  if (offset < 10 || w <= 0 || h <= 0 || size_t(offset) + size_t(w) * size_t(h) * 2 > bytes->size()) return p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) {
    // Each pixel is two bytes, low byte first; zero marks a transparent pixel.
    uint16_t v = uint16_t((*bytes)[size_t(offset) + 2 * size_t(i)] | (*bytes)[size_t(offset) + 2 * size_t(i) + 1] << 8);
    if (!v) {
      p.rgb.push_back(Pointer::kTransparent);
      continue;
    }
    // Widens a 5-bit channel to 8 bits by repeating its top bits: 31 gives 248|7 = 255, 16 gives
    // 128|4 = 132. Red sits in bits 10-14, green in 5-9, blue in 0-4.
    auto widen = [](unsigned c) { return uint32_t(c << 3 | c >> 2); };
    p.rgb.push_back(widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31));
  }
  return p;
}

// Pointer pixels that fall off the picture are skipped, so a pointer cut by an edge still matches,
// but its corner (x, y) must lie on the picture.
bool pointer_at(const Image& img, const Pointer& p, int x, int y) {
  if (p.rgb.empty()) return false;
  for (int row = 0; row < p.height; ++row)
    for (int col = 0; col < p.width; ++col) {
      uint32_t want = p.rgb[size_t(row) * p.width + col];
      if (want == Pointer::kTransparent) continue;
      // Off the picture the pointer is cut off; what is on it must be there.
      uint32_t got = img.at(x + col, y + row);
      if (got != Image::kOutside && !same5(got, want)) return false;
    }
  return x >= 0 && y >= 0 && x < img.width && y < img.height;
}

// Scans rows top to bottom, each left to right, so the topmost, then leftmost, matching corner is
// returned.
std::optional<host::GamePoint> find_pointer(const Image& img, const Pointer& p) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pointer_at(img, p, x, y)) return host::GamePoint{x, y};
  return std::nullopt;
}

// Unequal or empty sizes give 0, below any threshold. At 640 by 480 (307200 pixels) the 0.99 used
// by looks_like allows 3072 differing pixels.
double share_equal(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0) return 0;
  size_t same = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) same += same5(a.at(x, y), b.at(x, y));
  return double(same) / (double(a.width) * a.height);
}

// Scale 2 gives a 1380 by 1060 screen for a 1280 by 960 window.
ScreenSize screen_for_scale(int scale) {
  // The window takes the largest whole scale (up to 3) that fits the screen with 40
  // rows to spare: a little more than the window, and less than the next scale.
  return {640 * scale + 100, 480 * scale + 100};
}

// When the display does not come up no program starts; open and wait_end then report
// display_->error(). The display's environment is appended and headless cleared so the program
// opens a real window on it.
WindowRun::WindowRun(int scale, RunOptions opts) : scale_(scale), opts_(std::move(opts)) {
  ScreenSize s = screen_for_scale(scale);
  display_ = std::make_unique<VirtualDisplay>(s.width, s.height);
  if (!display_->up()) return;
  opts_.headless = false;
  for (const auto& e : display_->environment()) opts_.env.push_back(e);
  game_ = copy_.start(opts_);
}

WindowRun::~WindowRun() {
  // The program ends before its display does.
  if (game_) game_->finish();
  game_.reset();
}

::testing::AssertionResult WindowRun::open(std::chrono::milliseconds timeout) {
  if (!display_->up()) return ::testing::AssertionFailure() << display_->error();
  if (!game_ || !game_->started()) return ::testing::AssertionFailure() << "the program did not start";
  // On a missing window the program is finished so its result can explain the failure.
  auto win = display_->find_window(game_->pid(), timeout);
  if (!win) {
    RunResult r = game_->finish();
    return ::testing::AssertionFailure() << "the program's window did not show: " << r.describe();
  }
  window_ = *win;
  auto g = display_->geometry(window_);
  if (!g) return ::testing::AssertionFailure() << "the window's geometry cannot be read";
  win_x_ = g->x;
  win_y_ = g->y;
  win_w_ = g->width;
  win_h_ = g->height;
  // fit_ is set before the size check, so even a wrong-sized window leaves it matching the window
  // as it is.
  fit_ = host::fit_picture(screen_w_, screen_h_, g->width, g->height);
  if (g->width != 640 * scale_ || g->height != 480 * scale_)
    return ::testing::AssertionFailure() << "the window is " << g->width << "x" << g->height << ", not " << scale_
                                         << " times 640x480";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowRun::log_in() {
  using std::chrono::seconds;
  // Any program other than "vadedur" is taken as the DOS one, which shows a welcome box first.
  // Each screen gets up to 60 s to match its golden.
  const bool dos = opts_.program != "vadedur";
  if (dos) {
    if (!wait_for(looks_like("members", "welcome"), seconds(60)))
      return ::testing::AssertionFailure() << "the welcome box did not show";
    if (click(320, 280).status != 0) return ::testing::AssertionFailure() << "cannot click the welcome box";
  }
  if (!wait_for(looks_like("members", dos ? "list_first_run" : "vadedur_list"), seconds(60)))
    return ::testing::AssertionFailure() << "the members list did not show";
  if (click(460, 415).status != 0) return ::testing::AssertionFailure() << "cannot click the members list";
  if (!wait_for(looks_like("frontend", dos ? "fishing_menu" : "vadedur_menu"), seconds(60)))
    return ::testing::AssertionFailure() << "the menu did not show";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowRun::to_session() {
  // The steps are paced by fixed pauses, not by checks of the picture: 1.5 s, 3.5 s, then 0.5 s
  // after the focus.
  if (click(220, 100).status != 0) return ::testing::AssertionFailure() << "cannot click \"Go fishing !\"";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  if (click(537, 395).status != 0) return ::testing::AssertionFailure() << "cannot click \"Go fishing\"";
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  if (xdotool({"windowfocus", "--sync", std::to_string(window_)}).status != 0)
    return ::testing::AssertionFailure() << "cannot focus the window";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return ::testing::AssertionSuccess();
}

// Refits into the window size recorded by open, so it is only meaningful after open succeeded.
void WindowRun::screen_size(int w, int h) {
  screen_w_ = w;
  screen_h_ = h;
  fit_ = host::fit_picture(w, h, win_w_, win_h_);
}

// window_point gives a point relative to the window, which is what mousemove --window takes;
// button 1 is the left one.
RunResult WindowRun::click(int x, int y) const {
  host::GamePoint at = window_point(x, y);
  return xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(at.x), std::to_string(at.y),
                  "click", "1"});
}

std::optional<Image> WindowRun::picture(const FrameRect& only) const {
  return display_->picture(window_, fit_, screen_w_, screen_h_, only);
}

// The first picture is checked at once, and one is always taken before the deadline test, so even
// a zero timeout looks once. A failed picture counts as not matching.
std::optional<Image> WindowRun::wait_for(const std::function<bool(const Image&)>& want,
                                         std::chrono::milliseconds timeout,
                                         const FrameRect& only) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    auto img = picture(only);
    if (img && want(*img)) return img;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Tries every corner within slack of p on each axis, and each shape at each corner, in order. Only
// the area that can hold the pointer is captured: p = (100, 50), slack 2 and a 16 by 16 shape give
// x 98 to 118 and y 48 to 68.
std::optional<host::GamePoint> WindowRun::wait_for_pointer(host::GamePoint p,
                                                           const std::vector<const Pointer*>& shapes, int slack,
                                                           std::chrono::milliseconds timeout) const {
  int w = 0, h = 0;
  for (const Pointer* s : shapes) {
    w = std::max(w, s->width);
    h = std::max(h, s->height);
  }
  std::optional<host::GamePoint> found;
  auto drawn = [&](const Image& img) {
    for (int dy = -slack; dy <= slack; ++dy)
      for (int dx = -slack; dx <= slack; ++dx)
        for (const Pointer* s : shapes)
          if (pointer_at(img, *s, p.x + dx, p.y + dy)) {
            found = host::GamePoint{p.x + dx, p.y + dy};
            return true;
          }
    return false;
  };
  if (!wait_for(drawn, timeout, {p.x - slack, p.y - slack, p.x + slack + w, p.y + slack + h})) return std::nullopt;
  return found;
}

std::function<bool(const Image&)> WindowRun::looks_like(const char* area, const char* name) const {
  // The golden is read once, when the predicate is made; if it cannot be read the predicate is
  // never true and wait_for runs out its timeout.
  auto golden = read_png(source_dir() / "tests" / area / "golden" / (std::string(name) + ".png"));
  return [golden](const Image& img) { return golden && share_equal(img, *golden) >= 0.99; };
}

host::GamePoint WindowRun::window_point(int x, int y) const {
  return host::game_to_window(fit_, screen_w_, screen_h_, x, y);
}

std::optional<host::GamePoint> WindowRun::host_pointer() const {
  auto p = display_->pointer();
  if (!p) return std::nullopt;
  // The display gives the pointer on the whole screen; subtracting the window origin recorded by
  // open makes it relative to the window before mapping back to a frame pixel.
  return host::window_to_game(fit_, screen_w_, screen_h_, p->first - win_x_, p->second - win_y_);
}

RunResult WindowRun::wait_end(std::chrono::milliseconds timeout) {
  if (!game_) {
    RunResult r;
    r.err = display_->error();
    return r;
  }
  // finish runs whether or not the program ended in time, and timed_out records which.
  bool ended = game_->wait_for(timeout);
  RunResult r = game_->finish();
  r.timed_out = !ended;
  return r;
}

}  // namespace quill_test

/*
 * Starts a private Xvfb server as a child process, or wraps a display another program keeps, and
 * offers tests three ways to reach it. Window searches, geometry and the pointer place go through
 * xdotool child runs whose `--shell` output is parsed. Pixels come through a direct Xlib
 * connection opened and closed on each grab, taken in one XGetImage request and turned into 8-bit
 * RGB through the image's channel masks. Frame-sized pictures map each game pixel to its window
 * pixel through host::game_to_window, so they depend on the PictureFit the caller passes.
 */
#include "tests/support/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

#include "host/pointer_map.h"

namespace quill_test {
namespace fs = std::filesystem;

namespace {

// A program's path from PATH ("" when it is not there).
std::string find_program(const char* name) {
  // With PATH unset only /usr/bin and /bin are searched; an empty PATH entry stands for the
  // current folder.
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path p = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// The value of KEY=VALUE lines as xdotool's --shell output gives them.
std::optional<int> shell_value(const std::string& text, std::string_view key) {
  for (const std::string& line : lines_of(text)) {
    // The '=' must follow the key at once, so a key such as "X" does not match a longer name that
    // merely starts with it; atoi turns a value that is not a number into 0.
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
      return std::atoi(line.c_str() + key.size() + 1);
  }
  return std::nullopt;
}

// An 8-bit channel from a pixel under a mask of any width.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  if (!mask) return 0;
  // Widths of 8 or more keep the top 8 bits, so a 10-bit 1023 becomes 1023 >> 2 = 255; narrower
  // widths are stretched, so a 5-bit 16 becomes 16 * 255 / 31 = 131.
  int shift = std::countr_zero(mask), bits = std::popcount(mask);
  uint32_t v = (pixel & mask) >> shift;
  return bits >= 8 ? uint8_t(v >> (bits - 8)) : uint8_t(v * 255 / ((1u << bits) - 1));
}

// Opens a connection to the display on which an X error (a window gone, say) fails
// the request instead of ending the test.
Display* open_display(const std::string& name) {
  // Returning 0 keeps Xlib from ending the process on an error; the handler is process-wide and is
  // set again on each connection.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  return XOpenDisplay(name.c_str());
}

}  // namespace

// On any failure error_ is set and name_ stays empty, so up() is false.
VirtualDisplay::VirtualDisplay(int width, int height) {
  std::string xvfb = find_program("Xvfb");
  if (xvfb.empty()) {
    error_ = "Xvfb is not installed (scripts/install-deps.sh installs it)";
    return;
  }
  // The server writes the display number it took into this pipe once it accepts clients.
  int fds[2];
  if (::pipe(fds) != 0) {
    error_ = "no pipe";
    return;
  }
  // -noreset keeps the server from resetting when its last client leaves; -nolisten tcp leaves
  // only local connections.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                               "-noreset"},
      fs::temp_directory_path());
  ::close(fds[1]);
  // The write end is closed in this process first, so a read returns 0 once the server exits
  // rather than waiting out the deadline.
  std::string number;
  // Generous: a loaded machine starts a server slowly.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // Each poll waits at most 100 ms; a timeout just checks the deadline again.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[32];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the server ended
    number.append(buf, size_t(n));
    // A newline ends the number; bytes read past it would come from nothing else.
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    // finish collects the server's end so the error can say why it did not start.
    RunResult r = server_->finish();
    error_ = "Xvfb did not start: " + r.describe();
    server_.reset();
    return;
  }
  name_ = ":" + number;
}

// No server_ here, so the destructor and kill() leave this display alone.
VirtualDisplay::VirtualDisplay(std::string name) : name_(std::move(name)) {
  if (name_.empty()) error_ = "no display named";
}

VirtualDisplay::~VirtualDisplay() {
  if (!server_) return;
  // A polite SIGTERM first; finish, as kill() uses it, only when the server has not ended within
  // 10 seconds.
  server_->signal(SIGTERM);
  if (!server_->wait_for(std::chrono::seconds(10))) server_->finish();
}

void VirtualDisplay::kill() {
  if (!server_) return;
  server_->finish();
}

Environment VirtualDisplay::environment() const { return {{"DISPLAY", name_}, {"SDL_AUDIODRIVER", "dummy"}}; }

RunResult VirtualDisplay::xdotool(const std::vector<std::string>& args) const {
  // Looked up once per process; when not found the bare name is passed and the run reports the
  // failure.
  static const std::string program = find_program("xdotool");
  std::vector<std::string> all = {program.empty() ? "xdotool" : program};
  all.insert(all.end(), args.begin(), args.end());
  return run_command(all, fs::temp_directory_path(), {{"DISPLAY", name_}}, 60);
}

namespace {

// Runs an xdotool search until it finds a window.
std::optional<unsigned long> search_until(const VirtualDisplay& x, const std::vector<std::string>& search,
                                          std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // A do-while, so even a zero timeout makes one search; the first non-empty output line is taken
  // as the window id.
  do {
    RunResult r = x.xdotool(search);
    for (const std::string& line : lines_of(r.out))
      if (!line.empty()) return std::stoul(line);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

}  // namespace

std::optional<unsigned long> VirtualDisplay::find_window(std::string_view title,
                                                         std::chrono::milliseconds timeout) const {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about "^" + string + "$".
  std::string exact = "^";
  exact.append(title).append("$");
  return search_until(*this, {"search", "--onlyvisible", "--name", exact}, timeout);
}

std::optional<unsigned long> VirtualDisplay::find_window(int pid, std::chrono::milliseconds timeout) const {
  return search_until(*this, {"search", "--onlyvisible", "--pid", std::to_string(pid)}, timeout);
}

std::optional<VirtualDisplay::Geometry> VirtualDisplay::geometry(unsigned long window) const {
  RunResult r = xdotool({"getwindowgeometry", "--shell", std::to_string(window)});
  auto x = shell_value(r.out, "X"), y = shell_value(r.out, "Y"), w = shell_value(r.out, "WIDTH"),
       h = shell_value(r.out, "HEIGHT");
  // Any missing key or a failing xdotool gives nullopt rather than a partial geometry.
  if (r.status != 0 || !x || !y || !w || !h) return std::nullopt;
  return Geometry{*x, *y, *w, *h};
}

std::optional<std::pair<int, int>> VirtualDisplay::pointer() const {
  RunResult r = xdotool({"getmouselocation", "--shell"});
  auto x = shell_value(r.out, "X"), y = shell_value(r.out, "Y");
  if (r.status != 0 || !x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

std::optional<Image> VirtualDisplay::grab(unsigned long window, const host::PictureFit* picture, int width,
                                          int height, const FrameRect& only) const {
  // As xwd takes it, without writing and reading a dump: one request for the pixels.
  Display* d = open_display(name_);
  if (!d) return std::nullopt;
  std::optional<Image> img;
  XWindowAttributes a;
  // A window that is gone or has no area gives nullopt.
  if (XGetWindowAttributes(d, window, &a) && a.width > 0 && a.height > 0) {
    // The window pixels of the frame's part asked for, a frame pixel's worth around it.
    int x0 = 0, y0 = 0, x1 = a.width, y1 = a.height;
    FrameRect part = {0, 0, width, height};
    // `only` counts only with a picture fit and a non-empty rectangle, clipped to the frame;
    // otherwise the whole window is read.
    if (picture && only.x1 > only.x0 && only.y1 > only.y0) {
      part = {std::max(only.x0, 0), std::max(only.y0, 0), std::min(only.x1, width), std::min(only.y1, height)};
      host::GamePoint a0 = host::game_to_window(*picture, width, height, part.x0, part.y0);
      host::GamePoint a1 = host::game_to_window(*picture, width, height, part.x1 - 1, part.y1 - 1);
      // About one frame pixel in window pixels, plus one: a 1400-wide picture of a 320-wide frame
      // gives 1400 / 320 + 1 = 5.
      int margin = picture->w / std::max(width, 1) + 1;
      x0 = std::max(a0.x - margin, 0);
      y0 = std::max(a0.y - margin, 0);
      // The +1 is because a1 is the last window pixel of the part, not one past it.
      x1 = std::min(a1.x + margin + 1, a.width);
      y1 = std::min(a1.y + margin + 1, a.height);
    }
    XImage* x = x1 > x0 && y1 > y0 ? XGetImage(d, window, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes,
                                               ZPixmap)
                                   : nullptr;
    // Only 24- and 32-bit pixels are decoded; any other depth gives nullopt.
    if (x && (x->bits_per_pixel == 24 || x->bits_per_pixel == 32)) {
      auto put = [&](Image& out, int ox, int oy, int wx, int wy) {
        // A window pixel outside the grabbed rectangle reads as 0, which comes out black.
        unsigned long v = wx >= x0 && wy >= y0 && wx < x1 && wy < y1 ? XGetPixel(x, wx - x0, wy - y0) : 0;
        uint8_t* o = &out.rgb[(size_t(oy) * out.width + ox) * 3];
        o[0] = channel(uint32_t(v), uint32_t(x->red_mask));
        o[1] = channel(uint32_t(v), uint32_t(x->green_mask));
        o[2] = channel(uint32_t(v), uint32_t(x->blue_mask));
      };
      Image out;
      // A frame-sized image, black outside `part`, each frame pixel read at the window pixel that
      // shows it.
      if (picture) {
        out.width = width;
        out.height = height;
        out.rgb.assign(size_t(width) * height * 3, 0);
        for (int y = part.y0; y < part.y1; ++y)
          for (int col = part.x0; col < part.x1; ++col) {
            host::GamePoint at = host::game_to_window(*picture, width, height, col, y);
            put(out, col, y, at.x, at.y);
          }
      } else {
        out.width = a.width;
        out.height = a.height;
        out.rgb.resize(size_t(out.width) * out.height * 3);
        for (int y = 0; y < out.height; ++y)
          for (int col = 0; col < out.width; ++col) put(out, col, y, col, y);
      }
      img = std::move(out);
    }
    if (x) XDestroyImage(x);
  }
  XCloseDisplay(d);
  return img;
}

std::optional<Image> VirtualDisplay::shot(unsigned long window) const { return grab(window, nullptr, 0, 0, {}); }

std::optional<Image> VirtualDisplay::picture(unsigned long window, const host::PictureFit& fit, int width,
                                             int height, const FrameRect& only) const {
  // A frame with no area gives nullopt before any connection is opened.
  if (width <= 0 || height <= 0) return std::nullopt;
  return grab(window, &fit, width, height, only);
}

bool VirtualDisplay::close_window(unsigned long window) const {
  Display* d = open_display(name_);
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that made the window; a nonzero status only
  // says the request was sent, not that the window closed.
  Status sent = XSendEvent(d, window, False, NoEventMask, &e);
  // XSync pushes the event out before the connection is closed.
  XSync(d, False);
  XCloseDisplay(d);
  return sent != 0;
}

}  // namespace quill_test

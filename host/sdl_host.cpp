// The SDL2 host: a real window, the mouse, keyboard and a monotonic clock.
//
// The game draws its own pointer. The host reports where its own pointer is over the
// picture, in frame pixels, and hides it there only (not over the black border or
// outside the window), so that the game's pointer sits under it and absolute devices
// (tablets, remote desktops, virtual machines) work; while the game asks for it the
// mouse is held in the window instead and its moves are reported as relative motion,
// absolute devices' included (host/held_pointer.h). Video memory is shown at poll and wait points when it has
// changed, at most once per display refresh: it is scaled into the window's own pixel
// memory with the aspect kept, and only the rectangles that changed are sent to the
// window system. No GPU is involved, so showing a ticking clock costs the pixels of
// the clock, not a redraw of the whole window (which, on a machine drawing OpenGL in
// software, would cost more than the game). Presenting never waits for vsync.
// The window system is read at most once a millisecond; short waits are plain sleeps.
// Once nothing has happened for a while (no input, nothing drawn) the game is taken to
// wait for the player: its waits stretch on the window system, which input ends at
// once, up to the next moment a stand-in said something falls due (wake_at: a
// countdown's end, a tick a loop watches, 40 ms on where the game waits for what the
// window system does not report: look_again_soon) and at most 250 ms. An idle screen
// that watches no clock thus wakes 4 times a second, one whose loop reads the clock at
// most 25 times, and either costs next to nothing.
// SIGTERM and SIGINT end the game as the window's close does (host/terminate_request.h):
// they wake any wait, and the next poll reports them as Quit.
//
// The window system may go away under the program (the X server ends): from then on
// the host calls it no more, and the next poll ends the game (DisplayLost) through its
// normal shutdown. The window itself is never destroyed here: it goes with the
// process, which the window system notices by itself; destroying it would call the
// window system from wherever the host ends, exit handlers included.
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/console_font.h"
#include "host/display_watch.h"
#include "host/files.h"
#include "host/held_pointer.h"
#include "host/host.h"
#include "host/pointer_map.h"
#include "host/sdl_calls.h"
#include "host/terminate_request.h"
#include "host/window_scaler.h"

namespace host {

namespace {

uint8_t sdl_to_scancode(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return scan::Escape;
    case SDL_SCANCODE_BACKSPACE: return scan::Backspace;
    case SDL_SCANCODE_TAB: return scan::Tab;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return scan::Enter;
    case SDL_SCANCODE_SPACE: return scan::Space;
    case SDL_SCANCODE_F11: return scan::F11;
    case SDL_SCANCODE_F12: return scan::F12;
    case SDL_SCANCODE_HOME: return scan::Home;
    case SDL_SCANCODE_UP: return scan::Up;
    case SDL_SCANCODE_PAGEUP: return scan::PageUp;
    case SDL_SCANCODE_LEFT: return scan::Left;
    case SDL_SCANCODE_RIGHT: return scan::Right;
    case SDL_SCANCODE_END: return scan::End;
    case SDL_SCANCODE_DOWN: return scan::Down;
    case SDL_SCANCODE_PAGEDOWN: return scan::PageDown;
    case SDL_SCANCODE_INSERT: return scan::Insert;
    case SDL_SCANCODE_DELETE: return scan::Delete;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return uint8_t(scan::F1 + (sc - SDL_SCANCODE_F1));
  static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return kLetters[sc - SDL_SCANCODE_A];
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return uint8_t(0x02 + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return 0x0B;
  return 0;
}

// The letter or digit the layout puts on a key, and whether it is a keypad key (whose
// digit counts only while Num Lock is on; without it the keypad is the cursor block).
void key_symbol(const SDL_Keysym& k, Event& ev) {
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) ev.sym = uint8_t(k.sym);
  if (k.sym >= SDLK_0 && k.sym <= SDLK_9) ev.sym = uint8_t(k.sym);
  static const struct {
    SDL_Scancode sc;
    char digit;
    uint8_t cursor_key;
  } kKeypad[] = {{SDL_SCANCODE_KP_0, '0', scan::Insert}, {SDL_SCANCODE_KP_1, '1', scan::End},
                 {SDL_SCANCODE_KP_2, '2', scan::Down},   {SDL_SCANCODE_KP_3, '3', scan::PageDown},
                 {SDL_SCANCODE_KP_4, '4', scan::Left},   {SDL_SCANCODE_KP_5, '5', 0},
                 {SDL_SCANCODE_KP_6, '6', scan::Right},  {SDL_SCANCODE_KP_7, '7', scan::Home},
                 {SDL_SCANCODE_KP_8, '8', scan::Up},     {SDL_SCANCODE_KP_9, '9', scan::PageUp},
                 {SDL_SCANCODE_KP_PERIOD, 0, scan::Delete}};
  for (const auto& kp : kKeypad) {
    if (k.scancode != kp.sc) continue;
    ev.keypad = true;
    if (k.mod & KMOD_NUM) {
      ev.sym = uint8_t(kp.digit);
    } else {
      ev.sym = 0;
      ev.scancode = kp.cursor_key;
    }
  }
}

// Decodes one UTF-8 sequence; returns the code point and advances p.
uint32_t utf8_next(const char*& p) {
  auto c = static_cast<unsigned char>(*p++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra && (static_cast<unsigned char>(*p) & 0xC0) == 0x80; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
  return cp;
}

// SDL's audio device pulling a platform's mixer: 44,100 Hz, 16-bit stereo.
class SdlAudio final : public AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> open(AudioRender render, void* user) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto a = std::unique_ptr<SdlAudio>(new SdlAudio(render, user));
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = a.get();
    a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (a->device_ == 0) return nullptr;  // the destructor gives the subsystem back
    SDL_PauseAudioDevice(a->device_, 0);
    return a;
  }
  ~SdlAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SdlAudio(AudioRender render, void* user) : render_(render), user_(user) {}
  static void pull(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<SdlAudio*>(self);
    a->render_(a->user_, reinterpret_cast<int16_t*>(stream), bytes / 4);
  }
  AudioRender render_;
  void* user_;
  SDL_AudioDeviceID device_ = 0;
};

class SdlHost final : public Host {
 public:
  explicit SdlHost(Options o) : Host(std::move(o)) {}

  bool open() {
    // A write to a window system that has gone is an error to handle, not the end of
    // the process.
    ::signal(SIGPIPE, SIG_IGN);
    // SDL is loaded now, for the window: a headless run never maps it.
    if (std::string why; !load_sdl(why)) {
      std::fprintf(stderr, "cannot open the window: %s\n", why.c_str());
      return false;
    }
    // SIGTERM and SIGINT are taken here, not by SDL: its handler only queues a quit
    // that is seen at the next read of the window system, which an idle wait may not
    // make until the player moves the mouse.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    watch_terminate_signals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
      return false;
    }
    // On X11 the window's pixel memory goes out through shared memory, rectangle by
    // rectangle; SDL would otherwise route it through OpenGL as a whole-window texture.
    // A setting in the environment still wins.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The largest whole multiple of 640 by 480 that fits the desktop (at least 1).
    int scale = 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = std::min(usable.w / 640, (usable.h - 40) / 480);
      scale = std::max(1, std::min(scale, 3));
    }
    window_ = SDL_CreateWindow("Quillmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                               480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
      return false;
    }
    if (!SDL_GetWindowSurface(window_)) {
      std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
      refresh_us_ = 1'000'000 / uint64_t(mode.refresh_rate);
    focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    watch_display_connection(window_);
    SDL_StartTextInput();
    SDL_DisableScreenSaver();  // a game in play is not idle
    start_ = SDL_GetPerformanceCounter();
    freq_ = SDL_GetPerformanceFrequency();
    return true;
  }

  bool headless() const override { return false; }

  uint64_t now_us() override {
    uint64_t t = SDL_GetPerformanceCounter() - start_;
    return uint64_t((__uint128_t(t) * 1'000'000) / freq_);
  }

  void sleep_us(uint64_t us) override {
    refresh();
    uint64_t end = now_us() + us;
    while (!quit_pending()) {
      uint64_t now = now_us();
      if (now >= end) break;
      uint64_t left = end - now;
      if (left < 2000) {
        // SDL_Delay counts whole milliseconds: a short sleep is slept exactly.
        std::this_thread::sleep_for(std::chrono::microseconds(left));
        break;
      }
      // A long sleep looks for a request to end now and then (the next poll takes it).
      SDL_Delay(uint32_t(std::min<uint64_t>(left / 1000 - 1, kSleepSliceMs)));
    }
    refresh();
  }

  bool poll_event(Event& ev) override {
    refresh();
    // Reading the window system costs several system calls; the game polls in tight
    // loops, so it is asked at most once per pump interval. What it queued meanwhile
    // is handed out from SDL's queue.
    uint64_t now = now_us();
    if (now - last_pump_ >= kPumpIntervalUs && !lost()) {
      SDL_PumpEvents();
      last_pump_ = now;
    }
    if (lost()) {
      // Once: the game ends through its shutdown, which may poll again.
      if (lost_reported_) return false;
      lost_reported_ = true;
      throw DisplayLost{};
    }
    if (quit_pending()) {
      // Once, as a close is: the shutdown that follows may poll again.
      quit_reported_ = true;
      ev = Event{};
      ev.kind = Event::Kind::Quit;
      return true;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      // Only where the pointer ended up matters of a run of uncaptured motion.
      if (e.type == SDL_MOUSEMOTION && !capturing() && next_is_motion()) continue;
      if (translate(e, ev)) {
        last_activity_ = now;
        return true;
      }
    }
    return false;
  }

  void wait_input_us(uint64_t us) override {
    refresh();
    if (lost()) {
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      return;
    }
    if (quit_pending() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    uint64_t now = now_us();
    if (wake_at_ <= now) wake_at_ = kNever;
    // No input and nothing drawn for a while: the game sits on a screen waiting for
    // the player, a few milliseconds a pass, and hundreds of wake-ups a second cost
    // more than all it does. Such waits are stretched, never past what a stand-in said
    // falls due; input still ends them at once, and the timer's catch-up runs the
    // interrupts that fell due meanwhile.
    if (now - last_activity_ >= kIdleAfterUs) us = std::max(us, std::min(kIdleWaitUs, wake_at_ - now));
    if (dirty_) {
      // Wake in time for the next refresh so the screen stays current.
      uint64_t due = last_upload_ + refresh_us_;
      us = std::min(us, due > now ? due - now : 0);
    }
    if (us <= kShortWaitUs) {
      // Waiting on the window system costs a dozen system calls each time; a short
      // wait is a plain sleep, and input that arrives meanwhile is read at the next poll.
      if (us) std::this_thread::sleep_for(std::chrono::microseconds(us));
    } else {
      wait_window_system(int((us + 999) / 1000));  // ends when input arrives
      last_pump_ = now_us();
    }
    refresh();
  }

  // A moment already past is forgotten here too: kept, it would hide a later one asked
  // for before the next wait (which would then stretch to its longest).
  void wake_at(uint64_t at_us) override { wake_at_ = wake_at_ <= now_us() ? at_us : std::min(wake_at_, at_us); }

  void set_display(const Display& d) override {
    display_ = d;
    dirty_ = true;
    forced_ = true;
    last_activity_ = now_us();
  }
  void display_changed() override {
    dirty_ = true;
    last_activity_ = now_us();
  }

  void set_pointer_captured(bool captured) override {
    if (captured == captured_) return;
    captured_ = captured;
    if (!lost()) apply_capture();
  }

  void warp_pointer(int x, int y) override {
    if (captured_ || !focused_ || lost()) return;
    int fw = 0, fh = 0;
    frame_size(fw, fh);
    PictureFit fit = picture_fit();
    if (fit.w <= 0 || fit.h <= 0) return;
    GamePoint w = game_to_window(fit, fw, fh, x, y);
    int win_w = 0, win_h = 0, px_w = 0, px_h = 0;
    window_sizes(win_w, win_h, px_w, px_h);
    // Motion queued before the jump would pull the pointer back where it was.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_WarpMouseInWindow(window_, px_w > 0 ? int(int64_t(w.x) * win_w / px_w) : w.x,
                          px_h > 0 ? int(int64_t(w.y) * win_h / px_h) : w.y);
    last_point_ = window_to_game(fit, fw, fh, w.x, w.y);
    has_point_ = true;
  }

  void set_title(const std::string& title) override {
    Host::set_title(title);
    SDL_SetWindowTitle(window_, title.c_str());
  }

  std::unique_ptr<AudioDevice> open_audio(AudioRender render, void* user) override {
    return SdlAudio::open(render, user);
  }

 private:
  static bool lost() { return display_connection_lost(); }
  // A signal asked the program to end and the game has not been told yet.
  bool quit_pending() const { return terminate_requested() && !quit_reported_; }

  // Waits up to ms for input from the window system. On X11 that is the connection's
  // descriptor, read by SDL once it has something: a connection hung up is noted as
  // lost without a call into Xlib (which SDL's own wait would make, on a dead display).
  // Input Xlib has already read (while the window's pixels went out, say) is taken at
  // once: the descriptor would not wake the wait for it, and with every pass waiting
  // here a click could sit unread until the next input came.
  // A signal asking the program to end wakes the wait too (its pipe is watched beside
  // the connection; elsewhere the wait is cut into slices).
  void wait_window_system(int ms) {
    int fd = display_connection_fd();
    if (fd < 0) {
      SDL_WaitEventTimeout(nullptr, std::min(ms, int(kSleepSliceMs)));
      return;
    }
    if (display_events_queued()) {
      SDL_PumpEvents();
      return;
    }
    // The pipe stays readable once written: watched only until the request is reported.
    pollfd p[2] = {{fd, POLLIN, 0}, {quit_pending() ? terminate_wake_fd() : -1, POLLIN, 0}};
    int n = ::poll(p, 2, ms);
    if (n > 0 && (p[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      mark_display_connection_lost();
      return;
    }
    if (n > 0 && p[0].revents) SDL_PumpEvents();
  }

  // Relative motion is reported while the game asks for a capture and the window has
  // the focus.
  bool capturing() const { return captured_ && focused_; }

  bool next_is_motion() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEMOTION;
  }

  // Takes the capture or lets it go as the game's wish and the focus say. The pointer
  // is held in the window and hidden; its moves are measured from place to place
  // (host/held_pointer.h), so that a pointer set to a place (an absolute device)
  // counts as much as one moved by a mouse.
  void apply_capture() {
    bool want = capturing();
    if (want == holding_) return;
    SDL_SetWindowGrab(window_, want ? SDL_TRUE : SDL_FALSE);
    holding_ = want;
    SDL_FlushEvent(SDL_MOUSEMOTION);  // motion of the other kind
    axis_x_.reset();
    axis_y_.reset();
    has_point_ = false;
    if (want) {
      SDL_ShowCursor(SDL_DISABLE);
      cursor_hidden_ = 1;
      held_.begin();
      put_back();
    } else {
      cursor_hidden_ = -1;  // shown again by place
    }
  }

  // Puts the held pointer in the middle of the window.
  void put_back() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const GamePoint middle{w / 2, h / 2};
    SDL_WarpMouseInWindow(window_, middle.x, middle.y);
    held_.put_at(middle, now_us());
  }

  // The held pointer seen at window position (x, y): the motion it made, if any.
  bool held_motion(int x, int y, Event& ev) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const HeldPointer::Seen s = held_.seen({x, y}, w, h, now_us());
    if (s.put_back) put_back();
    return motion(s.dx, s.dy, ev);
  }

  // The size of the frame shown, in frame pixels (the text screen's picture in text mode).
  void frame_size(int& w, int& h) const {
    if (display_.mode == Display::Mode::Graphics && display_.frame.pixels && display_.frame.width > 0 &&
        display_.frame.height > 0) {
      w = display_.frame.width;
      h = display_.frame.height;
    } else if (display_.mode == Display::Mode::Text && display_.text) {
      w = kTextCols * kConsoleGlyphW;
      h = kTextRows * kConsoleGlyphH;
    } else {
      w = 640;
      h = 480;
    }
  }

  // The window's size in the window system's units (those of pointer positions) and in pixels.
  void window_sizes(int& win_w, int& win_h, int& px_w, int& px_h) const {
    SDL_GetWindowSize(window_, &win_w, &win_h);
    px_w = win_w;
    px_h = win_h;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      px_w = surface->w;
      px_h = surface->h;
    }
  }

  PictureFit picture_fit() const {
    int fw = 0, fh = 0, win_w = 0, win_h = 0, px_w = 0, px_h = 0;
    frame_size(fw, fh);
    window_sizes(win_w, win_h, px_w, px_h);
    return fit_picture(fw, fh, px_w, px_h);
  }

  // The host pointer at window position (x, y), in the window system's units: hides the
  // host's cursor over the picture only, and reports the frame pixel under it when that
  // changed.
  bool place(int x, int y, Event& ev) {
    int fw = 0, fh = 0, win_w = 0, win_h = 0, px_w = 0, px_h = 0;
    frame_size(fw, fh);
    window_sizes(win_w, win_h, px_w, px_h);
    if (win_w > 0 && win_h > 0) {
      x = int(int64_t(x) * px_w / win_w);
      y = int(int64_t(y) * px_h / win_h);
    }
    PictureFit fit = fit_picture(fw, fh, px_w, px_h);
    int hide = on_picture(fit, x, y) ? 1 : 0;
    if (hide != cursor_hidden_) {
      SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
      cursor_hidden_ = hide;
    }
    GamePoint p = window_to_game(fit, fw, fh, x, y);
    if (has_point_ && p == last_point_) return false;
    last_point_ = p;
    has_point_ = true;
    ev.kind = Event::Kind::MouseMoveTo;
    ev.x = p.x;
    ev.y = p.y;
    return true;
  }

  // Motion while captured: window pixels to frame pixels, fractions carried.
  bool motion(int xrel, int yrel, Event& ev) {
    int fw = 0, fh = 0, win_w = 0, win_h = 0, px_w = 0, px_h = 0;
    frame_size(fw, fh);
    window_sizes(win_w, win_h, px_w, px_h);
    if (win_w > 0 && win_h > 0) {
      // Pixels per window-system unit are folded into the picture's size.
      PictureFit fit = fit_picture(fw, fh, px_w, px_h);
      ev.dx = axis_x_.take(xrel, fw, int(int64_t(fit.w) * win_w / std::max(px_w, 1)));
      ev.dy = axis_y_.take(yrel, fh, int(int64_t(fit.h) * win_h / std::max(px_h, 1)));
    }
    ev.kind = Event::Kind::MouseMotion;
    return ev.dx != 0 || ev.dy != 0;
  }

  bool translate(const SDL_Event& e, Event& ev) {
    ev = Event{};
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = Event::Kind::Quit;
        return true;
      case SDL_MOUSEMOTION:
        if (capturing()) return held_motion(e.motion.x, e.motion.y, ev);
        // Captured but without the focus: the game's pointer waits where it is.
        if (captured_) return false;
        return place(e.motion.x, e.motion.y, ev);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
        ev.kind = Event::Kind::MouseButton;
        ev.button = e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
        ev.down = e.type == SDL_MOUSEBUTTONDOWN;
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        ev.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        ev.scancode = sdl_to_scancode(e.key.keysym.scancode);
        key_symbol(e.key.keysym, ev);
        SDL_Keymod m = SDL_Keymod(e.key.keysym.mod);
        ev.mods = uint8_t(((m & KMOD_SHIFT) ? kModShift : 0) | ((m & KMOD_CTRL) ? kModCtrl : 0) |
                          ((m & KMOD_LALT) ? kModAlt : 0) | ((m & (KMOD_RALT | KMOD_MODE)) ? kModAltGr : 0));
        return true;
      }
      case SDL_TEXTINPUT: {
        // One event per code point: queue the rest.
        const char* p = e.text.text;
        if (!*p) return false;
        ev.kind = Event::Kind::Text;
        ev.ch = utf8_next(p);
        while (*p) {
          SDL_Event more{};
          more.type = SDL_TEXTINPUT;
          SDL_strlcpy(more.text.text, p, sizeof more.text.text);
          SDL_PushEvent(&more);
          break;
        }
        return true;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          apply_capture();
          ev.kind = focused_ ? Event::Kind::FocusGained : Event::Kind::FocusLost;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !captured_) {
          // The last motion inside may have stopped short of the edge the pointer
          // left by: the game's pointer goes to the edge nearest the host's.
          int gx = 0, gy = 0, wx = 0, wy = 0;
          SDL_GetGlobalMouseState(&gx, &gy);
          SDL_GetWindowPosition(window_, &wx, &wy);
          return place(gx - wx, gy - wy, ev);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          forced_ = true;
        return false;
      default:
        return false;
    }
  }

  // Shows video memory when it changed, at most once per display refresh. Every poll
  // and wait comes here: a moment files changed by another hand may be seen.
  void refresh() {
    outside_moment();
    if ((!dirty_ && !forced_) || lost()) return;
    uint64_t now = now_us();
    if (!forced_ && now - last_upload_ < refresh_us_) return;
    bool full = forced_ || redraw_all_;
    redraw_all_ = false;
    upload(full);
    last_upload_ = now;
    dirty_ = redraw_all_;  // a refused update is tried again at the next refresh
    forced_ = false;
  }

  void upload(bool full) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SourceFrame src;
    if (display_.mode == Display::Mode::Graphics && display_.frame.pixels) {
      src = source_of(display_.frame);
    } else {
      // The text screen (or nothing yet) is drawn through the common renderer.
      text_image_ = render_display(display_);
      src = source_of(text_image_);
    }
    const SDL_PixelFormat& f = *surface->format;
    WindowPixels dst{nullptr, surface->w, surface->h, surface->pitch,
                     WindowFormat{f.BytesPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask}};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    dst.pixels = static_cast<uint8_t*>(surface->pixels);
    std::vector<WindowRect> changed = scaler_.show(src, dst, full);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (changed.empty()) return;
    rects_.clear();
    for (const WindowRect& r : changed) rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    // A window resized meanwhile refuses the update: draw it whole at the next refresh.
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size())) != 0) redraw_all_ = true;
  }

  SDL_Window* window_ = nullptr;
  WindowScaler scaler_;
  std::vector<SDL_Rect> rects_;
  RgbImage text_image_;
  bool redraw_all_ = true;
  bool dirty_ = true, forced_ = true;
  uint64_t last_upload_ = 0;
  uint64_t refresh_us_ = 16'666;
  uint64_t start_ = 0, freq_ = 1;
  static constexpr uint64_t kPumpIntervalUs = 1000;
  static constexpr uint64_t kShortWaitUs = 2000;
  static constexpr uint64_t kIdleAfterUs = 200'000;  // no input, nothing drawn: idle
  static constexpr uint64_t kIdleWaitUs = 250'000;   // how long an idle wait may last
  static constexpr uint64_t kNever = UINT64_MAX;
  static constexpr uint64_t kSleepSliceMs = 40;      // a long sleep's slices
  uint64_t last_pump_ = 0;
  uint64_t last_activity_ = 0;
  uint64_t wake_at_ = kNever;    // the earliest moment a stand-in asked to be woken at

  // The pointer.
  bool captured_ = false;  // the game asks for relative motion
  bool focused_ = false;   // the window has the keyboard focus
  bool holding_ = false;  // the window holds the mouse
  HeldPointer held_;
  MotionAxis axis_x_, axis_y_;
  GamePoint last_point_;   // the frame pixel last reported
  bool has_point_ = false;
  int cursor_hidden_ = -1;  // the host cursor: 1 hidden, 0 shown, -1 not known

  bool lost_reported_ = false;  // DisplayLost has been thrown
  bool quit_reported_ = false;  // a signal's request to end has been reported
};

}  // namespace

std::unique_ptr<Host> make_sdl_host(Options o) {
  auto h = std::make_unique<SdlHost>(std::move(o));
  if (!h->open()) return nullptr;
  return h;
}

}  // namespace host

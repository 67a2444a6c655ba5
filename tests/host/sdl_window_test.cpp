// The SDL window on SDL's offscreen video driver: the screen is scaled to the window
// with its aspect kept, and a change to 800x600 and back is shown at once. Skipped
// where SDL cannot open a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

// A frame whose left half is one colour and right half another.
struct Frame {
  int width, height;
  host::PixelLayout layout;
  std::vector<uint16_t> pixels;
  Frame(int w, int h, host::PixelLayout l, uint16_t left, uint16_t right) : width(w), height(h), layout(l) {
    pixels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = x < w / 2 ? left : right;
  }
  host::Display display() const {
    host::Display d;
    d.mode = host::Display::Mode::Graphics;
    d.frame = {width, height, width * 2, layout, reinterpret_cast<const uint8_t*>(pixels.data())};
    return d;
  }
};

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    host_ = host::make_sdl_host(host::Options{});
    if (!host_) GTEST_SKIP() << "SDL cannot open a window here";
    for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    SDL_Quit();
  }

  // Lets the host show what it has (a poll is a display refresh point).
  void show() {
    host::Event ev;
    for (int i = 0; i < 3; ++i) {
      SDL_Delay(20);
      while (host_->poll_event(ev)) {
      }
    }
  }
  Rgb pixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_LockSurface(s);
    Uint32 v = 0;
    std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
  }

  std::unique_ptr<host::Host> host_;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlWindow, ScalesWithTheAspectKeptAndFollowsModeChanges) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w * 480, h * 640) << "the window opens at a multiple of 640x480";

  // A wide window: the 4:3 picture fills its height, centred, black beside it.
  SDL_SetWindowSize(window_, 1000, 600);
  show();
  Frame small(640, 480, host::PixelLayout::RGB555, 0x7C00, 0x001F);  // red | blue
  host_->set_display(small.display());
  show();
  const Rgb black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
  struct Probe {
    int x, y;
    Rgb want;
  };
  auto check = [&](const char* what, std::initializer_list<Probe> probes) {
    SCOPED_TRACE(what);
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.want) << "at " << p.x << "," << p.y;
  };
  // Picture at x 100..899: the halves meet at 500.
  check("640x480", {{50, 300, black}, {102, 5, red}, {495, 595, red}, {505, 300, blue}, {897, 300, blue},
                    {950, 300, black}});

  Frame big(800, 600, host::PixelLayout::RGB565, 0x001F, 0xF800);  // blue | red, the other way round
  host_->set_display(big.display());
  show();
  check("800x600", {{50, 300, black}, {102, 5, blue}, {495, 300, blue}, {505, 300, red}, {897, 595, red},
                    {950, 300, black}});

  host_->set_display(small.display());
  show();
  check("640x480 again", {{50, 300, black}, {102, 300, red}, {505, 300, blue}, {950, 300, black}});

  // A small change written into video memory is shown where it belongs, and nothing else moves.
  for (int y = 100; y < 110; ++y)
    for (int x = 600; x < 610; ++x) small.pixels[size_t(y) * 640 + x] = 0x03E0;  // green
  host_->display_changed();
  show();
  const Rgb green{0, 255, 0};
  check("a block drawn", {{100 + 600 * 800 / 640 + 2, 125 + 2, green}, {100 + 609 * 800 / 640, 137, green},
                          {100 + 600 * 800 / 640 - 2, 130, blue}, {102, 300, red}, {950, 300, black}});
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 600);
}

}  // namespace

// The window scaler: aspect kept and centred on black, then only what changed is
// redrawn and reported, in whatever pixel format the window keeps.
#include "host/window_scaler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using host::SourceFrame;
using host::WindowFormat;
using host::WindowRect;

using Rects = std::vector<WindowRect>;
Rects one(int x, int y, int w, int h) { return {WindowRect{x, y, w, h}}; }

constexpr uint16_t kRed555 = 0x7C00, kBlue555 = 0x001F, kWhite555 = 0x7FFF;

struct Frame {
  int w, h;
  std::vector<uint16_t> px;
  Frame(int w_, int h_, uint16_t left, uint16_t right) : w(w_), h(h_), px(size_t(w_) * h_) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = x < w / 2 ? left : right;
  }
  void fill(int x0, int y0, int x1, int y1, uint16_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) px[size_t(y) * w + x] = c;
  }
  SourceFrame source(SourceFrame::Kind kind = SourceFrame::Kind::RGB555) const {
    return {reinterpret_cast<const uint8_t*>(px.data()), w, h, w * 2, kind};
  }
};

struct Window {
  int w, h;
  WindowFormat format;
  std::vector<uint8_t> mem;
  Window(int w_, int h_, WindowFormat f = {}) : w(w_), h(h_), format(f), mem(size_t(w_) * h_ * f.bytes_per_pixel) {}
  host::WindowPixels pixels() { return {mem.data(), w, h, w * format.bytes_per_pixel, format}; }
  uint32_t at(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, &mem[(size_t(y) * w + x) * format.bytes_per_pixel], size_t(format.bytes_per_pixel));
    return v;
  }
  void scribble() { std::memset(mem.data(), 0x5A, mem.size()); }
};

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kScribble = 0x5A5A5A5A;

TEST(WindowScaler, FitsTheFrameWithItsAspectKeptOnBlack) {
  // 640x480 into 1000x600: the picture is 800x600 at x 100, the halves meet at 500.
  Frame frame(640, 480, kRed555, kBlue555);
  Window win(1000, 600);
  win.scribble();
  host::WindowScaler scaler;
  EXPECT_EQ(scaler.show(frame.source(), win.pixels(), false), one(0, 0, 1000, 600));
  struct Probe {
    int x, y;
    uint32_t want;
  } probes[] = {{0, 0, kBlack},   {99, 300, kBlack}, {100, 0, kRed},    {499, 599, kRed},
                {500, 0, kBlue},  {899, 599, kBlue}, {900, 300, kBlack}, {999, 599, kBlack}};
  for (const Probe& p : probes) EXPECT_EQ(win.at(p.x, p.y), p.want) << p.x << "," << p.y;

  // A tall window letter-boxes instead: 400x600 shows the picture 400x300 at y 150.
  Window tall(400, 600);
  EXPECT_EQ(scaler.show(frame.source(), tall.pixels(), false).size(), 1u);
  EXPECT_EQ(tall.at(200, 149), kBlack);
  EXPECT_EQ(tall.at(0, 150), kRed);
  EXPECT_EQ(tall.at(399, 449), kBlue);
  EXPECT_EQ(tall.at(200, 450), kBlack);
}

TEST(WindowScaler, RedrawsAndReportsOnlyWhatChanged) {
  Frame frame(640, 480, kRed555, kBlue555);
  Window win(1280, 960);
  host::WindowScaler scaler;
  scaler.show(frame.source(), win.pixels(), false);
  win.scribble();  // anything the scaler writes from now on shows

  EXPECT_TRUE(scaler.show(frame.source(), win.pixels(), false).empty()) << "nothing changed";
  EXPECT_EQ(win.at(640, 480), kScribble);

  // A 10x10 block at (10, 100): twice its size in the window, nothing else written.
  frame.fill(10, 100, 20, 110, kWhite555);
  EXPECT_EQ(scaler.show(frame.source(), win.pixels(), false), one(20, 200, 20, 20));
  EXPECT_EQ(win.at(20, 200), kWhite);
  EXPECT_EQ(win.at(39, 219), kWhite);
  EXPECT_EQ(win.at(19, 200), kScribble);
  EXPECT_EQ(win.at(40, 219), kScribble);
  EXPECT_EQ(win.at(20, 220), kScribble);

  // Changes far apart go out as rectangles of their own; near ones as one.
  frame.fill(0, 0, 1, 1, kWhite555);
  frame.fill(600, 400, 601, 401, kWhite555);
  EXPECT_EQ(scaler.show(frame.source(), win.pixels(), false),
            (Rects{{0, 0, 2, 2}, {1200, 800, 2, 2}}));
  frame.fill(5, 10, 6, 11, kBlue555);
  frame.fill(50, 20, 51, 21, kBlue555);
  EXPECT_EQ(scaler.show(frame.source(), win.pixels(), false), one(10, 20, 92, 22));

  // Asked for the whole window, it draws it all again.
  EXPECT_EQ(scaler.show(frame.source(), win.pixels(), true), one(0, 0, 1280, 960));
  EXPECT_EQ(win.at(640, 480), kBlue);
}

TEST(WindowScaler, ASmallChangeScaledByAFractionCoversEveryWindowPixelItShows) {
  // 640 into 800 (x1.25): source column 3 shows on window columns 4 (3.75 -> 4) to 4.
  Frame frame(640, 480, kRed555, kRed555);
  Window win(800, 600);
  host::WindowScaler scaler;
  scaler.show(frame.source(), win.pixels(), false);
  win.scribble();
  frame.fill(3, 3, 5, 5, kWhite555);
  auto rects = scaler.show(frame.source(), win.pixels(), false);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (WindowRect{4, 4, 3, 3}));  // columns 3..4 cover window 3.75..6.25: 4, 5, 6
  for (int y = 4; y < 7; ++y)
    for (int x = 4; x < 7; ++x) EXPECT_EQ(win.at(x, y), kWhite) << x << "," << y;
  EXPECT_EQ(win.at(3, 4), kScribble);
  EXPECT_EQ(win.at(7, 4), kScribble);
}

TEST(WindowScaler, SourceKindsAndWindowFormats) {
  const WindowFormat xrgb{}, argb{4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
      bgr565{2, 0x001F, 0x07E0, 0xF800, 0}, rgb24{3, 0xFF0000, 0x00FF00, 0x0000FF, 0};
  struct Case {
    const char* what;
    SourceFrame::Kind kind;
    uint16_t pixel;  // 16-bit sources
    WindowFormat format;
    uint32_t want;
  } cases[] = {
      {"5:5:5 orange", SourceFrame::Kind::RGB555, 0x7E00, xrgb, 0xFF8400},
      {"5:6:5 orange", SourceFrame::Kind::RGB565, 0xFC00, xrgb, 0xFF8200},
      {"alpha set", SourceFrame::Kind::RGB555, kBlue555, argb, 0xFF0000FF},
      {"16-bit window, blue first", SourceFrame::Kind::RGB555, kRed555, bgr565, 0x001F},
      {"24-bit window", SourceFrame::Kind::RGB565, 0x001F, rgb24, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame frame(8, 6, c.pixel, c.pixel);
    Window win(16, 12, c.format);
    host::WindowScaler scaler;
    scaler.show(frame.source(c.kind), win.pixels(), false);
    EXPECT_EQ(win.at(15, 11) & (c.format.bytes_per_pixel == 4 ? 0xFFFFFFFFu : (1u << (8 * c.format.bytes_per_pixel)) - 1),
              c.want);
  }

  // 8-bit RGB (the text screen), and a change of window format redraws everything.
  std::vector<uint8_t> rgb(4 * 3 * 3, 0);
  rgb[0] = 0xAA, rgb[1] = 0x55, rgb[2] = 0x00;
  SourceFrame text{rgb.data(), 4, 3, 12, SourceFrame::Kind::RGB24};
  Window win(8, 6);
  host::WindowScaler scaler;
  scaler.show(text, win.pixels(), false);
  EXPECT_EQ(win.at(1, 1), 0xAA5500u);
  EXPECT_EQ(win.at(2, 0), kBlack);
  Window other(8, 6, argb);
  EXPECT_EQ(scaler.show(text, other.pixels(), false), one(0, 0, 8, 6));
  EXPECT_EQ(other.at(1, 1), 0xFFAA5500u);
}

TEST(WindowScaler, NothingToShowOrNowhereToShowItWritesNothing) {
  Frame frame(640, 480, kRed555, kBlue555);
  host::WindowScaler scaler;
  Window win(4, 4);
  EXPECT_TRUE(scaler.show(SourceFrame{}, win.pixels(), false).empty());
  EXPECT_TRUE(scaler.show(frame.source(), host::WindowPixels{}, false).empty());
  // A 1x1 window has no room for a single row of a 4:3 picture: it is only black.
  Window sliver(1, 1);
  sliver.scribble();
  EXPECT_EQ(scaler.show(frame.source(), sliver.pixels(), false), one(0, 0, 1, 1));
  EXPECT_EQ(sliver.at(0, 0) & 0xFFFFFF, kBlack);
}

}  // namespace

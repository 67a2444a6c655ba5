// Shows a frame in a window's pixel memory: scaled to fit with its aspect kept,
// centred on black, and after the first time only where the frame changed.
//
// The game draws whole screens in software and then changes small parts of them
// (a clock, the pointer), so the window is sent only the rectangles that differ
// from what it last showed. No window system is called here: the SDL host hands
// in the window's memory and sends the rectangles this returns.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host {

// How the window's memory holds a pixel: bytes per pixel (2, 3 or 4) and, per
// colour, a mask and shift as for a packed little-endian pixel; alpha bits are set.
struct WindowFormat {
  int bytes_per_pixel = 4;
  uint32_t rmask = 0x00FF0000, gmask = 0x0000FF00, bmask = 0x000000FF, amask = 0;
  bool operator==(const WindowFormat&) const = default;
  uint32_t map(uint8_t r, uint8_t g, uint8_t b) const;
};

// The window's pixel memory, written in place.
struct WindowPixels {
  uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  WindowFormat format;
};

// A frame to show: 16-bit 5:5:5 or 5:6:5 pixels, or 8-bit RGB triples.
struct SourceFrame {
  enum class Kind : uint8_t { RGB555, RGB565, RGB24 };
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  Kind kind = Kind::RGB555;
  int bytes_per_pixel() const { return kind == Kind::RGB24 ? 3 : 2; }
};

SourceFrame source_of(const FrameView& f);
SourceFrame source_of(const RgbImage& img);

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowScaler {
 public:
  // Draws `src` into `dst`. With `full`, or when the frame's size or kind, the
  // window's size or its format changed since the last call, the whole window is
  // drawn (black around the picture); otherwise only what differs from the frame
  // last shown. Returns the window rectangles written, for the window system.
  std::vector<WindowRect> show(const SourceFrame& src, const WindowPixels& dst, bool full);

 private:
  struct Band {
    int y0, y1, x0, x1;  // source rows [y0, y1), columns [x0, x1)
  };
  void prepare(const SourceFrame& src, const WindowPixels& dst);
  void draw_band(const SourceFrame& src, const WindowPixels& dst, const Band& b, std::vector<WindowRect>& out);
  void convert_row(const SourceFrame& src, int y, int x0, int x1);
  std::vector<Band> changed_bands(const SourceFrame& src);
  void remember(const SourceFrame& src, int y0, int y1);  // source rows [y0, y1) as now shown

  // What was last shown and where.
  int src_w_ = 0, src_h_ = 0;
  SourceFrame::Kind kind_ = SourceFrame::Kind::RGB555;
  int win_w_ = 0, win_h_ = 0;
  WindowFormat format_;
  bool shown_ = false;
  std::vector<uint8_t> last_;  // the frame last shown, rows packed

  // The picture's place in the window and which source pixel each window pixel shows.
  int pic_x_ = 0, pic_y_ = 0, pic_w_ = 0, pic_h_ = 0;
  std::vector<int> src_x_of_;  // per picture column

  // Window pixel values: every 16-bit pixel of the current kind, and one source row.
  std::vector<uint32_t> lut_;
  SourceFrame::Kind lut_kind_ = SourceFrame::Kind::RGB24;
  WindowFormat lut_format_;
  std::vector<uint32_t> row_;
};

}  // namespace host

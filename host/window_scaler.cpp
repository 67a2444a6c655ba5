/*
 * Scales a 16-bit (RGB565 or RGB555) or 24-bit source frame into a window buffer of any RGB mask
 * layout, letterboxed by fit_picture. It returns the window rectangles it changed. show redraws
 * everything on the first call or whenever a size, the source kind or the window format changes;
 * otherwise it diffs the source against last_ into bands. prepare caches the fit, a column map
 * and, for 16-bit sources, a 65536-entry colour table. draw_band samples nearest neighbours, and
 * remember copies drawn rows into last_.
 */
#include "host/window_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/pointer_map.h"

namespace host {

namespace {

// Places an 8-bit colour field under a mask (its top bits when the mask is narrower).
uint32_t place(uint8_t v, uint32_t mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  // Example: mask 0xF800 has shift 11 and 5 bits, so v = 0xFF becomes 0x1F << 11 = 0xF800; a
  // 10-bit mask would take v << 2.
  uint32_t field = bits >= 8 ? uint32_t(v) << (bits - 8) : uint32_t(v) >> (8 - bits);
  return (field << shift) & mask;
}

void store(uint8_t* at, uint32_t value, int bytes) {
  if (bytes == 4) {
    // Four-byte pixels are copied in native order; narrower ones are written low byte first.
    std::memcpy(at, &value, 4);
  } else {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
  }
}

// Source rows that differ by fewer than this many unchanged rows go out as one rectangle.
constexpr int kMergeGapRows = 16;

}  // namespace

uint32_t WindowFormat::map(uint8_t r, uint8_t g, uint8_t b) const {
  // The alpha mask is set in full, so every mapped pixel is opaque.
  return place(r, rmask) | place(g, gmask) | place(b, bmask) | amask;
}

SourceFrame source_of(const FrameView& f) {
  return {f.pixels, f.width, f.height, f.pitch,
          f.layout == PixelLayout::RGB565 ? SourceFrame::Kind::RGB565 : SourceFrame::Kind::RGB555};
}

SourceFrame source_of(const RgbImage& img) {
  return {img.rgb.data(), img.width, img.height, img.width * 3, SourceFrame::Kind::RGB24};
}

void WindowScaler::prepare(const SourceFrame& src, const WindowPixels& dst) {
  src_w_ = src.width;
  src_h_ = src.height;
  kind_ = src.kind;
  win_w_ = dst.width;
  win_h_ = dst.height;
  format_ = dst.format;
  const PictureFit fit = fit_picture(src_w_, src_h_, win_w_, win_h_);
  pic_x_ = fit.x;
  pic_y_ = fit.y;
  pic_w_ = fit.w;
  pic_h_ = fit.h;
  src_x_of_.resize(size_t(pic_w_));
  // Each picture column takes the source column below it: with 320 source and 640 picture columns,
  // column 3 reads 960 / 640 = 1.
  for (int x = 0; x < pic_w_; ++x) src_x_of_[size_t(x)] = int(int64_t(x) * src_w_ / pic_w_);
  row_.resize(size_t(src_w_));
  // The table is rebuilt only when the 16-bit kind or the window format changes; 24-bit sources
  // are mapped pixel by pixel in convert_row.
  if (src.kind != SourceFrame::Kind::RGB24 && (lut_kind_ != src.kind || !(lut_format_ == dst.format))) {
    PixelLayout layout = src.kind == SourceFrame::Kind::RGB565 ? PixelLayout::RGB565 : PixelLayout::RGB555;
    lut_.resize(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
      Rgb8 c = expand_pixel(uint16_t(p), layout);
      lut_[p] = dst.format.map(c.r, c.g, c.b);
    }
    lut_kind_ = src.kind;
    lut_format_ = dst.format;
  }
}

void WindowScaler::convert_row(const SourceFrame& src, int y, int x0, int x1) {
  const uint8_t* in = src.pixels + size_t(y) * size_t(src.pitch);
  if (src.kind == SourceFrame::Kind::RGB24) {
    for (int x = x0; x < x1; ++x) row_[size_t(x)] = format_.map(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
  } else {
    // The two source bytes are read as a little-endian 16-bit value that indexes the table.
    for (int x = x0; x < x1; ++x) row_[size_t(x)] = lut_[uint16_t(in[2 * x] | in[2 * x + 1] << 8)];
  }
}

std::vector<WindowScaler::Band> WindowScaler::changed_bands(const SourceFrame& src) {
  std::vector<Band> bands;
  const size_t row_bytes = size_t(src_w_) * size_t(src.bytes_per_pixel());
  const int bpp = src.bytes_per_pixel();
  for (int y = 0; y < src_h_; ++y) {
    const uint8_t* now = src.pixels + size_t(y) * size_t(src.pitch);
    const uint8_t* was = &last_[size_t(y) * row_bytes];
    // Equal rows are skipped, so both scans below stop inside the row at a differing byte.
    if (std::memcmp(now, was, row_bytes) == 0) continue;
    size_t first = 0, last = row_bytes;
    while (now[first] == was[first]) ++first;
    while (now[last - 1] == was[last - 1]) --last;
    // The differing bytes are widened to whole pixels: bytes [5, 9) at 2 bytes per pixel give
    // columns [2, 5).
    int x0 = int(first) / bpp, x1 = int(last + size_t(bpp) - 1) / bpp;
    // y1 is exclusive, so y - y1 counts the unchanged rows between; with y1 = 10 and y = 25 that
    // is 15, which is under 16, so the rows merge and the band widens to cover both column ranges.
    if (!bands.empty() && y - bands.back().y1 < kMergeGapRows) {
      Band& b = bands.back();
      b.y1 = y + 1;
      b.x0 = std::min(b.x0, x0);
      b.x1 = std::max(b.x1, x1);
    } else {
      bands.push_back({y, y + 1, x0, x1});
    }
  }
  return bands;
}

void WindowScaler::remember(const SourceFrame& src, int y0, int y1) {
  const size_t row_bytes = size_t(src_w_) * size_t(src.bytes_per_pixel());
  // The resize keeps the earlier contents while the frame size stays the same, and the rows not
  // copied here stay as last shown.
  last_.resize(row_bytes * size_t(src_h_));
  for (int y = y0; y < y1; ++y)
    std::memcpy(&last_[size_t(y) * row_bytes], src.pixels + size_t(y) * size_t(src.pitch), row_bytes);
}

void WindowScaler::draw_band(const SourceFrame& src, const WindowPixels& dst, const Band& b,
                             std::vector<WindowRect>& out) {
  // The window rows and columns that show source rows [y0, y1) and columns [x0, x1):
  // the first window pixel whose source is at or past each edge.
  auto first_at = [](int s, int src_len, int pic_len) { return int((int64_t(s) * pic_len + src_len - 1) / src_len); };
  const int wy0 = first_at(b.y0, src_h_, pic_h_), wy1 = first_at(b.y1, src_h_, pic_h_);
  const int wx0 = first_at(b.x0, src_w_, pic_w_), wx1 = first_at(b.x1, src_w_, pic_w_);
  if (wy0 >= wy1 || wx0 >= wx1) return;
  const int bytes = dst.format.bytes_per_pixel;
  int converted = -1;
  const uint8_t* previous = nullptr;
  for (int wy = wy0; wy < wy1; ++wy) {
    int sy = int(int64_t(wy) * src_h_ / pic_h_);
    uint8_t* out_row = dst.pixels + size_t(pic_y_ + wy) * size_t(dst.pitch) + size_t(pic_x_ + wx0) * size_t(bytes);
    // When scaling up, consecutive window rows share a source row, so the converted row is copied
    // rather than mapped again.
    if (sy == converted && previous) {
      // The same source row again (scaled up): copy the window row just written.
      std::memcpy(out_row, previous, size_t(wx1 - wx0) * size_t(bytes));
    } else {
      convert_row(src, sy, b.x0, b.x1);
      const int* src_x = &src_x_of_[size_t(wx0)];
      const int n = wx1 - wx0;
      if (bytes == 4) {
        for (int i = 0; i < n; ++i) std::memcpy(out_row + 4 * size_t(i), &row_[size_t(src_x[i])], 4);
      } else {
        for (int i = 0; i < n; ++i) store(out_row + size_t(i) * size_t(bytes), row_[size_t(src_x[i])], bytes);
      }
      converted = sy;
    }
    previous = out_row;
  }
  // The rectangle is in window coordinates, offset by the picture's place in the window.
  out.push_back({pic_x_ + wx0, pic_y_ + wy0, wx1 - wx0, wy1 - wy0});
}

std::vector<WindowRect> WindowScaler::show(const SourceFrame& src, const WindowPixels& dst, bool full) {
  std::vector<WindowRect> out;
  if (!src.pixels || src.width <= 0 || src.height <= 0 || !dst.pixels || dst.width <= 0 || dst.height <= 0)
    return out;
  // Any change in geometry or format invalidates the cached fit, the colour table and the last_
  // contents, so the whole frame is drawn again.
  if (!shown_ || src.width != src_w_ || src.height != src_h_ || src.kind != kind_ || dst.width != win_w_ ||
      dst.height != win_h_ || !(dst.format == format_))
    full = true;
  std::vector<Band> bands;
  if (full) {
    prepare(src, dst);
    // Black around the picture; the picture itself is drawn below.
    const uint32_t black = dst.format.map(0, 0, 0);
    const int bytes = dst.format.bytes_per_pixel;
    auto fill_black = [&](int y, int x0, int x1) {
      uint8_t* row = dst.pixels + size_t(y) * size_t(dst.pitch);
      for (int x = x0; x < x1; ++x) store(row + size_t(x) * size_t(bytes), black, bytes);
    };
    for (int y = 0; y < dst.height; ++y) {
      // With no picture width, every row is all border.
      if (y < pic_y_ || y >= pic_y_ + pic_h_ || pic_w_ == 0) {
        fill_black(y, 0, dst.width);
      } else {
        fill_black(y, 0, pic_x_);
        fill_black(y, pic_x_ + pic_w_, dst.width);
      }
    }
    // A full redraw is one band over the whole source, which also refills last_ completely.
    bands.push_back({0, src_h_, 0, src_w_});
  } else {
    bands = changed_bands(src);
  }
  for (const Band& b : bands) {
    draw_band(src, dst, b, out);
    // Rows are remembered only after they are drawn, so the next diff compares against what the
    // window shows.
    remember(src, b.y0, b.y1);
  }
  // A full redraw also painted the borders, so the whole window is reported.
  if (full) out.assign(1, WindowRect{0, 0, dst.width, dst.height});
  shown_ = true;
  return out;
}

}  // namespace host

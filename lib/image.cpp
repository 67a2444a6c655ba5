#include "lib/image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <cstring>
#include <optional>
#include <string_view>

#include "host/files.h"
#include "lib/file_names.h"
#include "lib/gfx.h"
#include "lib/picture_decode.h"
#include "lib/report.h"

ImageRecord* image_cache = nullptr;

namespace {

// What a draw with IMG_DROP_AFTER returns: the record itself is gone by then.
ImageRecord dropped_record;

// The pixels of the largest picture let go: a large picture loaded and dropped again
// and again then reuses memory instead of taking fresh pages each time.
std::vector<uint16_t> g_spare_pixels;
constexpr size_t kMaxKeptPixels = size_t(1) << 20;

void keep_spare(std::vector<uint16_t>&& pixels) {
  if (pixels.capacity() > g_spare_pixels.capacity() && pixels.capacity() <= kMaxKeptPixels)
    g_spare_pixels = std::move(pixels);
}

std::string_view base_name(const char* path) { return path ? file_name_part(path) : ""; }

// The name the file is opened by: a longer extension cut to its first three characters.
std::string open_name(const char* path) {
  std::string name = path;
  const char* ext = file_extension(file_name_part(path));
  if (ext && std::strlen(ext) > 3) name.resize(size_t(ext - path) + 3);
  return name;
}

const char* format_name(PictureFormat format) {
  return format == PictureFormat::Gph ? "GPH picture" : format == PictureFormat::Ovg ? "OVG picture" : "PCX picture";
}

// A picture file read a piece at a time through a buffer on the reader's stack: even
// the largest picture costs no memory beyond its pixels, and fresh memory is dear
// (every page of it is zeroed and mapped by the system at its first touch).
class PictureFile final : public PictureBytes {
 public:
  explicit PictureFile(const std::string& name) : file_(name) {}
  // Whether the file could be opened and is not too large to be a picture.
  bool readable() const { return file_.is_open() && file_.size() <= kPictureMaxFileBytes; }
  size_t size() const override { return readable() ? size_t(file_.size()) : 0; }
  std::span<const uint8_t> piece_at(size_t offset) override {
    if (offset >= held_from_ && offset < held_from_ + held_)
      return std::span<const uint8_t>(buffer_ + (offset - held_from_), held_ - (offset - held_from_));
    const size_t want = std::min(sizeof buffer_, size() > offset ? size() - offset : 0);
    const long got = want ? file_.read_at(offset, buffer_, want) : 0;
    held_from_ = offset;
    held_ = got > 0 ? size_t(got) : 0;
    return std::span<const uint8_t>(buffer_, held_);
  }

 private:
  host::FileReader file_;
  uint8_t buffer_[32768];
  size_t held_from_ = 0, held_ = 0;
};

// Opens a picture and reads its header; what failed is reported (but for the names
// that mean "no picture"), and false returned.
bool start_picture(const char* path, PictureFormat format, PictureFile& file, PictureRows& rows) {
  if (rows.start(format, file)) return true;
  const std::string name = open_name(path);
  if (!host::is_placeholder_name(name))
    report_file_problem(name, file.readable() ? report_unreadable(file.size(), format_name(format)) : "cannot be read");
  return false;
}

ImageRecord* load_with(const char* path, PictureFormat format) {
  if (!path) return nullptr;
  PictureFile file(open_name(path));
  PictureRows rows;
  if (!start_picture(path, format, file, rows)) return nullptr;
  const size_t count = size_t(rows.width()) * size_t(rows.height());
  std::vector<uint16_t> pixels;
  if (g_spare_pixels.capacity() >= count && g_spare_pixels.capacity() <= 2 * count) {
    // Every pixel is written below: the spare keeps none of its old pixels.
    pixels = std::move(g_spare_pixels);
    g_spare_pixels.clear();
  }
  pixels.resize(count);
  rows.read_all(pixels.data());
  ImageRecord* rec = img_cache_add(path);
  if (!rec) return nullptr;
  rec->width = int16_t(rows.width());
  rec->height = int16_t(rows.height());
  rec->transparent = rows.transparent();
  rec->pixels = std::move(pixels);
  return rec;
}

// The format a path's extension names (cut to three characters), or none.
std::optional<PictureFormat> format_of(const char* path) {
  const char* ext = file_extension(file_name_part(path));
  if (!ext || std::strlen(ext) < 3) return std::nullopt;
  std::string_view e(ext, 3);
  if (host::iequals(e, "gph")) return PictureFormat::Gph;
  if (host::iequals(e, "ovg")) return PictureFormat::Ovg;
  if (host::iequals(e, "pcx")) return PictureFormat::Pcx;
  return std::nullopt;
}

// A picture drawn once and dropped that is not in the cache is decoded straight onto
// the target as its file is read, a row at a time: what the cache would hold for a
// moment is never made.
ImageRecord* draw_uncached(int x, int y, bool skip, const char* path, PictureFormat format, DrawTarget target) {
  PictureFile file(open_name(path));
  PictureRows rows;
  if (!start_picture(path, format, file, rows)) return nullptr;
  std::vector<uint16_t> row(size_t(rows.width()));
  for (int j = 0; j < rows.height(); ++j) {
    rows.next_row(row.data());
    screen_put_row(x, y + j, rows.width(), row.data(), skip, rows.transparent(), target);
  }
  return &dropped_record;
}

// Float coordinates truncated toward zero, kept within a range that cannot overflow.
int trunc_coord(float v) {
  if (!(v > -100000.0f)) return -100000;
  if (!(v < 100000.0f)) return 100000;
  return int(v);
}

// A filled cell of a scaled picture, cut to the screen first so huge factors stay cheap.
void fill_cell(int x1, int y1, int x2, int y2, uint16_t colour, DrawTarget target) {
  int w = screen_width(), h = screen_height();
  if (x2 + 1 < 0 || x1 >= w || y2 < 0 || y1 >= h) return;
  gfx_fill_rect(std::max(x1, -1), std::max(y1, 0), std::min(x2, w), std::min(y2, h - 1), colour, target);
}

ImageRecord* finish(ImageRecord* rec, int flags, const char* path) {
  if (flags & IMG_DROP_AFTER) {
    img_free(path);
    return &dropped_record;
  }
  return rec;
}

}  // namespace

uint16_t gfx_scale_colour(uint16_t colour, float factor) {
  auto channel = [&](int shift) {
    float v = float((colour >> shift) & 31) * factor;
    if (!(v < 31.0f)) return 31;  // limited to 31 (NaN too)
    return int(std::max(v, -65536.0f)) & 31;
  };
  return uint16_t(channel(10) << 10 | channel(5) << 5 | channel(0));
}

uint16_t pixel_scale_555(uint16_t colour, float factor) { return gfx_scale_colour(colour, factor); }

ImageRecord* img_find(const char* path) {
  std::string_view key = base_name(path);
  for (ImageRecord* r = image_cache; r; r = r->next)
    if (host::iequals(r->name, key)) return r;
  return nullptr;
}

ImageRecord* img_cache_add(const char* path) {
  auto rec = std::unique_ptr<ImageRecord>(new (std::nothrow) ImageRecord);
  if (!rec) return nullptr;
  rec->name = std::string(base_name(path));
  rec->next = image_cache;
  image_cache = rec.release();
  return image_cache;
}

int img_free(const char* path) {
  std::string_view key = base_name(path);
  for (ImageRecord** link = &image_cache; *link; link = &(*link)->next) {
    if (host::iequals((*link)->name, key)) {
      std::unique_ptr<ImageRecord> gone(*link);
      *link = gone->next;
      keep_spare(std::move(gone->pixels));
      return 1;
    }
  }
  return 0;
}

void img_free_all() {
  while (image_cache) {
    std::unique_ptr<ImageRecord> gone(image_cache);
    image_cache = gone->next;
  }
  g_spare_pixels = {};
}

ImageRecord* img_load_gph(const char* path) { return load_with(path, PictureFormat::Gph); }
ImageRecord* img_load_ovg(const char* path) { return load_with(path, PictureFormat::Ovg); }
ImageRecord* img_load_pcx(const char* path) { return load_with(path, PictureFormat::Pcx); }

ImageRecord* img_load(const char* path) {
  if (!path) return nullptr;
  if (ImageRecord* r = img_find(path)) return r;
  auto format = format_of(path);
  return format ? load_with(path, *format) : nullptr;
}

ImageRecord* img_draw(int x, int y, int flags, const char* path, DrawTarget target) {
  if (path && (flags & IMG_DROP_AFTER) && !img_find(path)) {
    auto format = format_of(path);
    return format ? draw_uncached(x, y, flags & IMG_SKIP_TRANSPARENT, path, *format, target) : nullptr;
  }
  ImageRecord* rec = img_load(path);
  if (!rec) return nullptr;
  bool skip = flags & IMG_SKIP_TRANSPARENT;
  for (int j = 0; j < rec->height; ++j)
    screen_put_row(x, y + j, rec->width, &rec->pixels[size_t(j) * rec->width], skip, rec->transparent, target);
  return finish(rec, flags, path);
}

ImageRecord* img_tile(int x1, int y1, int x2, int y2, const char* path, DrawTarget target) {
  ImageRecord* rec = img_load(path);
  if (!rec) return nullptr;
  int w = rec->width, h = rec->height;
  // Only copies that can reach the screen are visited.
  int sw = screen_width(), sh = screen_height();
  for (int ty = y1; ty < y2 && ty < sh; ty += h) {
    if (ty + h <= 0) continue;
    for (int tx = x1; tx <= x2 && tx < sw; tx += w) {
      if (tx + w <= 0) continue;
      // The whole copy in one call: rows ty up to y2 (not included), columns to x2.
      screen_put_block(tx, ty, std::min(tx + w - 1, x2), std::min(ty + h, y2), w, rec->pixels.data(), target);
    }
  }
  return rec;
}

ImageRecord* img_draw_scaled(int x, int y, int flags, float factor, const char* path, DrawTarget target) {
  ImageRecord* rec = img_load(path);
  if (!rec) return nullptr;
  bool skip = flags & IMG_SKIP_TRANSPARENT;
  // Screen positions grow with the picture's rows and columns, so the rows and columns
  // before the screen are passed over and the loops end where the screen does.
  const int sw = screen_width(), sh = screen_height();
  if (factor > 0.0f && factor <= 1.0f) {
    float step = 1.0f / factor;
    for (int vi = 0;; ++vi) {
      float v = float(vi) * step;
      if (!(v < float(rec->height))) break;
      const int sy = y + trunc_coord(factor * v);
      if (sy >= sh) break;
      if (sy < 0) continue;
      for (int ui = 0;; ++ui) {
        float u = float(ui) * step;
        if (!(u < float(rec->width))) break;
        const int sx = x + trunc_coord(factor * u);
        if (sx >= sw) break;
        if (sx < 0) continue;
        uint16_t p = rec->pixels[size_t(int(v)) * rec->width + size_t(int(u))];
        if (skip && p == rec->transparent) continue;
        screen_put_pixel(sx, sy, p, target);
      }
    }
  } else if (factor > 1.0f) {
    for (int j = 0; j < rec->height; ++j) {
      const int y1 = trunc_coord(float(y) + factor * float(j)), y2 = trunc_coord(float(y) + factor * float(j + 1));
      if (y1 >= sh) break;
      if (y2 < 0) continue;
      for (int k = 0; k < rec->width; ++k) {
        const int x1 = trunc_coord(float(x) + factor * float(k)), x2 = trunc_coord(float(x) + factor * float(k + 1));
        if (x1 >= sw) break;
        if (x2 + 1 < 0) continue;
        uint16_t p = rec->pixels[size_t(j) * rec->width + k];
        if (skip && p == rec->transparent) continue;
        fill_cell(x1, y1, x2, y2, p, target);
      }
    }
  }
  return finish(rec, flags, path);
}

// Each picture row j fills, in every column, a span of screen rows from
// bottom - 2j to bottom - factor (j - 1), one column wide (a fill of one column reaches
// the next as well); later rows and columns draw over earlier ones. The spans overlap
// heavily, so each screen column is painted from the last row back and every screen
// pixel written once, by the row that would have drawn it last.
ImageRecord* img_draw_flipped_stretched(int x, int y, float factor, int flags, const char* path, DrawTarget target) {
  ImageRecord* rec = img_load(path);
  if (!rec) return nullptr;
  const int sw = screen_width(), sh = screen_height();
  const int width = rec->width, height = rec->height;
  float bottom = float(y) + factor * float(height);
  // Each row's span, cut to the screen (first > last: none).
  std::vector<std::pair<int, int>> spans(size_t(std::max(height, 0)));
  int lowest = sh, highest = -1;  // the rows any span covers
  for (int j = 0; j < height; ++j) {
    const int y1 = trunc_coord(bottom - 2.0f * float(j)), y2 = trunc_coord(bottom - factor * float(j - 1));
    spans[size_t(j)] = y2 < 0 || y1 >= sh ? std::pair{1, 0} : std::pair{std::max(y1, 0), std::min(y2, sh - 1)};
    if (spans[size_t(j)].first <= spans[size_t(j)].second) {
      lowest = std::min(lowest, spans[size_t(j)].first);
      highest = std::max(highest, spans[size_t(j)].second);
    }
  }
  if (highest < 0) return finish(rec, flags, path);
  // next[r]: the first row at or below r not yet painted in this column.
  std::vector<int> next(size_t(std::max(sh, 0)) + 1);
  auto unpainted = [&](int r) {
    while (next[size_t(r)] != r) {
      next[size_t(r)] = next[size_t(next[size_t(r)])];
      r = next[size_t(r)];
    }
    return r;
  };
  const int64_t first_col = std::max<int64_t>(0, x), last_col = std::min<int64_t>(sw - 1, int64_t(x) + width);
  for (int64_t col = first_col; col <= last_col; ++col) {
    for (int r = lowest; r <= highest + 1; ++r) next[size_t(r)] = r;
    // Picture column col - x draws here, and column col - x - 1 reaches over; the first wins.
    const int64_t k = col - x;
    for (int j = height - 1; j >= 0; --j) {
      const auto [r1, r2] = spans[size_t(j)];
      if (r1 > r2) continue;
      const uint16_t* line = &rec->pixels[size_t(j) * size_t(width)];
      const uint16_t* p = nullptr;
      if (k < width && line[k] != rec->transparent) p = &line[k];
      else if (k >= 1 && line[k - 1] != rec->transparent) p = &line[k - 1];
      if (!p) continue;
      for (int r = unpainted(r1); r <= r2; r = unpainted(r + 1)) {
        screen_put_pixel(int(col), r, *p, target);
        next[size_t(r)] = r + 1;
      }
    }
  }
  return finish(rec, flags, path);
}

int img_scale_colours(const char* path, float factor) {
  ImageRecord* rec = img_load(path);
  if (!rec) return 0;
  for (uint16_t& p : rec->pixels)
    if (p != rec->transparent) p = gfx_scale_colour(p, factor);
  return 1;
}

#include "lib/picture_decode.h"

#include <algorithm>
#include <cstring>

namespace {

uint16_t rd16(std::span<const uint8_t> f, size_t at) { return uint16_t(f[at] | (f[at + 1] << 8)); }
int32_t rd32(std::span<const uint8_t> f, size_t at) {
  return int32_t(uint32_t(rd16(f, at)) | (uint32_t(rd16(f, at + 2)) << 16));
}

bool side_ok(long v) { return v >= 1 && v <= kPictureMaxSide; }

std::optional<DecodedPicture> blank(long width, long height, std::vector<uint16_t>& storage) {
  if (!side_ok(width) || !side_ok(height)) return std::nullopt;
  DecodedPicture p;
  p.width = int(width);
  p.height = int(height);
  p.pixels = std::move(storage);
  // What the storage holds already is cleared by one memset; only pixels beyond it are
  // added (zero).
  const size_t n = size_t(width) * size_t(height), kept = std::min(p.pixels.size(), n);
  p.pixels.resize(n);
  std::memset(p.pixels.data(), 0, kept * sizeof(uint16_t));
  return p;
}

// 8-bit palette channels to 5:5:5.
uint16_t rgb8(const uint8_t* e) { return uint16_t((e[0] >> 3) << 10 | (e[1] >> 3) << 5 | (e[2] >> 3)); }

}  // namespace

std::optional<DecodedPicture> picture_decode_gph(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  if (f.size() < 775) return std::nullopt;
  int x0 = f[770], y0 = f[771], x1 = f[772], y1 = f[773];
  if (x1 < x0 || y1 < y0) return std::nullopt;
  auto pic = blank(x1 - x0 + 1, y1 - y0 + 1, storage);
  if (!pic) return std::nullopt;
  uint16_t palette[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = &f[size_t(i) * 3];
    palette[i] = uint16_t(((e[0] >> 1) & 31) << 10 | ((e[1] >> 1) & 31) << 5 | ((e[2] >> 1) & 31));
  }
  pic->transparent = palette[0];
  size_t n = std::min(pic->pixels.size(), f.size() - 775);
  for (size_t i = 0; i < n; ++i) pic->pixels[i] = palette[f[775 + i]];
  return pic;
}

std::optional<DecodedPicture> picture_decode_ovg(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  if (f.size() < 23 || f[0] != 'O' || f[1] != 'V' || f[2] != 'G') return std::nullopt;
  int32_t header_length = rd32(f, 3);
  if (header_length < 23) return std::nullopt;
  int32_t offset = rd32(f, 9);
  if (offset < 0 || size_t(offset) > f.size()) return std::nullopt;
  long x0 = int16_t(rd16(f, 13)), y0 = int16_t(rd16(f, 15)), x1 = int16_t(rd16(f, 17)), y1 = int16_t(rd16(f, 19));
  auto pic = blank(x1 - x0 + 1, y1 - y0 + 1, storage);
  if (!pic) return std::nullopt;
  pic->transparent = rd16(f, 21) & 0x7FFF;
  size_t n = std::min(pic->pixels.size(), (f.size() - size_t(offset)) / 2);
  for (size_t i = 0; i < n; ++i) pic->pixels[i] = rd16(f, size_t(offset) + 2 * i) & 0x7FFF;
  return pic;
}

std::optional<DecodedPicture> picture_decode_pcx(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  if (f.size() < 128 || f[3] != 8) return std::nullopt;
  int planes = f[65];
  if (planes != 1 && planes != 3) return std::nullopt;
  long width = long(rd16(f, 8)) - rd16(f, 4) + 1, height = long(rd16(f, 10)) - rd16(f, 6) + 1;
  size_t bytes_per_line = rd16(f, 66);
  if (long(bytes_per_line) < width) return std::nullopt;
  if (planes == 1 && f.size() < 128 + 768) return std::nullopt;
  auto pic = blank(width, height, storage);
  if (!pic) return std::nullopt;
  const uint8_t* trailer = f.size() >= 128 + 768 ? &f[f.size() - 768] : nullptr;
  pic->transparent = trailer ? rgb8(trailer) : 0;

  // The run-length stream fills plane lines one after another; a run may carry on into
  // the next line or plane. Decoded a row at a time (every plane's line of it), with
  // the run left over kept for the next row; bytes past the width are padding. Rows the
  // data does not reach are decoded from zero bytes.
  const size_t group = size_t(planes) * bytes_per_line;
  std::vector<uint8_t> row(group);
  uint16_t palette[256];
  if (planes == 1)
    for (int i = 0; i < 256; ++i) palette[i] = rgb8(trailer + size_t(i) * 3);
  size_t in = 128, run_left = 0;
  uint8_t run_value = 0;
  bool ended = false;
  for (long y = 0; y < height; ++y) {
    size_t filled = 0;
    while (filled < group && !ended) {
      if (run_left > 0) {
        size_t n = std::min(run_left, group - filled);
        std::memset(&row[filled], run_value, n);
        filled += n;
        run_left -= n;
        continue;
      }
      if (in >= f.size()) {
        ended = true;
        break;
      }
      uint8_t b = f[in++];
      if ((b & 0xC0) != 0xC0) {
        row[filled++] = b;  // a byte below 0xC0 stands for itself
        continue;
      }
      if (in >= f.size()) {
        ended = true;
        break;
      }
      run_value = f[in++];
      run_left = b & 0x3F;
    }
    if (filled < group) std::memset(&row[filled], 0, group - filled);

    uint16_t* out = &pic->pixels[size_t(y) * size_t(width)];
    if (planes == 1) {
      const uint8_t* src = row.data();
      for (long x = 0; x < width; ++x) out[x] = palette[src[x]];
    } else {
      const uint8_t* r = row.data();
      const uint8_t* g = r + bytes_per_line;
      const uint8_t* b = g + bytes_per_line;
      for (long x = 0; x < width; ++x) out[x] = uint16_t((r[x] >> 3) << 10 | (g[x] >> 3) << 5 | (b[x] >> 3));
    }
    // Past the end of the data every row is decoded from zero bytes alike: the rest are
    // copies of this one.
    if (ended && filled == 0) {
      for (long rest = y + 1; rest < height; ++rest)
        std::memcpy(&pic->pixels[size_t(rest) * size_t(width)], out, size_t(width) * sizeof(uint16_t));
      break;
    }
  }
  return pic;
}

std::optional<DecodedPicture> picture_decode(PictureFormat format, std::span<const uint8_t> file,
                                             std::vector<uint16_t> storage) {
  switch (format) {
    case PictureFormat::Gph:
      return picture_decode_gph(file, std::move(storage));
    case PictureFormat::Ovg:
      return picture_decode_ovg(file, std::move(storage));
    case PictureFormat::Pcx:
      return picture_decode_pcx(file, std::move(storage));
  }
  return std::nullopt;
}

#include "lib/picture_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

uint16_t rd16(const uint8_t* f) { return uint16_t(f[0] | (f[1] << 8)); }
int32_t rd32(const uint8_t* f) { return int32_t(uint32_t(rd16(f)) | (uint32_t(rd16(f + 2)) << 16)); }

bool side_ok(long v) { return v >= 1 && v <= kPictureMaxSide; }

// 8-bit palette channels to 5:5:5.
uint16_t rgb8(const uint8_t* e) { return uint16_t((e[0] >> 3) << 10 | (e[1] >> 3) << 5 | (e[2] >> 3)); }

}  // namespace

// Header bytes, wherever they lie: false when the file is shorter.
bool PictureRows::copy(size_t offset, uint8_t* out, size_t n) {
  while (n > 0) {
    std::span<const uint8_t> piece = bytes_->piece_at(offset);
    if (piece.empty()) return false;
    size_t take = std::min(n, piece.size());
    std::memcpy(out, piece.data(), take);
    out += take;
    offset += take;
    n -= take;
  }
  return true;
}

// The pixel data is read in order from offset.
void PictureRows::seek(size_t offset) {
  cur_ = end_ = nullptr;
  next_piece_ = offset;
  ended_ = offset >= bytes_->size();
}

bool PictureRows::refill() {
  if (ended_) return false;
  std::span<const uint8_t> piece = bytes_->piece_at(next_piece_);
  if (piece.empty()) {
    ended_ = true;
    return false;
  }
  cur_ = piece.data();
  end_ = cur_ + piece.size();
  next_piece_ += piece.size();
  return true;
}

int PictureRows::next_byte() {
  if (cur_ == end_ && !refill()) return -1;
  return *cur_++;
}

bool PictureRows::start(PictureFormat format, PictureBytes& bytes) {
  bytes_ = &bytes;
  format_ = format;
  width_ = height_ = 0;
  transparent_ = 0;
  run_left_ = 0;
  const size_t size = bytes.size();
  long width = 0, height = 0;
  switch (format) {
    case PictureFormat::Gph: {
      uint8_t h[775];
      if (size < sizeof h || !copy(0, h, sizeof h)) return false;
      int x0 = h[770], y0 = h[771], x1 = h[772], y1 = h[773];
      if (x1 < x0 || y1 < y0) return false;
      width = x1 - x0 + 1;
      height = y1 - y0 + 1;
      for (int i = 0; i < 256; ++i) {
        const uint8_t* e = &h[size_t(i) * 3];
        palette_[i] = uint16_t(((e[0] >> 1) & 31) << 10 | ((e[1] >> 1) & 31) << 5 | ((e[2] >> 1) & 31));
      }
      transparent_ = palette_[0];
      seek(775);
      break;
    }
    case PictureFormat::Ovg: {
      uint8_t h[23];
      if (size < sizeof h || !copy(0, h, sizeof h) || h[0] != 'O' || h[1] != 'V' || h[2] != 'G') return false;
      if (rd32(h + 3) < 23) return false;
      int32_t offset = rd32(h + 9);
      if (offset < 0 || size_t(offset) > size) return false;
      width = long(int16_t(rd16(h + 17))) - int16_t(rd16(h + 13)) + 1;
      height = long(int16_t(rd16(h + 19))) - int16_t(rd16(h + 15)) + 1;
      transparent_ = rd16(h + 21) & 0x7FFF;
      words_left_ = (size - size_t(offset)) / 2;
      seek(size_t(offset));
      break;
    }
    case PictureFormat::Pcx: {
      // The trailer first: the pixel data runs on from the header, read in order.
      uint8_t trailer[768];
      const bool has_trailer = size >= 128 + sizeof trailer && copy(size - sizeof trailer, trailer, sizeof trailer);
      uint8_t h[128];
      if (size < sizeof h || !copy(0, h, sizeof h) || h[3] != 8) return false;
      planes_ = h[65];
      if (planes_ != 1 && planes_ != 3) return false;
      width = long(rd16(h + 8)) - rd16(h + 4) + 1;
      height = long(rd16(h + 10)) - rd16(h + 6) + 1;
      bytes_per_line_ = rd16(h + 66);
      if (long(bytes_per_line_) < width) return false;
      if (planes_ == 1 && !has_trailer) return false;
      if (!side_ok(width) || !side_ok(height)) return false;
      transparent_ = has_trailer ? rgb8(trailer) : 0;
      if (planes_ == 1)
        for (int i = 0; i < 256; ++i) palette_[i] = rgb8(trailer + size_t(i) * 3);
      row_.assign(size_t(planes_) * bytes_per_line_, 0);
      run_value_ = 0;
      seek(128);
      break;
    }
  }
  if (!side_ok(width) || !side_ok(height)) return false;
  width_ = int(width);
  height_ = int(height);
  return true;
}

void PictureRows::next_row(uint16_t* out) {
  int x = 0;
  switch (format_) {
    case PictureFormat::Gph:
      // One palette index a pixel, as many at a time as the piece in hand holds.
      while (x < width_ && (cur_ != end_ || refill())) {
        const int n = int(std::min<size_t>(size_t(end_ - cur_), size_t(width_ - x)));
        for (int i = 0; i < n; ++i) out[x + i] = palette_[cur_[i]];
        cur_ += n;
        x += n;
      }
      break;
    case PictureFormat::Ovg:
      // Little-endian words, only as many as the file holds whole; one may straddle two pieces.
      while (x < width_ && words_left_ > 0 && (cur_ != end_ || refill())) {
        const size_t n = std::min({size_t(end_ - cur_) / 2, size_t(width_ - x), words_left_});
        if (n == 0) {
          const int lo = *cur_++;
          const int hi = next_byte();
          if (hi < 0) break;
          out[x++] = uint16_t(lo | hi << 8) & 0x7FFF;
          --words_left_;
          continue;
        }
        for (size_t i = 0; i < n; ++i) out[x + int(i)] = rd16(cur_ + 2 * i) & 0x7FFF;
        cur_ += 2 * n;
        x += int(n);
        words_left_ -= n;
      }
      break;
    case PictureFormat::Pcx:
      next_pcx_row(out);
      return;
  }
  // Pixels the data does not reach are black.
  std::fill(out + x, out + width_, uint16_t(0));
}

void PictureRows::read_all(uint16_t* pixels) {
  const size_t w = size_t(width_);
  for (int y = 0; y < height_; ++y) {
    uint16_t* out = pixels + size_t(y) * w;
    // Past the end of the data every row is decoded from nothing alike: the rest are
    // copies of this one (a short file declaring a large picture stays cheap).
    const bool rest_alike = exhausted();
    next_row(out);
    if (rest_alike) {
      for (int rest = y + 1; rest < height_; ++rest) std::memcpy(pixels + size_t(rest) * w, out, w * sizeof(uint16_t));
      return;
    }
  }
}

namespace {

// Literal bytes before the first run marker (a byte of 0xC0 or more) among the eight
// at p, eight when there is none.
size_t literals_in_eight(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  const uint64_t markers = w & (w << 1) & 0x8080808080808080ull;  // both top bits of a byte
  if (markers == 0) return 8;
  if constexpr (std::endian::native == std::endian::little) return size_t(std::countr_zero(markers)) / 8;
  size_t n = 0;
  while (p[n] < 0xC0) ++n;
  return n;
}

}  // namespace

// The run-length stream fills plane lines one after another; a run may carry on into
// the next line or plane. Decoded a row at a time (every plane's line of it), with the
// run left over kept for the next row; bytes past the width are padding. Rows the data
// does not reach are decoded from zero bytes, and so is the rest of a row it stops in.
//
// Runs and literals alternate every few bytes in a photograph, so the bytes go eight
// at a time where there is room: a literal stretch is copied eight bytes at once (what
// lies past its end is written over next), a short run is written as eight bytes. The
// state stays in locals (whose address nothing takes) while the row is filled.
void PictureRows::next_pcx_row(uint16_t* out) {
  uint8_t* to = row_.data();
  uint8_t* const row_end = to + row_.size();
  const uint8_t* in = cur_;
  const uint8_t* in_end = end_;
  size_t run = run_left_;
  uint8_t value = run_value_;
  while (to < row_end) {
    if (run > 0) {
      const size_t n = std::min(run, size_t(row_end - to));
      if (n <= 8 && row_end - to >= 8) {
        const uint64_t eight = value * 0x0101010101010101ull;
        std::memcpy(to, &eight, 8);
      } else {
        std::memset(to, value, n);
      }
      to += n;
      run -= n;
      continue;
    }
    if (in == in_end) {
      if (!refill()) break;
      in = cur_;
      in_end = end_;
    }
    size_t room = std::min(size_t(in_end - in), size_t(row_end - to));
    while (room >= 8) {
      const size_t n = literals_in_eight(in);
      std::memcpy(to, in, 8);
      in += n;
      to += n;
      room = n == 8 ? room - 8 : 0;
    }
    while (in < in_end && to < row_end && *in < 0xC0) *to++ = *in++;
    if (in == in_end || to == row_end) continue;
    const uint8_t count = *in++;
    if (in == in_end) {
      if (!refill()) break;  // a run's count as the last byte: dropped
      in = cur_;
      in_end = end_;
    }
    value = *in++;
    run = count & 0x3F;
  }
  cur_ = in;
  end_ = in_end;
  run_left_ = run;
  run_value_ = value;
  if (to < row_end) std::memset(to, 0, size_t(row_end - to));
  const uint8_t* row = row_.data();

  if (planes_ == 1) {
    for (int x = 0; x < width_; ++x) out[x] = palette_[row[x]];
  } else {
    const uint8_t* r = row;
    const uint8_t* g = r + bytes_per_line_;
    const uint8_t* b = g + bytes_per_line_;
    for (int x = 0; x < width_; ++x) out[x] = uint16_t((r[x] >> 3) << 10 | (g[x] >> 3) << 5 | (b[x] >> 3));
  }
}

std::optional<DecodedPicture> picture_decode(PictureFormat format, std::span<const uint8_t> file,
                                             std::vector<uint16_t> storage) {
  PictureSpan bytes(file);
  PictureRows rows;
  if (!rows.start(format, bytes)) return std::nullopt;
  DecodedPicture p;
  p.width = rows.width();
  p.height = rows.height();
  p.transparent = rows.transparent();
  // Every pixel is written below: a reused buffer keeps no old pixel.
  p.pixels = std::move(storage);
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  rows.read_all(p.pixels.data());
  return p;
}

std::optional<DecodedPicture> picture_decode_gph(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  return picture_decode(PictureFormat::Gph, f, std::move(storage));
}

std::optional<DecodedPicture> picture_decode_ovg(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  return picture_decode(PictureFormat::Ovg, f, std::move(storage));
}

std::optional<DecodedPicture> picture_decode_pcx(std::span<const uint8_t> f, std::vector<uint16_t> storage) {
  return picture_decode(PictureFormat::Pcx, f, std::move(storage));
}

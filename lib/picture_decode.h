// Decoders for the three picture formats: a row at a time from a file's bytes, which
// may be held whole in memory or read a piece at a time (a large picture drawn once
// is decoded straight onto the screen as its file is read, never held whole).
//
//  - GPH: a 768-byte palette of 6-bit channels, corner bytes at 770..773, one index
//    a pixel from 775; palette entry 0 is the transparent colour.
//  - OVG: "OVG", header length (i32) and pixel offset (i32), corners (i16) and the
//    transparent colour at 21, then 5:5:5 words.
//  - PCX: ZSoft version 5, 8 bits per pixel, one plane with the 256-colour palette in
//    the last 768 bytes, or three planes (red, green, blue lines); the transparent colour
//    is entry 0 of the last 768 bytes either way.
//
// Every decoder checks what it reads: a malformed file gives nullopt, never a read or
// write outside its buffers. Pixel data that ends early leaves the missing pixels black.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DecodedPicture {
  int width = 0, height = 0;
  uint16_t transparent = 0;
  std::vector<uint16_t> pixels;  // width x height 5:5:5 words, row by row
};

enum class PictureFormat { Gph, Ovg, Pcx };

constexpr int kPictureMaxSide = 2048;
constexpr size_t kPictureMaxFileBytes = 32u << 20;

// Where a decoder's bytes come from.
class PictureBytes {
 public:
  virtual ~PictureBytes() = default;
  virtual size_t size() const = 0;
  // The bytes from offset on, as many as are at hand: at least one while offset is
  // below size(), none at the end or when they cannot be read.
  virtual std::span<const uint8_t> piece_at(size_t offset) = 0;
};

// A whole file held in memory.
class PictureSpan final : public PictureBytes {
 public:
  explicit PictureSpan(std::span<const uint8_t> file) : file_(file) {}
  size_t size() const override { return file_.size(); }
  std::span<const uint8_t> piece_at(size_t offset) override {
    return offset < file_.size() ? file_.subspan(offset) : std::span<const uint8_t>();
  }

 private:
  std::span<const uint8_t> file_;
};

// Decodes a picture a row at a time, top to bottom, reading its bytes in order.
class PictureRows {
 public:
  // Reads the header (and the palette); false for a malformed file, which leaves
  // nothing to decode.
  bool start(PictureFormat format, PictureBytes& bytes);
  int width() const { return width_; }
  int height() const { return height_; }
  uint16_t transparent() const { return transparent_; }
  // The next row's width() pixels into out.
  void next_row(uint16_t* out);
  // Every row, width() x height() pixels, into pixels.
  void read_all(uint16_t* pixels);

 private:
  bool copy(size_t offset, uint8_t* out, size_t n);
  void seek(size_t offset);
  bool refill();
  int next_byte();
  void next_pcx_row(uint16_t* out);
  // No byte and no run is left: every row from here on decodes alike.
  bool exhausted() const { return ended_ && cur_ == end_ && run_left_ == 0; }

  PictureBytes* bytes_ = nullptr;
  PictureFormat format_ = PictureFormat::Pcx;
  int width_ = 0, height_ = 0;
  uint16_t transparent_ = 0;
  uint16_t palette_[256] = {};
  // The bytes in hand and where the next piece starts.
  const uint8_t* cur_ = nullptr;
  const uint8_t* end_ = nullptr;
  size_t next_piece_ = 0;
  bool ended_ = false;
  size_t words_left_ = 0;  // OVG: whole words the file holds
  // PCX: planes, each plane's line length, the row's plane lines, the run carried over.
  int planes_ = 1;
  size_t bytes_per_line_ = 0;
  std::vector<uint8_t> row_;
  size_t run_left_ = 0;
  uint8_t run_value_ = 0;
};

// storage: a buffer whose memory the pixels may take over (a dropped picture's), so that
// a large picture decoded again and again does not take fresh memory each time.
std::optional<DecodedPicture> picture_decode_gph(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode_ovg(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode_pcx(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode(PictureFormat format, std::span<const uint8_t> file,
                                             std::vector<uint16_t> storage = {});

// Decoders for the three picture formats, from a file's bytes held in memory.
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

// storage: a buffer whose memory the pixels may take over (a dropped picture's), so that
// a large picture decoded again and again does not take fresh memory each time.
std::optional<DecodedPicture> picture_decode_gph(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode_ovg(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode_pcx(std::span<const uint8_t> file, std::vector<uint16_t> storage = {});
std::optional<DecodedPicture> picture_decode(PictureFormat format, std::span<const uint8_t> file,
                                             std::vector<uint16_t> storage = {});

// Writers of the game's three picture formats, for the pictures we paint at build time
// and for tests. Input is 5:5:5 pixels with magenta (31, 0, 31) as the transparent key.
//
//  - PCX version 5, 8 bits per pixel, even bytes per line, runs within one line and
//    values from 0xC0 always written as runs; one plane with a 256-colour palette when
//    at most 255 colours besides the key are used, else three planes; either way the
//    file ends with 0x0C and a 768-byte palette whose entry 0 is the key.
//  - GPH: 256-colour palette of 6-bit channels (c << 1 | c >> 4), entry 0 the key;
//    at most 256 by 256 pixels and 255 colours besides the key.
//  - OVG: header length and pixel offset 40, the key as transparent colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

constexpr uint16_t kKey = (31 << 10) | 31;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;  // 5:5:5, kKey where transparent
};

// 8-bit RGB with a mask to 5:5:5: channels truncated (>> 3). Refused (nullopt, error set)
// when an opaque pixel would truncate to the key colour.
struct RgbPixel {
  uint8_t r = 0, g = 0, b = 0;
  bool opaque = true;
};
std::optional<Picture> picture_from_rgb(int width, int height, const std::vector<RgbPixel>& rgb, std::string& error);

std::optional<std::vector<uint8_t>> write_pcx(const Picture& p, std::string& error);
std::optional<std::vector<uint8_t>> write_gph(const Picture& p, std::string& error);
std::optional<std::vector<uint8_t>> write_ovg(const Picture& p, std::string& error);

}  // namespace content

/*
 * Turns 8-bit RGB into 5:5:5 pictures and encodes a checked picture as PCX, GPH or OVG bytes in
 * memory, never touching the disk. Each writer first runs sane, so a side outside 1..2048 or a
 * pixel count other than width times height fails with the error set. PCX and GPH share
 * palette_of, which numbers colours in first-seen order behind the key at entry 0. When it returns
 * nullopt, PCX falls back to three colour planes while GPH refuses.
 */
#include "content/graphics/picture_writers.h"

#include <map>

namespace content {

namespace {

// Stores v little-endian at out[at] and out[at + 1]; out must already be that long, since indexing
// does not grow it.
void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  put16(out, at, uint16_t(v));
  put16(out, at + 2, uint16_t(v >> 16));
}

// Widens a 5-bit channel by repeating its top bits below it, so 0 stays 0 and 31 fills the range:
// to8(31) = 248 | 7 = 255, to8(16) = 128 | 4 = 132, to6(31) = 62 | 1 = 63.
uint8_t to8(unsigned c5) { return uint8_t(c5 << 3 | c5 >> 2); }
uint8_t to6(unsigned c5) { return uint8_t(c5 << 1 | c5 >> 4); }

bool sane(const Picture& p, std::string& error) {
  if (p.width < 1 || p.height < 1 || p.width > 2048 || p.height > 2048 ||
      p.pixels.size() != size_t(p.width) * size_t(p.height)) {
    error = "picture size out of range";
    return false;
  }
  return true;
}

// Palette of the colours in first-seen order, entry 0 the key; nullopt above 255 others.
std::optional<std::map<uint16_t, uint8_t>> palette_of(const Picture& p, std::vector<uint16_t>& order) {
  // The key holds entry 0 even when no pixel is transparent, so only 255 other colours fit before
  // the 256-entry check gives up.
  std::map<uint16_t, uint8_t> index{{kKey, 0}};
  order.assign(1, kKey);
  for (uint16_t c : p.pixels) {
    if (index.count(c)) continue;
    if (order.size() == 256) return std::nullopt;
    index[c] = uint8_t(order.size());
    order.push_back(c);
  }
  return index;
}

// One line of values as PCX runs: never across the line's end, values >= 0xC0 as runs.
void pcx_line(std::vector<uint8_t>& out, const std::vector<uint8_t>& line) {
  size_t i = 0;
  while (i < line.size()) {
    uint8_t v = line[i];
    size_t n = 1;
    while (i + n < line.size() && line[i + n] == v && n < 63) ++n;
    if (n > 1 || v >= 0xC0) out.push_back(uint8_t(0xC0 | n));
    out.push_back(v);
    i += n;
  }
}

}  // namespace

std::optional<Picture> picture_from_rgb(int width, int height, const std::vector<RgbPixel>& rgb, std::string& error) {
  Picture p;
  p.width = width;
  p.height = height;
  if (rgb.size() != size_t(width) * size_t(height)) {
    error = "pixel count does not match the size";
    return std::nullopt;
  }
  p.pixels.reserve(rgb.size());
  for (size_t i = 0; i < rgb.size(); ++i) {
    const RgbPixel& px = rgb[i];
    if (!px.opaque) {
      p.pixels.push_back(kKey);
      continue;
    }
    // Each channel keeps its top five bits, so an opaque (250, 5, 249) gives 31, 0, 31, the key,
    // and is refused below.
    uint16_t c = uint16_t((px.r >> 3) << 10 | (px.g >> 3) << 5 | (px.b >> 3));
    if (c == kKey) {
      error = "an opaque pixel at " + std::to_string(i % width) + "," + std::to_string(i / width) +
              " truncates to the transparent key";
      return std::nullopt;
    }
    p.pixels.push_back(c);
  }
  if (!sane(p, error)) return std::nullopt;
  return p;
}

std::optional<std::vector<uint8_t>> write_pcx(const Picture& p, std::string& error) {
  if (!sane(p, error)) return std::nullopt;
  std::vector<uint16_t> order;
  auto index = palette_of(p, order);
  int planes = index ? 1 : 3;
  // Bytes per line are rounded up to even: width 5 gives 6, and the spare byte stays 0 in every
  // line, which in one-plane mode is the key's index.
  size_t bpl = size_t(p.width + (p.width & 1));
  std::vector<uint8_t> out(128, 0);
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  put16(out, 8, uint16_t(p.width - 1));
  put16(out, 10, uint16_t(p.height - 1));
  put16(out, 12, 72);
  put16(out, 14, 72);
  out[65] = uint8_t(planes);
  put16(out, 66, uint16_t(bpl));
  put16(out, 68, 1);
  std::vector<uint8_t> line(bpl, 0);
  for (int y = 0; y < p.height; ++y) {
    const uint16_t* row = &p.pixels[size_t(y) * p.width];
    for (int plane = 0; plane < planes; ++plane) {
      for (int x = 0; x < p.width; ++x) {
        uint16_t c = row[x];
        // Plane 0 takes bits 10..14, plane 1 bits 5..9 and plane 2 bits 0..4, each widened to
        // eight bits.
        if (planes == 1) line[x] = (*index)[c];
        else line[x] = to8((c >> (10 - 5 * plane)) & 31);
      }
      pcx_line(out, line);
    }
  }
  out.push_back(0x0C);
  size_t pal = out.size();
  out.resize(pal + 768, 0);
  const std::vector<uint16_t> key_only{kKey};
  // With three planes the pixels carry their own colour, so the trailing palette holds only the
  // key and is zero elsewhere.
  const std::vector<uint16_t>& colours = planes == 1 ? order : key_only;
  for (size_t i = 0; i < colours.size(); ++i) {
    out[pal + i * 3 + 0] = to8((colours[i] >> 10) & 31);
    out[pal + i * 3 + 1] = to8((colours[i] >> 5) & 31);
    out[pal + i * 3 + 2] = to8(colours[i] & 31);
  }
  return out;
}

std::optional<std::vector<uint8_t>> write_gph(const Picture& p, std::string& error) {
  if (!sane(p, error)) return std::nullopt;
  if (p.width > 256 || p.height > 256) {
    error = "a GPH picture is at most 256 by 256";
    return std::nullopt;
  }
  std::vector<uint16_t> order;
  auto index = palette_of(p, order);
  if (!index) {
    error = "a GPH picture has at most 255 colours besides the key";
    return std::nullopt;
  }
  std::vector<uint8_t> out(775, 0);
  for (size_t i = 0; i < order.size(); ++i) {
    out[i * 3 + 0] = to6((order[i] >> 10) & 31);
    out[i * 3 + 1] = to6((order[i] >> 5) & 31);
    out[i * 3 + 2] = to6(order[i] & 31);
  }
  // Width and height are each stored minus one in a single byte, which the 256 limit keeps in
  // range; pixel indices follow the header in row order.
  out[772] = uint8_t(p.width - 1);
  out[773] = uint8_t(p.height - 1);
  for (uint16_t c : p.pixels) out.push_back((*index)[c]);
  return out;
}

std::optional<std::vector<uint8_t>> write_ovg(const Picture& p, std::string& error) {
  if (!sane(p, error)) return std::nullopt;
  // A 40-byte header, then each pixel as two little-endian bytes, row by row.
  std::vector<uint8_t> out(40 + p.pixels.size() * 2, 0);
  out[0] = 'O';
  out[1] = 'V';
  out[2] = 'G';
  put32(out, 3, 40);
  put32(out, 9, 40);
  put16(out, 17, uint16_t(p.width - 1));
  put16(out, 19, uint16_t(p.height - 1));
  put16(out, 21, kKey);
  for (size_t i = 0; i < p.pixels.size(); ++i) put16(out, 40 + 2 * i, p.pixels[i]);
  return out;
}

}  // namespace content

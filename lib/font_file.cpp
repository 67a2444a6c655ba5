// Reading a font file (OVF): its header, its glyphs' bitmaps, and the runs of ink each
// glyph is drawn with.
#include "lib/font.h"

#include <cstdint>
#include <cstring>

bool font_parse(const uint8_t* data, size_t size, FontRecord& out) {
  if (!data || size < sizeof(OvfHeader)) return false;
  OvfHeader h;
  std::memcpy(&h, data, sizeof h);
  // The glyphs must start at or after the 69-byte header and no later than the end of the file.
  if (h.header_length < int32_t(sizeof(OvfHeader)) || uint64_t(h.header_length) > size) return false;
  if (h.height == 0 || h.bytes_per_row == 0 || h.prefix_size < 4 || h.glyph_count == 0) return false;
  if (h.height > 0x7FFF || h.bytes_per_row > 0x7FFF || h.prefix_size > 0x7FFF) return false;
  // Worked in 64 bits: with each field capped at 0x7FFF and at most 255 glyphs, the block size
  // cannot overflow.
  uint64_t stride = uint64_t(h.prefix_size) + uint64_t(h.height) * h.bytes_per_row;
  uint64_t block = stride * h.glyph_count;
  // For example, stride 36 and 96 glyphs need 3456 bytes after the header.
  if (block > size - uint64_t(h.header_length)) return false;
  out.height = int16_t(h.height);
  out.bytes_per_row = int16_t(h.bytes_per_row);
  out.first_char = h.first_char;
  out.glyph_count = h.glyph_count;
  out.prefix_size = int16_t(h.prefix_size);
  out.glyphs.assign(data + h.header_length, data + h.header_length + block);
  out.runs.clear();
  out.run_start.assign(size_t(h.glyph_count) + 1, 0);
  int columns = 8 * h.bytes_per_row;
  for (size_t g = 0; g < h.glyph_count; ++g) {
    out.run_start[g] = uint32_t(out.runs.size());
    const uint8_t* rows = out.glyphs.data() + g * stride + h.prefix_size;
    for (int i = 0; i < h.height; ++i) {
      const uint8_t* row = rows + size_t(i) * h.bytes_per_row;
      // Bit 7 of each byte is its leftmost column.
      auto ink = [&](int col) { return (row[col >> 3] >> (7 - (col & 7))) & 1; };
      for (int col = 0; col < columns;) {
        if (!row[col >> 3]) {
          // A zero byte holds no ink, so the scan jumps to the next byte's first column: col 3
          // becomes 8.
          col = (col | 7) + 1;
          continue;
        }
        if (!ink(col)) {
          ++col;
          continue;
        }
        int start = col;
        while (col < columns && ink(col)) ++col;
        // A run may cross byte boundaries; it is built from the row, the start column and the
        // length.
        out.runs.push_back({int16_t(i), int16_t(start), int16_t(col - start)});
      }
    }
  }
  // The closing entry makes the last glyph's runs end at runs.size().
  out.run_start[h.glyph_count] = uint32_t(out.runs.size());
  return true;
}

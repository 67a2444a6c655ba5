/*
 * Holds the current peg's water map as one shared array of cells, with accessors for every field.
 * Byte 0 and the low nibble of byte 1 carry twelve feature bits, bits 4-5 of byte 1 the flow
 * speed, and bits 6-7 of byte 1 with bits 0-1 of byte 2 the compass flow bits. Byte 3 holds the
 * depth, with 0 meaning land. Files are the array's raw bytes, read and written whole. Off-map
 * coordinates make the getters return their empty value and the setters do nothing.
 */
#include "world/pegmap.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "host/files.h"
#include "world/venue.h"
#include "world/weight_text.h"

PegMapCell peg_water_map[PEGMAP_COLUMNS * PEGMAP_ROWS];

namespace {

// These bounds guard every coordinate accessor through pegmap_cell.
bool on_map(int c, int r) { return c >= 0 && c < PEGMAP_COLUMNS && r >= 0 && r < PEGMAP_ROWS; }

// Compass bits: N byte 1 bit 6, E byte 1 bit 7, S byte 2 bit 0, W byte 2 bit 1.
bool bit_n(const PegMapCell* c) { return c->bytes[1] & 0x40; }
bool bit_e(const PegMapCell* c) { return c->bytes[1] & 0x80; }
bool bit_s(const PegMapCell* c) { return c->bytes[2] & 0x01; }
bool bit_w(const PegMapCell* c) { return c->bytes[2] & 0x02; }

}  // namespace

void pegmap_clear() { std::memset(peg_water_map, 0, sizeof peg_water_map); }

int pegmap_load_file(const char* path) {
  // Every depth is zeroed first, so a missing or short file leaves the unread cells as land; their
  // other bytes keep what they held.
  for (PegMapCell& c : peg_water_map) c.bytes[3] = 0;
  FILE* f = host::open_file(path ? path : "", "rb");
  if (!f) return 0;
  // Only the cells the file holds are filled; anything past the map is ignored.
  std::fread(peg_water_map, 1, sizeof peg_water_map, f);
  std::fclose(f);
  // The result is 1 once the file opens, however many bytes it held.
  return 1;
}

int pegmap_load(int venue, int peg) {
  std::string path = venue_get_peg_key(peg, venue, "data", "<None>");
  return pegmap_load_file(path.c_str());
}

bool pegmap_data_is_map(const char* data, const char* pic) {
  // A null or placeholder name is no map.
  if (!data || host::is_placeholder_name(data)) return false;
  // The name as the resolver sees it: either slash, any case, "." and empty parts
  // dropped. A ".." part could lead anywhere, so such a name is no map either.
  auto folded = [](const char* text, bool& climbs) {
    // Example: "Data\.\Peg1.MAP" folds to "data/peg1.map", which the folder test below refuses.
    std::string out, part;
    std::string s(text ? text : "");
    s += '/';
    for (char ch : s) {
      if (ch != '/' && ch != '\\') {
        part += char(std::tolower(static_cast<unsigned char>(ch)));
        continue;
      }
      if (part == "..") climbs = true;
      if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
      part.clear();
    }
    return out;
  };
  bool climbs = false;
  const std::string name = folded(data, climbs);
  bool ignored = false;
  // A name that matches the peg's picture after folding is refused, so saving a map cannot
  // overwrite the picture.
  if (climbs || (pic && name == folded(pic, ignored))) return false;
  // rfind at 0 tests only for a prefix: any name under members, data or inf is refused.
  for (const char* folder : {"members/", "data/", "inf/"})
    if (name.rfind(folder, 0) == 0) return false;
  return true;
}

int pegmap_save_file(const char* path) {
  // Nothing is written to a null or placeholder name.
  if (!path || host::is_placeholder_name(path)) return 0;
  return host::write_file_atomic(path, peg_water_map, sizeof peg_water_map) ? 1 : 0;
}

PegMapCell* pegmap_cell(int column, int row) {
  return on_map(column, row) ? &peg_water_map[column * PEGMAP_ROWS + row] : nullptr;
}

int pegmap_depth(int column, int row) {
  const PegMapCell* c = pegmap_cell(column, row);
  return c ? c->bytes[3] : 0;
}

void pegmap_set_depth(int column, int row, int depth) {
  // The depth is clamped to a byte: -5 stores 0 (land) and 300 stores 255.
  if (PegMapCell* c = pegmap_cell(column, row)) c->bytes[3] = uint8_t(depth < 0 ? 0 : depth > 255 ? 255 : depth);
}

int pegmap_cell_has_feature(const PegMapCell* cell, int k) {
  if (!cell || k < 0 || k > 11) return 0;
  // Features 0-7 sit in byte 0 and features 8-11 in the low nibble of byte 1.
  return k < 8 ? (cell->bytes[0] >> k) & 1 : (cell->bytes[1] >> (k - 8)) & 1;
}

unsigned pegmap_cell_features(const PegMapCell* cell) {
  // Bits 0-11 of the result are the features; the flow bits of byte 1 are masked off.
  return cell ? unsigned(cell->bytes[0]) | (unsigned(cell->bytes[1]) & 0x0Fu) << 8 : 0u;
}

int pegmap_has_feature(int column, int row, int k) { return pegmap_cell_has_feature(pegmap_cell(column, row), k); }

void pegmap_set_feature(int column, int row, int k) {
  PegMapCell* c = pegmap_cell(column, row);
  if (!c || k < 0 || k > 11) return;
  if (k < 8) c->bytes[0] = uint8_t(c->bytes[0] | (1 << k));
  else c->bytes[1] = uint8_t(c->bytes[1] | (1 << (k - 8)));
}

void pegmap_clear_feature(int column, int row, int k) {
  PegMapCell* c = pegmap_cell(column, row);
  if (!c || k < 0 || k > 11) return;
  if (k < 8) c->bytes[0] = uint8_t(c->bytes[0] & ~(1 << k));
  else c->bytes[1] = uint8_t(c->bytes[1] & ~(1 << (k - 8)));
}

int pegmap_cell_flow_speed(const PegMapCell* cell) { return cell ? (cell->bytes[1] >> 4) & 3 : 0; }
int pegmap_flow_speed(int column, int row) { return pegmap_cell_flow_speed(pegmap_cell(column, row)); }

void pegmap_set_flow_speed(int column, int row, int s) {
  PegMapCell* c = pegmap_cell(column, row);
  if (!c) return;
  // Any speed other than 1 to 3 becomes 0, still water; only bits 4-5 of byte 1 change.
  if (s < 1 || s > 3) s = 0;
  c->bytes[1] = uint8_t((c->bytes[1] & ~0x30) | (s << 4));
}

int pegmap_cell_flow_direction(const PegMapCell* c) {
  // A null cell has no direction, 8.
  if (!c) return 8;
  const bool n = bit_n(c), e = bit_e(c), s = bit_s(c), w = bit_w(c);
  // N with S (or E with W) and no perpendicular bit is no direction at all.
  if (n && !e && !w && !s) return 0;
  // Directions are numbered clockwise from 0 for N: 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW; any
  // other mix of bits gives 8.
  if (n && e) return 1;
  if (e && !n && !s && !w) return 2;
  if (e && s) return 3;
  if (s && !e && !w && !n) return 4;
  if (s && w) return 5;
  if (w && !n && !s && !e) return 6;
  if (n && w) return 7;
  return 8;
}

int pegmap_flow_direction(int column, int row) { return pegmap_cell_flow_direction(pegmap_cell(column, row)); }

void pegmap_set_flow_direction(int column, int row, int d) {
  PegMapCell* c = pegmap_cell(column, row);
  if (!c) return;
  // The old compass bits are cleared first, so a d outside 0 to 7 leaves no direction, which reads
  // back as 8.
  c->bytes[1] = uint8_t(c->bytes[1] & ~0xC0);
  c->bytes[2] = uint8_t(c->bytes[2] & ~0x03);
  // Example: d 3 is E|S, which sets bit 7 of byte 1 and bit 0 of byte 2.
  static const uint8_t kBits[8] = {1, 1 | 2, 2, 2 | 4, 4, 4 | 8, 8, 8 | 1};  // N=1 E=2 S=4 W=8
  if (d < 0 || d > 7) return;
  uint8_t b = kBits[d];
  if (b & 1) c->bytes[1] |= 0x40;
  if (b & 2) c->bytes[1] |= 0x80;
  if (b & 4) c->bytes[2] |= 0x01;
  if (b & 8) c->bytes[2] |= 0x02;
}

// A depth of 0 or below reads "Land"; any other depth uses the results' inch text.
const char* pegmap_depth_text(int inches) { return inches <= 0 ? "Land" : results_inches_text(inches); }

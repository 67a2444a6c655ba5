// The peg water map: 128 columns by 96 rows of 4-byte cells, stored column by
// column (cell c * 96 + r), laid over the peg's 640 by 480 picture in 5 by 5 pixel
// cells.
#pragma once

#include <cstdint>

constexpr int PEGMAP_COLUMNS = 128;
constexpr int PEGMAP_ROWS = 96;
constexpr int PEGMAP_BYTES = PEGMAP_COLUMNS * PEGMAP_ROWS * 4;

#pragma pack(push, 1)
struct PegMapCell {
  uint8_t bytes[4];  // features 0-7; features 8-11, speed, N, E; S, W; depth in inches
};
#pragma pack(pop)
static_assert(sizeof(PegMapCell) == 4, "a map cell is 4 bytes");

extern PegMapCell peg_water_map[PEGMAP_COLUMNS * PEGMAP_ROWS];
static_assert(sizeof(peg_water_map) == PEGMAP_BYTES, "the map file is 49,152 bytes");

// Fills the map from a file: depths cleared first; a short file fills only the
// cells it holds, a long one gives its first 49,152 bytes. 0 when the file is missing.
int pegmap_load_file(const char* path);
// Loads the map named by the peg's "data" key.
int pegmap_load(int venue, int peg);
// Writes the map whole (temporary file, then rename); 0 on failure or "<None>".
int pegmap_save_file(const char* path);
void pegmap_clear();

// Cell accessors. A cell outside the map reads as land with no features and no flow,
// and writes to it change nothing.
PegMapCell* pegmap_cell(int column, int row);
int pegmap_depth(int column, int row);
void pegmap_set_depth(int column, int row, int depth);
int pegmap_has_feature(int column, int row, int k);
int pegmap_cell_has_feature(const PegMapCell* cell, int k);
// The twelve feature bits of a cell at once (bit k: feature k), 0 for none.
unsigned pegmap_cell_features(const PegMapCell* cell);
void pegmap_set_feature(int column, int row, int k);
void pegmap_clear_feature(int column, int row, int k);
int pegmap_flow_speed(int column, int row);
int pegmap_cell_flow_speed(const PegMapCell* cell);
void pegmap_set_flow_speed(int column, int row, int s);
int pegmap_flow_direction(int column, int row);
int pegmap_cell_flow_direction(const PegMapCell* cell);
void pegmap_set_flow_direction(int column, int row, int d);
// Depth in inches as the depth view writes it: "2' 6''", or "Land" for 0.
const char* pegmap_depth_text(int inches);

// The depth view of the match preparation panel: the peg's picture with every water
// cell tinted by its depth, a key strip, and the depth under the pointer. Loads the
// peg's map into peg_water_map (callers that hold another map keep a copy). Returns at
// once when the picture cannot be loaded, else when the left button is pressed (and
// released, so the press does not fall through to the screen underneath).
void pegmap_show_depth(int venue, int peg);
// The tint of a cell d inches deep: 0x08AA scaled by 255 / (2 d).
uint16_t pegmap_depth_colour(int depth);

// Whether a peg's "data" name may be read and written as its water map: not a name in
// the game's own folders of members, settings and lists (members/, data/, inf/), nor
// the peg's own picture. A peg file that names one of those must not have it
// overwritten with map bytes.
bool pegmap_data_is_map(const char* data, const char* pic);

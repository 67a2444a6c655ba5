// Bitmap fonts of the library's own ".OVF" format and text drawing.
//
// Fonts are loaded on first use from the font folder of the environment file and
// kept for the whole run in a list whose head is the current font; every screen
// selects its font by name (letter case ignored) before drawing. With no font loaded,
// drawing and measuring do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/screen.h"

// The file header, little-endian. Only the first min(L, 69) bytes are read.
#pragma pack(push, 1)
struct OvfHeader {
  uint8_t unused0[7];
  int32_t header_length;    // L: the glyphs begin at this offset
  uint16_t height;          // rows per glyph
  uint16_t bytes_per_row;
  uint8_t glyph_count;
  uint8_t first_char;
  uint8_t unused17[50];
  uint16_t prefix_size;     // P: bytes before each glyph's rows; left (i16), right (i16) first
};
#pragma pack(pop)
static_assert(sizeof(OvfHeader) == 69, "OVF header is 69 bytes");

struct FontRecord {
  char name[9] = {};
  int16_t use_count = 1;
  int16_t height = 0;
  int16_t bytes_per_row = 0;
  uint8_t first_char = 0;
  uint8_t glyph_count = 0;
  int16_t prefix_size = 0;
  std::vector<uint8_t> glyphs;  // the whole glyph block
  // The ink of each glyph as horizontal runs, worked out once at load so drawing
  // plots whole runs: glyph g's runs are runs[run_start[g]] .. runs[run_start[g + 1] - 1].
  using InkRun = ScreenRun;  // column counted from the glyph's bitmap column 0
  std::vector<InkRun> runs;
  std::vector<uint32_t> run_start;
};

// Loads FONTDIR + name + ".OVF" and makes it current: 1 loaded, 0 missing or malformed,
// -1 out of memory (nothing changes in either failure).
int font_load(const char* name);
// Makes the named font current: -2 when no font was ever loaded, -1 when it had to be
// loaded and could not (the current font stays), 1 when an older loaded font moved to
// the head, 0 when it was current already or has just been loaded.
int font_select(const char* name);

// What tests see of every string drawn (font_draw_text and all that draw through it):
// the watch runs before the string is drawn, and a false answer leaves it undrawn (its
// advance is returned all the same). None in the game.
struct FontTextDrawn {
  int x, y;
  uint16_t colour;
  uint8_t spacing;
  DrawTarget target;
  const char* text;
};
extern bool (*font_text_watch)(const FontTextDrawn& drawn);

// Draws one character of the current font; returns its advance.
uint8_t font_draw_char(int x, int y, uint16_t colour, DrawTarget target, uint8_t c);
// Draws a text; returns x after every advance and spacing (the last spacing included).
int font_draw_text(int x, int y, uint16_t colour, uint8_t spacing, DrawTarget target, const char* text);
// The text in colour1 at x, then in colour2 at x + 1; returns the x after the second.
int font_draw_shadowed(int x, int y, uint16_t colour1, uint16_t colour2, uint8_t spacing, DrawTarget target,
                       const char* text);
// A title as the game's boxes write it over a textured panel: shadowed in 0 and 0x2108
// at x, then in 0x5294 and white two pixels to the right. Returns the x after it.
int font_draw_title(int x, int y, DrawTarget target, const char* text);
uint8_t font_char_width(uint8_t c);
// Advances plus spacings, less one spacing (0 for the empty text).
int font_text_width(uint8_t spacing, const char* text);
// The next word of a text with the blanks after it, and how far drawing it moves the
// pen at 1 pixel between characters (each advance plus 1). Returns the text after it;
// an empty word at the text's end.
const char* font_next_word(const char* text, std::string& word, int* width);
int font_height();
// Flags bits 0-1: 3 centred, bit 1 right aligned, else left; bits 2-3 likewise for rows.
int font_draw_aligned(int x1, int y1, int x2, int y2, uint8_t spacing, int flags, uint16_t colour,
                      DrawTarget target, const char* text);
int font_draw_int(int x, int y, uint16_t colour, DrawTarget target, int value);
int font_draw_long(int x, int y, uint16_t colour, DrawTarget target, long value);
int font_draw_hex(int x, int y, uint16_t colour, DrawTarget target, unsigned long value);
// %.*g with digits clamped to 1..17.
int font_draw_float(int x, int y, uint16_t colour, DrawTarget target, double value, int digits);

// The current font, or null; the loaded fonts, current first (tests and diagnostics).
const FontRecord* font_current();
int font_loaded_count();
// Parses a font file image into a record; false when malformed (also used by the fuzzer).
bool font_parse(const uint8_t* data, size_t size, FontRecord& out);
// Forgets every loaded font (tests).
void font_free_all();
// Puts a parsed record at the head of the list as if loaded (fuzzing and tests).
void font_adopt_for_test(FontRecord rec);

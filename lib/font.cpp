/*
 * Loads bitmap fonts into a list held for the whole run, and draws and measures text in the font
 * at the head of that list. font_load reads the file and has font_parse build a record with its
 * ink runs. It stores the record under the first 8 characters of the name and pushes it to the
 * front; font_select moves a loaded match to the front or loads it. Drawing hands each glyph's
 * precomputed runs to screen_put_runs, while measuring reads only the left and right columns
 * stored before each glyph's rows.
 */
#include "lib/font.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <string>

#include "host/files.h"
#include "lib/environ.h"
#include "lib/report.h"

namespace {

// Most recently selected first: the head is the current font.
std::list<FontRecord> g_fonts;

// Null only before any load or after font_free_all; the public calls below check it, so with no
// font they draw nothing and return 0 or the given x.
const FontRecord* current() { return g_fonts.empty() ? nullptr : &g_fonts.front(); }

template <typename T>
T read_le(const uint8_t* p) {
  T v{};
  std::memcpy(&v, p, sizeof v);  // the host is little-endian, like the file
  return v;
}

// The glyph of c, or null when c lies outside the font's range.
const uint8_t* glyph_of(const FontRecord& f, uint8_t c) {
  if (c < f.first_char || c >= int(f.first_char) + f.glyph_count) return nullptr;
  // Each glyph is its prefix followed by its rows: for example prefix 4, height 16 and 2 bytes per
  // row give 36 bytes; font_parse has already checked that the whole block fits.
  size_t stride = size_t(f.prefix_size) + size_t(f.height) * size_t(f.bytes_per_row);
  return f.glyphs.data() + size_t(c - f.first_char) * stride;
}

uint8_t advance_of(const FontRecord& f, uint8_t c) {
  const uint8_t* g = glyph_of(f, c);
  if (!g) return 0;
  // The space ignores its stored columns: height 16 gives an advance of 3.
  if (c == ' ') return uint8_t(f.height / 5);
  int16_t left = read_le<int16_t>(g), right = read_le<int16_t>(g + 2);
  // Ink runs from column left to column right inclusive, so left 2 and right 7 give 6; draw_glyph
  // computes the same value, so measuring and drawing agree.
  return uint8_t(right - left + 1);
}

// The first 8 characters of a font's name: the name it is known by.
std::string_view short_name(const char* name) { return std::string_view(name ? name : "").substr(0, 8); }

// Draws c of font f at x, y; its advance.
uint8_t draw_glyph(const FontRecord& f, int x, int y, uint16_t colour, DrawTarget target, uint8_t c) {
  const uint8_t* g = glyph_of(f, c);
  if (!g) return 0;
  if (c == ' ') return uint8_t(f.height / 5);
  int16_t left = read_le<int16_t>(g), right = read_le<int16_t>(g + 2);
  // Bitmap column k lands on x + 1 + k - left (bit 7 of byte j is column 8j), so the
  // ink column `left` lands on x + 1.
  const size_t index = size_t(c - f.first_char);
  // run_start holds glyph_count + 1 entries, so index + 1 is valid even for the last glyph, and
  // the difference is that glyph's run count.
  const uint32_t first = f.run_start[index];
  screen_put_runs(x + 1 - left, y, f.runs.data() + first, f.run_start[index + 1] - first, colour, target);
  return uint8_t(right - left + 1);
}

}  // namespace

int font_load(const char* name) {
  std::string file = std::string(env_prefix(env_font_dir())) + (name ? name : "") + ".OVF";
  try {
    auto bytes = host::read_file(file);
    if (!bytes) {
      report_file_problem(file, report_missing(env_font_dir(), "FONTDIR"));
      return 0;
    }
    FontRecord rec;
    // The record is pushed only after a successful parse, so a missing or malformed file leaves
    // the list and the current font as they were.
    if (!font_parse(bytes->data(), bytes->size(), rec)) {
      report_file_problem(file, report_unreadable(bytes->size(), "font"));
      return 0;
    }
    const std::string_view n = short_name(name);
    // At most 8 bytes go into the 9-byte name, which starts zeroed, so it stays terminated.
    std::memcpy(rec.name, n.data(), n.size());
    g_fonts.push_front(std::move(rec));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 1;
}

int font_select(const char* name) {
  if (g_fonts.empty()) return -2;
  const std::string_view n = short_name(name);
  for (auto it = g_fonts.begin(); it != g_fonts.end(); ++it) {
    // Matching uses the same 8-character short name the record was stored under, so names that
    // differ only after the eighth character find the same font.
    if (!host::iequals(it->name, n)) continue;
    if (it == g_fonts.begin()) return 0;
    g_fonts.splice(g_fonts.begin(), g_fonts, it);
    return 1;
  }
  return font_load(name) == 1 ? 0 : -1;
}

uint8_t font_draw_char(int x, int y, uint16_t colour, DrawTarget target, uint8_t c) {
  const FontRecord* f = current();
  return f ? draw_glyph(*f, x, y, colour, target, c) : 0;
}

bool (*font_text_watch)(const FontTextDrawn& drawn) = nullptr;

int font_draw_text(int x, int y, uint16_t colour, uint8_t spacing, DrawTarget target, const char* text) {
  if (!text || !current()) return x;
  // The watch sees the starting x; when it declines, the pen still moves exactly as drawing would,
  // by the same advances plus spacing.
  if (font_text_watch && !font_text_watch({x, y, colour, spacing, target, text})) {
    for (const char* p = text; *p; ++p) x += font_char_width(uint8_t(*p)) + spacing;
    return x;
  }
  const FontRecord& f = *current();
  for (const char* p = text; *p; ++p) x += draw_glyph(f, x, y, colour, target, uint8_t(*p)) + spacing;
  return x;
}

int font_draw_shadowed(int x, int y, uint16_t colour1, uint16_t colour2, uint8_t spacing, DrawTarget target,
                       const char* text) {
  font_draw_text(x, y, colour1, spacing, target, text);
  return font_draw_text(x + 1, y, colour2, spacing, target, text);
}

int font_draw_title(int x, int y, DrawTarget target, const char* text) {
  // Four passes at x, x + 1, x + 2 and x + 3, all with spacing 1; the result is the pen position
  // after the last pass.
  font_draw_shadowed(x, y, 0, 0x2108, 1, target, text);
  return font_draw_shadowed(x + 2, y, 0x5294, 0x7FFF, 1, target, text);
}

uint8_t font_char_width(uint8_t c) {
  const FontRecord* f = current();
  return f ? advance_of(*f, c) : 0;
}

int font_text_width(uint8_t spacing, const char* text) {
  const FontRecord* f = current();
  if (!f || !text || !*text) return 0;
  int w = 0;
  for (const char* p = text; *p; ++p) w += advance_of(*f, uint8_t(*p)) + spacing;
  // Removes the trailing spacing: advances 5 and 4 with spacing 1 give 5 + 1 + 4 + 1 - 1 = 10.
  return w - spacing;
}

const char* font_next_word(const char* text, std::string& word, int* width) {
  word.clear();
  int w = 0;
  if (!text) text = "";
  const char* p = text;
  while (*p && *p != ' ') ++p;
  while (*p == ' ') ++p;
  // The word keeps its trailing blanks, so its width includes each blank's advance plus 1; at the
  // text's end p equals text and the word is empty.
  word.assign(text, size_t(p - text));
  for (char c : word) w += font_char_width(uint8_t(c)) + 1;
  if (width) *width = w;
  return p;
}

int font_height() {
  const FontRecord* f = current();
  return f ? f->height : 0;
}

int font_draw_aligned(int x1, int y1, int x2, int y2, uint8_t spacing, int flags, uint16_t colour,
                      DrawTarget target, const char* text) {
  if (!current()) return x1;
  int width = font_text_width(spacing, text);
  int height = font_height();
  int x = x1, y = y1;
  // With x1 0, x2 99 and width 40, centring gives 0 + 50 - 20 = 30, and right alignment gives 99 -
  // 40 + 1 = 60.
  if ((flags & 3) == 3)
    x = x1 + (x2 - x1 + 1) / 2 - width / 2;
  else if (flags & 2)
    x = x2 - width + 1;
  if ((flags & 12) == 12)
    y = y1 + (y2 - y1 + 1) / 2 - height / 2;
  else if (flags & 8)
    y = y2 - height + 1;
  return font_draw_text(x, y, colour, spacing, target, text);
}

int font_draw_int(int x, int y, uint16_t colour, DrawTarget target, int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  return font_draw_text(x, y, colour, 1, target, buf);
}

int font_draw_long(int x, int y, uint16_t colour, DrawTarget target, long value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%ld", value);
  return font_draw_text(x, y, colour, 1, target, buf);
}

int font_draw_hex(int x, int y, uint16_t colour, DrawTarget target, unsigned long value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%lX", value);
  return font_draw_text(x, y, colour, 1, target, buf);
}

int font_draw_float(int x, int y, uint16_t colour, DrawTarget target, double value, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  return font_draw_text(x, y, colour, 1, target, buf);
}

const FontRecord* font_current() { return current(); }
int font_loaded_count() { return int(g_fonts.size()); }
void font_free_all() { g_fonts.clear(); }
void font_adopt_for_test(FontRecord rec) { g_fonts.push_front(std::move(rec)); }

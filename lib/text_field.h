// The library's one text-entry field: a box on the screen (or in the back buffer)
// holding a typed text and a caret, fed one waiting key per call by the screen's own
// loop. Member names and file names are typed into it.
//
// The text is drawn at (x1 + 3, y1) in the current font with 1 pixel of spacing; the
// caret is a vertical line on the visible screen just before the character it stands
// at, from y1 down to a row below the font's cell, within the box's rows. A character is taken only when the text stays narrower than the box and within
// the field's character limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/screen.h"

struct TextField {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t background = 0, text_colour = 0, caret_colour = 0;
  int16_t caret = 0;  // 0..text length: the character the caret stands before
  std::string text;   // empty: no text
  int limit = 255;    // characters at most; a key past it is ignored
};

extern TextField text_field;

// Store only: the text changes, nothing is drawn.
constexpr DrawTarget FIELD_STORE_ONLY = 100;
constexpr int kFieldDefaultLimit = 255;

// Sets the box and the colours, empties the text and restores the default limit.
void field_setup(int x1, int y1, int x2, int y2, uint16_t background, uint16_t text_colour, uint16_t caret_colour);
// At most `limit` characters (1..255) from now on.
void field_set_limit(int limit);
// Replaces the text by a copy (none for null) with the caret at its end. Unless the
// target is FIELD_STORE_ONLY: erases the caret, fills the box, draws the text, copies
// rows y1..y2 to the screen for a back-buffer target, and draws the caret when asked.
void field_set_text(const char* text, DrawTarget target, int draw_caret);
// Replaces the text by a copy (none for null) and sets the caret, drawing nothing.
void field_set_text_raw(const char* text, int caret);
// The text, or null when there is none.
const char* field_text();
// Handles one waiting key: caret keys, Backspace, printable characters. True when
// Enter was pressed. With FIELD_STORE_ONLY nothing is drawn.
bool field_handle_key(DrawTarget target);
// 1 draws the caret at its place on the screen, 0 erases it (in the background colour).
// Drawn only when it is not already there.
void field_draw_caret(int flag);
// The caret's column: x1 + 2 + width(text) - width(text from the caret), spacing 1.
int field_caret_x();

// The text with the character inserted at position (clamped to the text).
std::string field_insert_char(std::string_view text, uint8_t character, int position);
// The text without the character before position; position 0 (or less) deletes nothing.
std::string field_delete_char(std::string_view text, int position);

#include "lib/text_field.h"

#include <algorithm>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"

TextField text_field;

namespace {

constexpr int kEnter = 13, kBackspace = 8;
constexpr int kScanHome = 71, kScanLeft = 75, kScanRight = 77, kScanEnd = 79;

// Where the caret stands on the screen now, or -1: it is drawn only when it moves.
int g_caret_drawn_x = -1;

// The text's width with 1 pixel of spacing. Read in place: the field's text and any
// tail of it are already terminated, so no copy is made for a measure.
int width_of(const char* s) { return font_text_width(1, s); }

// Control codes (C0, DEL and Latin-1's C1) are never typed into the field.
bool is_typed_character(int key) { return key >= 32 && key <= 255 && key != 127 && !(key >= 128 && key < 160); }

void fill_box(int x1, DrawTarget target) {
  const TextField& f = text_field;
  gfx_fill_rect(x1, f.y1, f.x2, f.y2, uint16_t(f.background), target);
}

// Draws the text, shows the rows of a back-buffer field and puts the caret back.
void redraw_text(DrawTarget target) {
  const TextField& f = text_field;
  if (!f.text.empty()) font_draw_text(f.x1 + 3, f.y1, uint16_t(f.text_colour), 1, target, f.text.c_str());
  if (target == DRAW_BACK) screen_present_rows(f.y1, f.y2);
}

// The caret reaches a row below the font's cell, but never past the box: the rows
// under it belong to whatever frames the field, and erasing the caret there would
// leave the background colour in that frame.
void caret_line(int x, uint16_t colour) {
  const TextField& f = text_field;
  screen_vline(x, f.y1, std::min(f.y1 + font_height() + 1, int(f.y2)), colour, DRAW_SCREEN);
}

void move_caret(int position) {
  field_draw_caret(0);
  text_field.caret = int16_t(position);
  field_draw_caret(1);
}

// One typed character at the caret, when it fits the box and the limit.
void insert_typed(uint8_t c, DrawTarget target) {
  TextField& f = text_field;
  if (int(f.text.size()) >= f.limit) return;
  std::string longer = field_insert_char(f.text, c, f.caret);
  if (width_of(longer.c_str()) >= f.x2 - f.x1) return;
  const bool at_start = f.caret == 0 && !f.text.empty();
  const bool in_middle = f.caret > 0 && f.caret < int(f.text.size());
  if (target != FIELD_STORE_ONLY) {
    PointerHidden hidden;
    if (at_start) fill_box(f.x1, target);
    if (in_middle) fill_box(field_caret_x(), target);
    field_draw_caret(0);
  }
  f.text = std::move(longer);
  ++f.caret;
  if (target != FIELD_STORE_ONLY) {
    PointerHidden hidden;
    redraw_text(target);
    field_draw_caret(1);
  }
}

void delete_before_caret(DrawTarget target) {
  TextField& f = text_field;
  if (f.caret <= 0) return;
  f.text = field_delete_char(f.text, f.caret);
  if (target != FIELD_STORE_ONLY) {
    PointerHidden hidden;
    field_draw_caret(0);
    fill_box(f.x1, target);
    --f.caret;
    redraw_text(target);
    field_draw_caret(1);
  } else {
    --f.caret;
  }
}

void extended_key(int scan, DrawTarget target) {
  const TextField& f = text_field;
  const int length = int(f.text.size());
  int to = f.caret;
  switch (scan) {
    case kScanLeft: to = f.caret > 0 ? f.caret - 1 : 0; break;
    case kScanRight: to = f.caret < length ? f.caret + 1 : length; break;
    case kScanHome: to = 0; break;
    case kScanEnd: to = length; break;
    default: return;
  }
  if (target == FIELD_STORE_ONLY) {
    text_field.caret = int16_t(to);
    return;
  }
  move_caret(to);
}

}  // namespace

void field_setup(int x1, int y1, int x2, int y2, uint16_t background, uint16_t text_colour, uint16_t caret_colour) {
  TextField& f = text_field;
  f.x1 = int16_t(x1);
  f.y1 = int16_t(y1);
  f.x2 = int16_t(x2);
  f.y2 = int16_t(y2);
  f.background = int16_t(background);
  f.text_colour = int16_t(text_colour);
  f.caret_colour = int16_t(caret_colour);
  f.text.clear();
  f.caret = 0;
  f.limit = kFieldDefaultLimit;
  g_caret_drawn_x = -1;  // a new box: whatever was drawn before belongs to another screen
}

void field_set_limit(int limit) { text_field.limit = std::clamp(limit, 1, kFieldDefaultLimit); }

void field_set_text(const char* text, DrawTarget target, int draw_caret) {
  TextField& f = text_field;
  if (target != FIELD_STORE_ONLY) {
    PointerHidden hidden;
    field_draw_caret(0);
  }
  f.text = text ? text : "";
  f.caret = int16_t(f.text.size());
  if (target == FIELD_STORE_ONLY) return;
  PointerHidden hidden;
  fill_box(f.x1, target);
  redraw_text(target);
  if (draw_caret) field_draw_caret(1);
}

void field_set_text_raw(const char* text, int caret) {
  TextField& f = text_field;
  f.text = text ? text : "";
  f.caret = int16_t(std::clamp(caret, 0, int(f.text.size())));
}

const char* field_text() { return text_field.text.empty() ? nullptr : text_field.text.c_str(); }

int field_caret_x() {
  const TextField& f = text_field;
  const size_t at = std::min(size_t(std::max<int>(f.caret, 0)), f.text.size());
  return f.x1 + 2 + width_of(f.text.c_str()) - width_of(f.text.c_str() + at);
}

void field_draw_caret(int flag) {
  const int x = flag ? field_caret_x() : g_caret_drawn_x;
  if (flag ? x == g_caret_drawn_x : x < 0) return;
  PointerHidden hidden;
  if (flag && g_caret_drawn_x >= 0) caret_line(g_caret_drawn_x, uint16_t(text_field.background));
  caret_line(x, uint16_t(flag ? text_field.caret_colour : text_field.background));
  g_caret_drawn_x = flag ? x : -1;
}

bool field_handle_key(DrawTarget target) {
  if (target != FIELD_STORE_ONLY) field_draw_caret(1);
  if (!kbd_key_waiting()) return false;
  const int key = kbd_read_key();
  if (key == 0) {
    extended_key(kbd_read_key(), target);
    return false;
  }
  if (key == kEnter) return true;
  if (key == kBackspace) {
    delete_before_caret(target);
  } else if (is_typed_character(key)) {
    insert_typed(uint8_t(key), target);
  }
  return false;
}

// Both build the new text from the pieces around the position.
std::string field_insert_char(std::string_view text, uint8_t character, int position) {
  const size_t at = size_t(std::clamp(position, 0, int(text.size())));
  std::string out(text.substr(0, at));
  out.push_back(char(character));
  out.append(text.substr(at));
  return out;
}

std::string field_delete_char(std::string_view text, int position) {
  if (position <= 0 || text.empty()) return std::string(text);
  const size_t at = size_t(std::min(position, int(text.size())));
  std::string out(text.substr(0, at - 1));
  out.append(text.substr(at));
  return out;
}

/*
 * Shows a message in a modal box drawn straight to the screen and waits for OK, Enter or Escape.
 * save_failure_box_lines wraps the message by pixel width into at most kSaveFailureLines lines.
 * save_failure_box_show saves the area the page covers, draws those lines, polls until answered,
 * then restores the area along with the font, cursor and pointer visibility it found. If page_draw
 * gives nothing back, no box appears and only that state is put back.
 */
#include "frontend/save_failure_box.h"

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/saved_area.h"

namespace {

constexpr const char* kFont = "hlv15";
constexpr int kOkX1 = 270, kOkY1 = 249, kOkX2 = 350, kOkY2 = 267;
constexpr int kKeyEnter = 13, kKeyEscape = 27;

int line_width(const std::string& text) { return font_text_width(1, text.c_str()); }

// Whether the box is answered: OK clicked (its press shown), Enter or Escape.
bool answered() {
  if (kbd_key_waiting()) {
    const int key = kbd_read_key();
    if (key == 0) kbd_read_key();  // an extended key's scan code
    if (key == kKeyEnter || key == kKeyEscape) return true;
  }
  if (mouse_left_down && mouse_inside_box(kOkX1, kOkY1, kOkX2, kOkY2)) {
    mouse_button_press(kOkX1, kOkY1, kOkX2, kOkY2, gfx_rgb(31, 31, 31), gfx_rgb(8, 8, 8));
    return true;
  }
  return false;
}

}  // namespace

// Words join a line while it fits the text width; a word that would overflow starts a new line,
// and its characters go on one at a time, so a word wider than a line breaks wherever the width
// runs out. Spaces never open a line, trailing spaces are cut, and lines past the limit are
// dropped.
std::vector<std::string> save_failure_box_lines(const std::string& message) {
  const int width = kSaveFailureTextX2 - kSaveFailureTextX1;
  std::vector<std::string> lines(1);
  auto fits = [&](const std::string& text) { return line_width(text) <= width; };
  const char* rest = message.c_str();
  std::string word;
  while (*rest) {
    int advance = 0;
    rest = font_next_word(rest, word, &advance);
    // An empty word from font_next_word ends the loop, even when text remains.
    if (word.empty()) break;
    const std::string trimmed = word.substr(0, word.find_last_not_of(' ') + 1);
    if (!lines.back().empty() && !fits(lines.back() + trimmed)) lines.emplace_back();
    // A word wider than a whole line goes character by character.
    for (char c : word) {
      if (c != ' ' && !fits(lines.back() + c)) lines.emplace_back();
      if (c != ' ' || !lines.back().empty()) lines.back() += c;
    }
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  if (lines.size() > size_t(kSaveFailureLines)) lines.resize(kSaveFailureLines);
  return lines;
}

void save_failure_box_show(const std::string& message) {
  // Font, cursor name and pointer visibility are copied first, so they can be put back after the
  // box even when it never shows.
  const FontRecord* was = font_current();
  const std::string font = was ? was->name : "";
  const std::string cursor = cursor_current_name() ? cursor_current_name() : "";
  const bool pointer_shown = cursor_visible != 0;
  // The click that led to the save is let go first: it must not answer the box.
  while (mouse_left_down) mouse_poll();
  mouse_hide();
  SavedArea saved(page_draw(0, 0, kSaveFailurePage, DRAW_SCREEN));
  if (saved) {
    font_select(kFont);
    int y = kSaveFailureTextY;
    for (const std::string& line : save_failure_box_lines(message)) {
      font_draw_text(kSaveFailureTextX1, y, gfx_rgb(0, 0, 16), 1, DRAW_SCREEN, line.c_str());
      y += kSaveFailureLinePitch;
    }
    cursor_set("mscur1");
    mouse_show();
    while (true) {
      mouse_poll();
      if (answered()) break;
      platform_idle();
    }
    mouse_hide();
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  }
  if (!cursor.empty()) cursor_set(cursor.c_str());
  if (pointer_shown) mouse_show();
  if (!font.empty()) font_select(font.c_str());
}

/*
 * Writes a length in inches as feet and inches, and draws one line of words that stops before a
 * right edge.
 */
#include "lib/windows_text.h"

#include <cstdio>
#include <string>

#include "lib/font.h"

const char* win_feet_inches_text(int inches) {
  static char text[32];
  const long feet = long(inches) / 12;
  // Division truncates toward zero, so -14 gives -1 feet and -2 inches.
  std::snprintf(text, sizeof text, "%ld' %ld''", feet, long(inches) - 12 * feet);
  return text;
}

void win_text_line_clipped(int x0, int y0, int x1, int, uint16_t colour, DrawTarget target, const char* text) {
  std::string word;
  long drawn = 0;
  const char* rest = text ? text : "";
  while (*rest) {
    int width = 0;
    rest = font_next_word(rest, word, &width);
    // The first word that would reach x1 ends the line; no later word is tried.
    if (x0 + drawn + width >= x1) return;
    font_draw_text(int(x0 + drawn), y0, colour, 1, target, word.c_str());
    drawn += width;
  }
}

/*
 * Keeps an 80-by-25 grid of character cells with a cursor, writes every printed string both to
 * standard output and into that grid, and hands the grid to the host display while no graphics
 * mode is showing. Printing moves the cursor, and a newline or a full line on the last row scrolls
 * the grid up one row.
 */
#include "lib/dos/text_screen.h"

#include <cstdio>

#include "lib/platform.h"

namespace dos {

namespace {
host::TextCell g_cells[host::kTextCols * host::kTextRows];
int g_col = 0, g_row = 0;

void scroll() {
  // Each cell takes the cell one row below it, so the top row is lost; the freed last row is then
  // blanked and the cursor stays on it.
  for (int i = 0; i < host::kTextCols * (host::kTextRows - 1); ++i) g_cells[i] = g_cells[i + host::kTextCols];
  for (int i = 0; i < host::kTextCols; ++i) g_cells[host::kTextCols * (host::kTextRows - 1) + i] = {};
  g_row = host::kTextRows - 1;
}

void newline() {
  g_col = 0;
  if (++g_row >= host::kTextRows) scroll();
}
}  // namespace

void text_screen_print(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      newline();
    } else if (c == '\r') {
      g_col = 0;
    } else {
      // Ordinary characters get attribute 0x07; reaching column 80 wraps to the next line, which
      // scrolls when it was the last row.
      g_cells[g_row * host::kTextCols + g_col].ch = c;
      g_cells[g_row * host::kTextCols + g_col].attr = 0x07;
      if (++g_col >= host::kTextCols) newline();
    }
  }
  // The text screen is what the display shows while no graphics mode is set.
  if (!host::installed()) return;
  host::Display::Mode mode = host::get().display().mode;
  if (mode == host::Display::Mode::None) text_screen_show();
  else if (mode == host::Display::Mode::Text) host::get().display_changed();
}

void text_screen_clear() {
  for (auto& c : g_cells) c = {};
  g_col = g_row = 0;
}

void text_screen_show() {
  if (!host::installed()) return;
  host::Display d;
  d.mode = host::Display::Mode::Text;
  d.text = g_cells;
  host::get().set_display(d);
}

const host::TextCell* text_screen_cells() { return g_cells; }

}  // namespace dos

void console_print(const char* text) { dos::text_screen_print(text); }

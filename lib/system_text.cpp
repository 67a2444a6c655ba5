// The system font's text output (GDI on Windows): yellow on blue on the visible
// screen, in the 8 by 16 font built into the program.
#include "host/console_font.h"
#include "lib/platform.h"
#include "lib/screen.h"

namespace {
constexpr uint16_t kYellow = 31 << 10 | 31 << 5, kBlue = 31;
}

void platform_system_text(int x, int y, const char* text) {
  for (int i = 0; text[i]; ++i) {
    const int gx = x + i * host::kConsoleGlyphW;
    for (int row = 0; row < host::kConsoleGlyphH; ++row) {
      uint16_t bits = host::console_glyph_row(uint8_t(text[i]), row);
      for (int col = 0; col < host::kConsoleGlyphW; ++col) {
        bool ink = bits & (0x80 >> col);
        screen_put_pixel(gx + col, y + row, ink ? kYellow : kBlue, DRAW_SCREEN);
      }
    }
  }
}

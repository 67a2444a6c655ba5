// Fuzzes the font loader: a font file image, then every code 0..255 drawn on a
// small screen and measured.
#include <cstddef>
#include <cstdint>

#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/font.h"
#include "lib/screen.h"

namespace {
bool setup() {
  dos::dpmi_reset();
  screen_state = ScreenState{};
  dos::vbe_adapter_install({});
  return vbe_set_mode(0x110, 0) == VBE_SET && screen_alloc_back_buffer() == 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = setup();
  if (!ready) return 0;
  FontRecord rec;
  if (!font_parse(data, size, rec)) return 0;
  font_free_all();
  font_adopt_for_test(std::move(rec));
  char text[2] = {0, 0};
  for (int c = 0; c < 256; ++c) {
    font_draw_char(630, 470, 0x7FFF, DRAW_BACK, uint8_t(c));
    font_draw_char(-3, -2, 0x7FFF, DRAW_SCREEN, uint8_t(c));
    text[0] = char(c ? c : 'A');
    font_text_width(1, text);
  }
  font_draw_aligned(0, 0, 20, 10, 1, 15, 0x1F, DRAW_BACK, "Wide text");
  return 0;
}

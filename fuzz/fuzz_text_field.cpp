// Bytes as keys typed into the text-entry field with the game's "dos" font. The first
// byte picks the character limit and where the field draws; each further byte is a
// key: below 32 the key with that scan code, else the character, and 0 an extended key
// whose scan code is the next byte. After every key the text is narrower than the
// box, within the limit and the caret within the text; at the end nothing has been
// drawn on the screen or the back buffer outside the box's rows.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_screen.h"
#include "host/files.h"
#include "lib/dos/bios_keyboard.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/platform.h"
#include "lib/text_field.h"

namespace {

// The membership application's field at 170,160.
constexpr int kX1 = 233, kY1 = 273, kX2 = 405, kY2 = 286;
constexpr uint16_t kAround = 0x1234;
// The columns the field could reach, and a few either side: what is filled around it
// and looked at after.
constexpr int kLeft = kX1 - 4, kRight = kX2 + 8;

bool setup() {
  host::set_game_dir(QUILL_GAME_DIR);
  auto font = host::read_file("fonts/dos.OVF");
  FontRecord rec;
  if (!font || !font_parse(font->data(), font->size(), rec)) return false;
  font_adopt_for_test(std::move(rec));
  return fuzz_headless_screen();
}

// The rows just above and below the box, over the columns the field could reach.
bool surroundings_untouched(DrawTarget target) {
  for (int y : {kY1 - 2, kY1 - 1, kY2 + 1, kY2 + 2})
    for (int x = kLeft; x <= kRight; ++x)
      if (screen_get_pixel(x, y, target) != kAround) return false;
  return true;
}

// The text within the limit and narrower than the box, no character 0 in it, and the
// caret within it (the text measured when asked).
bool text_fits(int limit, bool measure) {
  const TextField& f = text_field;
  if (int(f.text.size()) > limit || f.caret < 0 || f.caret > int(f.text.size())) return false;
  return !measure || (font_text_width(1, f.text.c_str()) < kX2 - kX1 && f.text.find('\0') == std::string::npos);
}

void feed(uint8_t scancode, uint32_t ch) {
  host::Event e;
  if (ch) {
    e.kind = host::Event::Kind::Text;
    e.ch = ch;
  } else {
    e.kind = host::Event::Kind::KeyDown;
    e.scancode = scancode;
  }
  dos::keyboard_feed(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setup();
  if (!ready) __builtin_trap();
  if (size == 0) return 0;
  const int limit = 1 + data[0] % 64;
  const DrawTarget targets[3] = {DRAW_SCREEN, DRAW_BACK, FIELD_STORE_ONLY};
  const DrawTarget target = targets[data[0] / 64 % 3];
  dos::keyboard_reset();
  gfx_fill_rect(kLeft, kY1 - 4, kRight, kY2 + 4, kAround, DRAW_SCREEN);
  gfx_fill_rect(kLeft, kY1 - 4, kRight, kY2 + 4, kAround, DRAW_BACK);
  field_setup(kX1, kY1, kX2, kY2, 0x7FFF, 16, 0);
  field_set_limit(limit);
  if (target != FIELD_STORE_ONLY) field_set_text(nullptr, target, 1);
  for (size_t i = 1; i < size; ++i) {
    const uint8_t b = data[i];
    if (b == 0 && i + 1 < size) {
      feed(data[++i], 0);
    } else {
      feed(b, b < 32 ? 0 : b);
    }
    const size_t before = text_field.text.size();
    while (console_kbhit()) field_handle_key(target);
    // A key takes or adds one character; a text measured before is measured again only
    // when it changed (and once at the end).
    if (!text_fits(limit, text_field.text.size() != before)) __builtin_trap();
  }
  if (!text_fits(limit, true)) __builtin_trap();
  // Nothing but the field draws there, so a stray pixel of any key is still there now.
  if (!surroundings_untouched(DRAW_SCREEN) || !surroundings_untouched(DRAW_BACK)) __builtin_trap();
  return 0;
}

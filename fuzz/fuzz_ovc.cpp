// Fuzzes the cursor loader: a cursor file image, then the pointer drawn and undrawn
// at the screen's edges.
#include <cstddef>
#include <cstdint>

#include "lib/dos/dpmi.h"
#include "lib/dos/vbe.h"
#include "lib/dos/vbe_adapter.h"
#include "lib/mouse.h"
#include "lib/screen.h"

namespace {
bool setup() {
  dos::dpmi_reset();
  screen_state = ScreenState{};
  dos::vbe_adapter_install({});
  return vbe_set_mode(0x111, 0) == VBE_SET;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = setup();
  if (!ready) return 0;
  CursorRecord rec;
  if (!cursor_parse(data, size, rec)) return 0;
  cursor_use_for_test(rec);
  const int spots[][2] = {{-200, -200}, {-5, -5}, {0, 0}, {635, 475}, {639, 479}, {640, 480}, {32767, -32768}};
  for (const auto& s : spots) {
    cursor_draw(s[0], s[1], 1);
    cursor_draw(s[0], s[1], 0);
  }
  cursor_use_for_test({});
  return 0;
}

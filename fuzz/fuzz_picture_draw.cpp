// Pictures from outside drawn on the screen: the first byte picks the format (GPH, OVG,
// PCX) and the drawing flags, the next four the position (anywhere, far off the screen
// too), the next the scale; the rest is the file. The picture is loaded through the
// image cache and drawn plain, tiled, scaled, flipped and stretched, and recoloured.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_game_folder.h"
#include "fuzz/fuzz_screen.h"
#include "lib/image.h"

namespace {
const FuzzGameFolder& folder() {
  static const FuzzGameFolder f;
  fuzz_headless_screen();
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  static const char* const kNames[] = {"p.gph", "p.ovg", "p.pcx"};
  const char* name = kNames[data[0] % 3];
  const int flags = data[0] / 3 % 4;
  int16_t x = 0, y = 0;
  std::memcpy(&x, data + 1, 2);
  std::memcpy(&y, data + 3, 2);
  const float factor = float(data[5]) / 64.0f;  // 0 to 4
  if (!folder().write(name, data + 6, size - 6)) return 0;
  if (img_load(name)) {
    img_draw(x, y, flags & IMG_SKIP_TRANSPARENT, name, DRAW_BACK);
    img_tile(x, y, x + 200, y + 100, name, DRAW_BACK);
    img_draw_scaled(x, y, flags & IMG_SKIP_TRANSPARENT, factor, name, DRAW_BACK);
    img_draw_flipped_stretched(x, y, factor, flags & IMG_SKIP_TRANSPARENT, name, DRAW_BACK);
    img_scale_colours(name, factor);
    img_draw(x, y, flags, name, DRAW_SCREEN);
  }
  img_free_all();
  return 0;
}

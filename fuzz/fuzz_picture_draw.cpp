// Pictures from outside drawn on the screen: the first byte picks the format (GPH, OVG,
// PCX) and the drawing flags, the next four the position (anywhere, far off the screen
// too), the next the scale; the rest is the file. The picture is loaded through the
// image cache and drawn plain, tiled, scaled, flipped and stretched, and recoloured.
//
// Pictures of up to 64 K pixels are drawn (1024 by 64, 64 by 1024, 256 by 256: wider or
// taller than the screen, and at scale 4 over all of it): every drawing costs in
// proportion to the picture, and a size beyond that reaches no other code here. Larger
// sizes, up to the decoders' limit, are fuzz_picture's.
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

constexpr long kMaxPixels = 1L << 16;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Width times height as the file's header gives them (GPH: bytes 770..773; OVG: signed
// corners at 13..20; PCX: corners at 4..11); 0 when the header is too short to say.
long header_pixels(int format, const uint8_t* f, size_t n) {
  long w = 0, h = 0;
  if (format == 0 && n >= 775) {
    w = long(f[772]) - f[770] + 1;
    h = long(f[773]) - f[771] + 1;
  } else if (format == 1 && n >= 23) {
    w = long(int16_t(le16(f + 17))) - int16_t(le16(f + 13)) + 1;
    h = long(int16_t(le16(f + 19))) - int16_t(le16(f + 15)) + 1;
  } else if (format == 2 && n >= 128) {
    w = long(le16(f + 8)) - le16(f + 4) + 1;
    h = long(le16(f + 10)) - le16(f + 6) + 1;
  }
  return w > 0 && h > 0 ? w * h : 0;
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
  if (header_pixels(data[0] % 3, data + 6, size - 6) > kMaxPixels) return 0;
  if (!folder().write(name, data + 6, size - 6)) return 0;
  if (img_load(name)) {
    img_draw(x, y, flags & IMG_SKIP_TRANSPARENT, name, DRAW_BACK);
    img_tile(x, y, x + 100, y + 50, name, DRAW_BACK);  // whole and cut copies, each edge
    img_draw_scaled(x, y, flags & IMG_SKIP_TRANSPARENT, factor, name, DRAW_BACK);
    img_draw_flipped_stretched(x, y, factor, flags & IMG_SKIP_TRANSPARENT, name, DRAW_BACK);
    img_scale_colours(name, factor);
    img_draw(x, y, flags, name, DRAW_SCREEN);
  }
  // Only this picture goes: the cache keeps its memory for the next input's, as it does
  // for the game's pictures.
  img_free(name);
  return 0;
}

// Picture decoders: the first byte picks the format (GPH, OVG, PCX), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  PictureFormat format = data[0] % 3 == 0 ? PictureFormat::Gph : data[0] % 3 == 1 ? PictureFormat::Ovg : PictureFormat::Pcx;
  auto picture = picture_decode(format, std::span<const uint8_t>(data + 1, size - 1));
  if (picture && picture->pixels.size() != size_t(picture->width) * size_t(picture->height)) __builtin_trap();
  return 0;
}

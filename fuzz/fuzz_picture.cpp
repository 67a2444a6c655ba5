// Picture decoders: the first byte picks the format (GPH, OVG, PCX), the rest is the file.
// The pixels of one input are the storage of the next, as the image cache passes a
// dropped picture's memory on: a large picture then takes no fresh memory every time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "lib/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> storage;
  if (size == 0) return 0;
  PictureFormat format = data[0] % 3 == 0 ? PictureFormat::Gph : data[0] % 3 == 1 ? PictureFormat::Ovg : PictureFormat::Pcx;
  auto picture = picture_decode(format, std::span<const uint8_t>(data + 1, size - 1), std::move(storage));
  if (!picture) return 0;
  if (picture->pixels.size() != size_t(picture->width) * size_t(picture->height)) __builtin_trap();
  storage = std::move(picture->pixels);
  return 0;
}

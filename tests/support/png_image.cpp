// PNG reading and writing through libpng's simplified interface.
#include "tests/support/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace quill_test {

// The header gives the size; asking for RGB before finishing makes libpng turn other layouts into
// three bytes per pixel, and row stride 0 means packed rows sized by PNG_IMAGE_SIZE.
std::optional<Image> read_png(const std::filesystem::path& file) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) return std::nullopt;
  img.format = PNG_FORMAT_RGB;
  Image out;
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgb.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr)) {
    // On failure the image's resources are released here before nullopt is returned.
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

bool write_png(const std::filesystem::path& file, const Image& im) {
  // Empty pictures and buffers that do not hold exactly width × height × 3 bytes are refused
  // before libpng sees them; a 3x2 picture needs 18 bytes.
  if (im.width <= 0 || im.height <= 0 || im.rgb.size() != size_t(im.width) * im.height * 3) return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(im.width);
  img.height = png_uint_32(im.height);
  img.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&img, file.c_str(), 0, im.rgb.data(), 0, nullptr) != 0;
}

int differing_pixels(const Image& a, const Image& b) {
  // Pictures of different sizes count every pixel of a as differing: 3x2 against 4x2 gives 6.
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

// Clamping keeps 0 ≤ x0 ≤ x1 ≤ width and the same for rows, so the half-open range never reads
// outside the picture, and inverted or outside ranges give an empty picture.
Image crop(const Image& img, int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, img.width);
  x1 = std::clamp(x1, x0, img.width);
  y0 = std::clamp(y0, 0, img.height);
  y1 = std::clamp(y1, y0, img.height);
  Image out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int k = 0; k < 3; ++k) out.rgb.push_back(img.rgb[(size_t(y) * img.width + x) * 3 + k]);
  return out;
}

}  // namespace quill_test

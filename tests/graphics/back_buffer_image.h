// The back buffer of the 15-bit test display as a picture, to compare with a golden.
#pragma once

#include "host/host.h"
#include "lib/screen.h"
#include "tests/graphics/display_fixture.h"
#include "tests/support/png_image.h"

namespace graphics_test {

inline quill_test::Image back_buffer_image() {
  quill_test::Image img;
  img.width = screen_width();
  img.height = screen_height();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      host::Rgb8 c = host::expand_pixel(back(x, y), host::PixelLayout::RGB555);
      img.rgb.insert(img.rgb.end(), {c.r, c.g, c.b});
    }
  return img;
}

}  // namespace graphics_test

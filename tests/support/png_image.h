// PNG screenshots as decoded pixels, and golden comparison.
//
// Goldens live in tests/<area>/golden/<name>.png and are compared as decoded RGB
// pixels, never as PNG bytes. To write or rewrite them, run the tests with
// QUILL_UPDATE_GOLDENS=1: a compare then stores the actual picture as the golden and
// passes. On a mismatch the actual picture is kept beside the build as
// <build>/golden-failures/<area>/<name>.png for a look.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill_test {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
  bool operator==(const Image&) const = default;
  // No colour a picture holds: what a look past its edges sees, so that a shot of
  // another size fails a check instead of reading beyond its pixels.
  static constexpr uint32_t kOutside = 0xFF000000u;
  // The pixel at x, y as 0xRRGGBB; kOutside when x, y is not in the picture.
  uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kOutside;
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

// Reads a PNG of any colour type, converted to 8-bit RGB; nullopt when unreadable.
std::optional<Image> read_png(const std::filesystem::path& file);
bool write_png(const std::filesystem::path& file, const Image& img);
// The part of img from x0, y0 up to (not including) x1, y1, clipped to the picture.
Image crop(const Image& img, int x0, int y0, int x1, int y1);

// Pixels that differ between two shots (all of them when the sizes differ).
int differing_pixels(const Image& a, const Image& b);
// What two shots of one screen may differ by when the pointer stands elsewhere in each.
constexpr int kTwoPointers = 2 * 16 * 20;

// Compares the decoded PNG file with tests/<area>/golden/<name>.png.
::testing::AssertionResult matches_golden(const std::filesystem::path& actual_png, std::string_view area,
                                          std::string_view name);
::testing::AssertionResult matches_golden(const Image& actual, std::string_view area, std::string_view name);
// Compares a text with tests/<area>/golden/<file_name> byte for byte.
::testing::AssertionResult matches_text_golden(const std::string& actual, std::string_view area,
                                               std::string_view file_name);

}  // namespace quill_test

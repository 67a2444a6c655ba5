// Golden pictures, compared as decoded pixels, and golden texts, compared byte for byte;
// both (re)written with QUILL_UPDATE_GOLDENS=1.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace quill_test {
namespace fs = std::filesystem;

namespace {

// Only the exact value "1" turns on writing; any other value compares as usual.
bool updating() {
  const char* v = std::getenv("QUILL_UPDATE_GOLDENS");
  return v && std::string_view(v) == "1";
}

std::string hex(uint32_t c) {
  char buf[16];
  // at() packs red into the high byte (pixel 0,0,255 reads 0x0000FF), so a red pixel prints
  // "#FF0000".
  std::snprintf(buf, sizeof buf, "#%06X", c);
  return buf;
}

}  // namespace

::testing::AssertionResult matches_golden(const Image& actual, std::string_view area, std::string_view name) {
  // Area "frontend" and name "menu" give <source>/tests/frontend/golden/menu.png: goldens live in
  // the source tree, failures under the build folder.
  fs::path golden = source_dir() / "tests" / std::string(area) / "golden" / (std::string(name) + ".png");
  // In update mode nothing is compared; the result is a success unless the PNG cannot be written.
  if (updating()) {
    fs::create_directories(golden.parent_path());
    if (!write_png(golden, actual)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "golden written: " << golden;
  }
  auto expected = read_png(golden);
  if (!expected)
    return ::testing::AssertionFailure() << "no golden " << golden << " (run with QUILL_UPDATE_GOLDENS=1 to write it)";
  // Decoded pixels are compared, so two differently encoded files holding the same pixels match.
  if (*expected == actual) return ::testing::AssertionSuccess();

  // Folder and write errors are ignored here, so the message still names this path even when
  // nothing could be kept.
  fs::path kept = binary_dir() / "golden-failures" / std::string(area) / (std::string(name) + ".png");
  std::error_code ec;
  fs::create_directories(kept.parent_path(), ec);
  write_png(kept, actual);
  auto f = ::testing::AssertionFailure();
  f << "picture differs from " << golden << " (actual kept as " << kept << "): ";
  // A size difference is reported on its own, without any pixel count.
  if (expected->width != actual.width || expected->height != actual.height) {
    f << "size " << actual.width << "x" << actual.height << ", golden " << expected->width << "x"
      << expected->height;
    return f;
  }
  // Counts every differing pixel and keeps the first one in row order, top to bottom and left to
  // right, for the message.
  long differing = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x)
      if (actual.at(x, y) != expected->at(x, y)) {
        if (differing++ == 0) fx = x, fy = y;
      }
  f << differing << " pixels differ; first at (" << fx << "," << fy << "): " << hex(actual.at(fx, fy))
    << ", golden " << hex(expected->at(fx, fy));
  return f;
}

::testing::AssertionResult matches_text_golden(const std::string& actual, std::string_view area,
                                               std::string_view file_name) {
  // file_name is used as given, extension included.
  fs::path golden = source_dir() / "tests" / std::string(area) / "golden" / std::string(file_name);
  if (updating()) {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "golden written: " << golden;
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure() << "no golden " << golden << " (run with QUILL_UPDATE_GOLDENS=1 to write it)";
  std::stringstream expected;
  expected << in.rdbuf();
  // Bytes are compared, so a difference in line ends alone fails here even though the line report
  // below strips them.
  if (expected.str() == actual) return ::testing::AssertionSuccess();
  fs::path kept = binary_dir() / "golden-failures" / std::string(area) / std::string(file_name);
  std::error_code ec;
  fs::create_directories(kept.parent_path(), ec);
  std::ofstream(kept, std::ios::binary) << actual;
  const auto want = lines_of(expected.str()), got = lines_of(actual);
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  return ::testing::AssertionFailure() << "text differs from " << golden << " (actual kept as " << kept
                                       << ") first at line " << i + 1 << ": \"" << (i < got.size() ? got[i] : "")
                                       << "\", golden \"" << (i < want.size() ? want[i] : "") << "\"";
}

::testing::AssertionResult matches_golden(const fs::path& actual_png, std::string_view area, std::string_view name) {
  // An actual picture that cannot be read fails before any golden is read or written, even in
  // update mode.
  auto img = read_png(actual_png);
  if (!img) return ::testing::AssertionFailure() << "cannot read " << actual_png;
  return matches_golden(*img, area, name);
}

}  // namespace quill_test

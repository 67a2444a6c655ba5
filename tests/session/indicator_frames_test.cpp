// The bite indicators as the game draws them: each kind's ten frames in its box over
// the box's water, from the shipped pictures, four times their size in a row
// (tests/sessionprobe/golden/indicators/), to be looked at: a swing tip from level to
// hanging, a quiver tip from bent over to straight, a bobbin from the rod to hanging
// low, a drop-off light from glowing to dark, each step even.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "session/indicator.h"
#include "tests/session/session_fixture.h"
#include "tests/support/png_image.h"

namespace {

class IndicatorFrames : public SessionFixture {
 protected:
  // The shipped graphics of the built game folder, copied into the test's.
  void copy_graphics() {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUILL_GAME_DIR) / "graphics")) {
      const std::string name = e.path().filename().string();
      const bool wanted = name == "water.pcx" || name == "bitedet.gph" || name.rfind("swing", 0) == 0 ||
                          name.rfind("quiv", 0) == 0 || name.rfind("bob", 0) == 0 || name.rfind("dlight", 0) == 0;
      if (!wanted) continue;
      std::ifstream in(e.path(), std::ios::binary);
      folder_.write("graphics/" + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
};

TEST_F(IndicatorFrames, EachKindsTenFramesOnTheWater) {
  copy_graphics();
  constexpr int kScale = 4, kSide = 42;
  const char* names[5] = {"", "swing_tip", "quiver_tip", "bobbin", "drop_off_light"};
  for (int kind = INDICATOR_SWING_TIP; kind <= INDICATOR_DROP_OFF; ++kind) {
    indicator_load_graphics(kind);
    quill_test::Image row;
    row.width = 10 * kSide * kScale;
    row.height = kSide * kScale;
    row.rgb.assign(size_t(row.width) * row.height * 3, 0);
    for (int frame = 0; frame < 10; ++frame) {
      indicator_draw(kind, frame);
      for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < kSide * kScale; ++x) {
          const uint16_t c = screen_get_pixel(kIndicatorBoxLeft + x / kScale, kIndicatorBoxTop + y / kScale, DRAW_BACK);
          uint8_t* p = &row.rgb[(size_t(y) * row.width + size_t(frame * kSide * kScale + x)) * 3];
          for (int ch = 0; ch < 3; ++ch) {
            const int v = (c >> (10 - 5 * ch)) & 31;
            p[ch] = uint8_t(v << 3 | v >> 2);
          }
        }
    }
    EXPECT_TRUE(quill_test::matches_golden(row, "sessionprobe", std::string("indicators/") + names[kind]));
    indicator_free_graphics(kind);
  }
}

}  // namespace

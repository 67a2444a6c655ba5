// The host pointer in frame pixels: the picture's place in windows of every shape,
// window points to frame pixels and back, and captured motion with the window's
// scale taken out.
#include "host/pointer_map.h"

#include <gtest/gtest.h>

namespace {

using host::GamePoint;
using host::PictureFit;

TEST(PointerMap, PointsOverThePictureAndItsBorderGiveFramePixelsAndComeBack) {
  struct Case {
    int win_w, win_h;
    PictureFit fit;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}}, {1920, 1440, {0, 0, 1920, 1440}},
      {1000, 600, {100, 0, 800, 600}},  {700, 900, {0, 187, 700, 525}},  {641, 481, {0, 0, 641, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.win_w << "x" << c.win_h);
    const PictureFit fit = host::fit_picture(640, 480, c.win_w, c.win_h);
    EXPECT_EQ(fit, c.fit);
    // Every frame pixel's window point shows that pixel, on the picture.
    for (int g = 0; g < 640; g += 7) {
      GamePoint w = host::game_to_window(fit, 640, 480, g, g * 479 / 639);
      EXPECT_TRUE(host::on_picture(fit, w.x, w.y));
      EXPECT_EQ(host::window_to_game(fit, 640, 480, w.x, w.y), (GamePoint{g, g * 479 / 639}));
    }
    // The border and beyond the window clamp to the picture's edge.
    EXPECT_EQ(host::window_to_game(fit, 640, 480, fit.x - 1, fit.y - 50), (GamePoint{0, 0}));
    EXPECT_EQ(host::window_to_game(fit, 640, 480, c.win_w + 300, fit.y + fit.h), (GamePoint{639, 479}));
    EXPECT_FALSE(host::on_picture(fit, fit.x + fit.w, fit.y));
  }
  // Exact multiples: window pixel 2 * 430 + 1 at 2x is frame pixel 430.
  EXPECT_EQ(host::window_to_game(host::fit_picture(640, 480, 1280, 960), 640, 480, 861, 661), (GamePoint{430, 330}));
  // Nothing shown yet or a window of no size: no division by zero.
  EXPECT_EQ(host::window_to_game(host::fit_picture(0, 0, 1280, 960), 0, 0, 5, 5), (GamePoint{0, 0}));
  EXPECT_EQ(host::fit_picture(640, 480, 0, 10), PictureFit{});
}

TEST(PointerMap, CapturedMotionTakesTheScaleOutAndCarriesTheFraction) {
  host::MotionAxis a;
  // 2x: 100 window pixels are 50 frame pixels, however they come.
  int sum = 0;
  for (int i = 0; i < 100; ++i) sum += a.take(1, 640, 1280);
  EXPECT_EQ(sum, 50);
  // 3x: back and forth by one pixel never drifts.
  a.reset();
  sum = 0;
  for (int i = 0; i < 30; ++i) sum += a.take(i % 2 ? -1 : 1, 640, 1920);
  EXPECT_EQ(sum, 0);
  for (int i = 0; i < 5; ++i) sum += a.take(-1, 640, 1920);
  EXPECT_EQ(sum, -2);  // -5/3 rounds down, a third of a pixel carried ...
  EXPECT_EQ(a.take(-1, 640, 1920), 0);  // ... which the sixth uses up: -6/3
  // 1x and huge motions pass as they are; no picture moves nothing.
  a.reset();
  EXPECT_EQ(a.take(-2'000'000'000, 640, 640), -2'000'000'000);
  EXPECT_EQ(a.take(7, 640, 0), 0);
}

}  // namespace

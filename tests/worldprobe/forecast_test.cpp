// The weather forecast screen, run headless through worldprobe as a player sees it.
#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;

namespace {

qt::RunResult forecast(const qt::GameCopy& game, const std::string& script) {
  return game.run({.program = "tests/worldprobe/worldprobe", .script = script, .extra_args = {"forecast"}});
}

// A 5:5:5 colour as the screenshot shows it.
uint32_t shown(uint16_t c) {
  host::Rgb8 rgb = host::expand_pixel(c, host::PixelLayout::RGB555);
  return uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | rgb.b;
}

TEST(Forecast, ShowsTheDaysWeatherAndContinueEndsIt) {
  qt::GameCopy game;
  qt::RunResult r = forecast(game,
                             "wait 500\nmove 420 400\nwait 100\nshot forecast.png\n"
                             "move 315 315\ndown\nwait 300\nshot held.png\nup\nwait 300\n");
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("continue"), std::string::npos) << r.out;
  EXPECT_TRUE(qt::matches_golden(game.shot("forecast.png"), "worldprobe", "forecast"));
  // While held, the button's bevel is drawn sunken: dark along its top edge.
  auto up = qt::read_png(game.shot("forecast.png")), held = qt::read_png(game.shot("held.png"));
  ASSERT_TRUE(up && held);
  EXPECT_EQ(up->at(300, 305), shown(0x739C));
  EXPECT_EQ(held->at(300, 305), shown(0x318C));
}

TEST(Forecast, OnlyAPressStrictlyInsideTheButtonEndsIt) {
  // The button's own edges and the rest of the panel do nothing: the run waits on
  // until its script runs out.
  qt::GameCopy game;
  qt::RunResult r = forecast(game,
                             "wait 300\nclick 280 315\nclick 350 315\nclick 315 305\nclick 315 325\n"
                             "click 200 200\nclick 315 315 right\n");
  EXPECT_EQ(r.status, 3) << r.describe();
  EXPECT_EQ(r.out.find("continue"), std::string::npos) << r.out;

  // Just inside a corner ends it, also without the backdrop picture.
  qt::GameCopy bare;
  bare.remove("graphics/clouds.pcx");
  r = forecast(bare, "wait 300\nclick 281 306\nwait 300\n");
  EXPECT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("continue"), std::string::npos) << r.out;
}

}  // namespace

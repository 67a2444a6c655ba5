// The cast's flight: its length in steps, the wind's drift and where it may land;
// a whole flight on an all-water peg lands legally with the line out, one toward the
// far side lands outside and leaves the tackle out of the water.
#include <gtest/gtest.h>

#include "session/cast_flight.h"
#include "session/line.h"
#include "session/ripple.h"
#include "world/weight_text.h"
#include "tests/session/session_fixture.h"

namespace {

class CastFlight : public SessionFixture {};

TEST_F(CastFlight, StepsFollowPowerAllowanceAndWeight) {
  struct Case {
    int power, castadd, weight, steps;
  } cases[] = {
      {0, 0, 9, 1},          // power 0 still flies one step
      {60, 0, 9, 73},        // 60 x (9 x 0.025 + 1) = 73.5
      {100, 0, 9, 122},
      {100, -40, 11, 27},    // 100 x (-29 x 0.025 + 1) = 27.5
      {100, -1000, 11, 27},  // the allowance is kept to -40
      {100, 100000, 41, 1202},  // and to 400: 100 x (441 x 0.025 + 1) = 1202.5
      {100000, 400, 400, 4000},  // at most 4000
  };
  for (const Case& c : cases)
    EXPECT_EQ(cast_flight_steps(c.power, c.castadd, c.weight), c.steps)
        << c.power << " " << c.castadd << " " << c.weight;
}

TEST_F(CastFlight, WindDriftsOnlyWithTheSwitchAndLessForHeavyTackle) {
  const CastDrift off = cast_wind_drift(100, 9, 7, -4);
  EXPECT_EQ(off.dx, 0.0f);
  EXPECT_EQ(off.dy, 0.0f);
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 1;
  const CastDrift on = cast_wind_drift(100, 9, 7, -4);
  EXPECT_FLOAT_EQ(on.dx, 7.0f / 18.0f * 0.5f / 50.0f);
  EXPECT_FLOAT_EQ(on.dy, -4.0f / 19.0f * 0.25f / 50.0f);
  EXPECT_LT(cast_wind_drift(100, 20, 7, -4).dx, on.dx);
  EXPECT_FLOAT_EQ(cast_wind_drift(2, 0, 4, 3).dx, 4.0f / 2.0f * 0.5f) << "no division below 3 steps; w at least 1";
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 2;
  EXPECT_EQ(cast_wind_drift(100, 9, 7, -4).dx, 0.0f) << "only exactly 1 switches it on";
}

TEST_F(CastFlight, LandingCellDecidesLegalLandOrOutside) {
  pegmap_set_depth(10, 10, 0);
  struct Case {
    float x, y;
    CastLanding landing;
  } cases[] = {
      {4.9f, 100, CAST_OUTSIDE},  {5, 100, CAST_LEGAL},    {639, 100, CAST_LEGAL},  {640, 100, CAST_OUTSIDE},
      {100, 4.9f, CAST_OUTSIDE},  {100, 5, CAST_LEGAL},    {100, 479, CAST_LEGAL},  {100, 480, CAST_OUTSIDE},
      {52, 52, CAST_ON_LAND},     {-3, 100, CAST_OUTSIDE}, {1e30f, 1e30f, CAST_OUTSIDE},
  };
  for (const Case& c : cases) EXPECT_EQ(cast_landing_at(c.x, c.y), c.landing) << c.x << "," << c.y;
}

TEST_F(CastFlight, AFlightLandsInTheWaterOrIsRefusedOutside) {
  tackle_selection.fishing_style = STYLE_FLOAT;
  cast_fly_tackle(320.0f, 60);
  EXPECT_EQ(session_state.tackle_in_water, 1);
  EXPECT_NEAR(session_state.tackle_x, 320.0f, 0.01f);
  EXPECT_LT(session_state.tackle_y, 480.0f - 60.0f);
  EXPECT_GT(session_state.line_out, 0.0f);

  cast_fly_tackle(40.0f, 100);  // far left beyond the peg's columns
  EXPECT_EQ(session_state.tackle_in_water, 0);
}

TEST_F(CastFlight, TheLineOutIsTheDistanceAndAFlysMore) {
  ripple_alloc_buffer();
  screen_present();
  for (auto [style, factor] : {std::pair{STYLE_FLOAT, 1.3f}, {STYLE_SPINNING, 1.3f}, {STYLE_FLY, 2.3f}}) {
    SCOPED_TRACE(style);
    tackle_selection.fishing_style = uint8_t(style);
    cast_fly_tackle(300.0f, 50);
    ASSERT_EQ(session_state.tackle_in_water, 1);
    EXPECT_FLOAT_EQ(session_state.line_out,
                    tackle_line_distance(session_state.line_anchor_x, session_state.line_anchor_y) * factor);
    // Nothing of the flight, the ring or the lure's splash is left on the screen.
    for (int y = 0; y < 480; y += 1)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), screen_get_pixel(x, y, DRAW_BACK)) << x << "," << y;
    session_state.tackle_in_water = 0;
  }
}

TEST(WeightText, PoundsOuncesDrams) {
  EXPECT_STREQ(session_format_weight(0), "0 lb, 0 oz, 0 dr");
  EXPECT_STREQ(session_format_weight(256 * 3 + 16 * 5 + 7), "3 lb, 5 oz, 7 dr");
}

}  // namespace

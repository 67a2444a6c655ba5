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

TEST_F(CastFlight, TheFlightsPathUpOverAndDownAcrossTheWater) {
  // Worked out step by step from the rules: each step u from the tackle's row (1 from
  // row 400 up, 2 above row 300, ... 8 above row 100), the arc's change by the step's
  // share of e (4F in the first tenth, 3F, 2F, F, nothing in the middle fifth, then
  // back down), y -= (1.5 - |d|) / u and x += 1.5d (a fly: twice both, half its steps),
  // and the wind's drift times the step's number.
  //  - A float straight out at power 100, 9 drams: e = 122; 121 steps of 1.5 to row
  //    298.5, then one of 0.75 at u 2; the arc rises 13 steps by 4, then 12 each by 3,
  //    2 and 1 to 124 (after 49 steps), and falls 12 steps each by 1, 2, 3 and 4 to 4.
  //  - A ledger at power 50 with an allowance of 10 and 30 drams: e = 100, d = 1:
  //    0.5 down and 1.5 across a step; the arc reaches 10 x (4 + 3 + 2 + 1) x 0.6 = 60.
  //  - A float with the largest allowance: 1102 steps through every divisor to row 13.
  //  - A fly at power 40, 2 drams: e = 42, 63 for the arc, 31 steps of 3.
  //  - With the wind: dx = wx / (2w) x 0.5 / (e / 2), dy = wy / (2w + 1) x 0.25 (0.3333
  //    for a southerly) / (e / 2); after n steps x has moved dx x n(n - 1) / 2 more
  //    (the float's 7 mph easterly: 23.53 pixels), y as much by dy and the divisors it
  //    reaches sooner or later.
  struct Case {
    const char* what;
    float aim;
    int power, castadd, weight, style, wind_x, wind_y;
    int stop;  // steps flown (-1: the whole flight)
    float x, y, h;
    int u;
  } cases[] = {
      {"float, halfway up the arc", 320, 100, 0, 9, STYLE_FLOAT, 0, 0, 49, 320.0f, 406.5f, 124.0f, 1},
      {"float, whole flight", 320, 100, 0, 9, STYLE_FLOAT, 0, 0, -1, 320.0f, 297.75f, 4.0f, 2},
      {"ledger across, top of the arc", 420, 50, 10, 30, STYLE_LEDGER, 0, 0, 40, 380.0f, 460.0f, 60.0f, 1},
      {"ledger across, whole flight", 420, 50, 10, 30, STYLE_LEDGER, 0, 0, -1, 470.0f, 430.0f, 0.0f, 1},
      {"far float, step 500", 320, 100, 400, 1, STYLE_FLOAT, 0, 0, 500, 320.0f, 131.25f, 1104.0f, 6},
      {"far float, whole flight", 320, 100, 400, 1, STYLE_FLOAT, 0, 0, -1, 320.0f, 13.0446f, 4.0f, 8},
      {"fly, 10 steps", 320, 40, 0, 2, STYLE_FLY, 0, 0, 10, 320.0f, 450.0f, 7.4f, 1},
      {"fly, whole flight", 320, 40, 0, 2, STYLE_FLY, 0, 0, -1, 320.0f, 387.0f, 13.0f, 1},
      {"float, north-easterly wind", 320, 100, 0, 9, STYLE_FLOAT, 7, -4, -1, 343.5278f, 294.3816f, 4.0f, 2},
      {"float, southerly wind", 320, 100, 0, 9, STYLE_FLOAT, 0, 6, -1, 320.0f, 309.7356f, 4.0f, 1},
      {"spinner far left into a south-westerly", 200, 60, 0, 12, STYLE_SPINNING, -5, 3, -1, 131.9792f, 486.0797f,
       1.6f, 1},
      {"fly, north-easterly wind", 320, 40, 0, 2, STYLE_FLY, 10, -10, -1, 375.3571f, 364.8571f, 13.0f, 1},
      {"fly to the right", 400, 40, 0, 2, STYLE_FLY, 0, 0, -1, 438.0952f, 465.7302f, 13.0f, 1},
      // e = 123: the drift is divided by 61, the whole half.
      {"float, odd steps, north-easterly wind", 320, 101, 0, 9, STYLE_FLOAT, 7, -4, -1, 343.9167f, 293.5263f, 4.0f, 2},
  };
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::CastFlight f = cast_flight_begin(c.aim, c.power, c.castadd, c.weight, c.style, c.wind_x, c.wind_y);
    while (!f.done() && f.k != c.stop) f.step();
    EXPECT_NEAR(f.x, c.x, 0.01f);
    EXPECT_NEAR(f.y, c.y, 0.01f);
    EXPECT_NEAR(f.h, c.h, 0.01f);
    EXPECT_EQ(f.u, float(c.u));
  }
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

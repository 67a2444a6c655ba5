// The ring of ripples and the small tackle markers: each shades or draws over the
// scene and must put back exactly what it covered.
#include <gtest/gtest.h>

#include "lib/colour_clamp.h"
#include "session/markers.h"
#include "session/ripple.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"
#include "tests/session/session_fixture.h"

namespace {

class Ripples : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ripple_alloc_buffer();
  }
};

TEST_F(Ripples, ARingSavesFourPixelsARowShadesThemAndPutsThemBack) {
  struct Case {
    int radius, greatest;
    int changed;  // pixels that differ from the scene while drawn
  } cases[] = {
      {0, 25, 0},    // nothing drawn, nothing saved
      {10, 10, 0},   // at its greatest radius the shading is 1.0: saved, unchanged
      {5, 25, -1},   // a small ring darkens what it covers
      {40, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    ripple_draw(320, 240, c.radius, c.greatest, 0x7FFF, DRAW_BACK);
    EXPECT_EQ(ripple_index, 4 * c.radius);
    if (c.changed >= 0) EXPECT_EQ(differences_from_scene(), c.changed);
    else EXPECT_GT(differences_from_scene(), 0);
    ripple_draw(320, 240, c.radius, c.greatest, -1, DRAW_BACK);
    EXPECT_EQ(ripple_index, 0);
    EXPECT_EQ(differences_from_scene(), 0);
  }
  // The shading of a pixel: 0.5 + 0.5 x 5 / 25. Row m = 5 of radius 5 is the ring's
  // top and bottom: u = sqrt(0.5), x 320 and 321, y 240 + 5/3 and 240 - 5/3.
  const uint16_t before = pixel_to_555(screen_back_buffer()[241 * 640 + 320]);
  ripple_draw(320, 240, 5, 25, 0x7FFF, DRAW_BACK);
  EXPECT_EQ(pixel_to_555(screen_back_buffer()[241 * 640 + 320]), gfx_scale_colour_clamped(before, 0.6f));
  ripple_draw(320, 240, 5, 25, -1, DRAW_BACK);
}

TEST_F(Ripples, ASecondDrawStartsTheBufferAgainAndEdgesAreClipped) {
  ripple_draw(100, 100, 8, 25, 0x7FFF, DRAW_BACK);
  ripple_draw(300, 300, 8, 25, 0x7FFF, DRAW_BACK);
  ripple_draw(300, 300, 8, 25, -1, DRAW_BACK);
  EXPECT_GT(differences_from_scene(), 0) << "the first ring's pixels are lost";
  scene_draw();
  // A ring over the screen's corner: the pixels off it are neither read nor written.
  ripple_draw(2, 1, 40, 40, 0x7FFF, DRAW_BACK);
  ripple_draw(2, 1, 40, 40, -1, DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);
  // Without a buffer nothing is drawn.
  ripple_free_buffer();
  ripple_draw(320, 240, 10, 40, 0x7FFF, DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);
}

class Markers : public SessionFixture {};

TEST_F(Markers, EachStylesMarkerDrawsAndPutsTheSceneBack) {
  struct Case {
    int style;
    int weight;  // bait drams (a freeline ledger weighs under 4)
    int drawn;   // pixels a marker changes at least
  } cases[] = {{STYLE_LEDGER, 1, 5}, {STYLE_FLY, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    tackle_selection.fishing_style = uint8_t(c.style);
    session_state.tackle.bait_weight = int16_t(c.weight);
    session_reset_dirty_rows();
    tackle_draw_line_marker(200.5f, 300.2f, 1, scene_pixels(), DRAW_BACK);
    EXPECT_GE(differences_from_scene(), c.drawn);
    EXPECT_EQ(dirty_row_min, 297);
    EXPECT_EQ(dirty_row_max, 303);
    // Drawn again elsewhere: the first is put back first.
    tackle_draw_line_marker(400.0f, 100.0f, 1, scene_pixels(), DRAW_BACK);
    tackle_draw_line_marker(0.0f, 0.0f, 0, nullptr, DRAW_BACK);
    EXPECT_EQ(differences_from_scene(), 0);
    EXPECT_EQ(session_state.marker_under_block, nullptr);
  }
}

TEST_F(Markers, TheLuresSplashAndTheLedgerMarkerPutBackWhatTheyCovered) {
  tackle_selection.fishing_style = STYLE_SPINNING;
  lure_draw_in_flight(100.0f, 200.0f, 1, DRAW_BACK);
  const int splash = differences_from_scene();
  EXPECT_GT(splash, 0);
  EXPECT_LE(splash, 15);
  lure_draw_in_flight(639.0f, 479.0f, 1, DRAW_BACK);  // at the corner: clipped
  lure_draw_in_flight(0.0f, 0.0f, 0, DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);

  ledger_erase_marker(50.0f, 60.0f, 1, DRAW_BACK);
  EXPECT_GT(differences_from_scene(), 0);
  ledger_erase_marker(50.0f, 60.0f, 0, DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);
  // A wild position is kept to a pixel that is not a number's overflow.
  tackle_draw_marker_in_flight(1e30f, -1e30f, 1, DRAW_BACK);
  tackle_draw_marker_in_flight(0.0f, 0.0f, 0, DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);
}

}  // namespace

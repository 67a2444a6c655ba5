// Whatever the session draws over the scene comes off again without a trace: the
// float in every shape and lean, the line with its entry marker, and the rod.
#include <gtest/gtest.h>

#include "lib/mouse.h"
#include "session/float_draw.h"
#include "session/line.h"
#include "session/rod.h"
#include "tests/session/session_fixture.h"

namespace {

using Erase = SessionFixture;

TEST_F(Erase, FloatInEveryShapeLeanAndPlace) {
  SessionState& s = session_state;
  struct Case {
    int width, length, black, shown, lean;
    float x, y;
  } cases[] = {
      {1, 16, 10, 14, 0, 320.0f, 220.0f},    {3, 16, 10, 14, 0, 320.4f, 220.7f},
      {2, 12, 8, 12, 3, 100.0f, 300.0f},     // leaning right
      {3, 20, 14, 6, 7, 500.0f, 100.0f},     // leaning left
      {1, 10, 14, 3, 0, 200.0f, 200.0f},     // Black longer than the float
      {3, 24, 30, 24, 1, 1.0f, 2.0f},        // the top left corner
      {3, 24, 10, 20, 4, 638.5f, 479.9f},    // the bottom right corner
      {2, 16, 10, 16, 0, 320.0f, 500.0f},    // reeled below the screen
      {255, 255, 255, 255, 2, 320.0f, 240.0f},  // the largest a byte allows
  };
  for (const Case& c : cases) {
    s.tackle.float_width = uint8_t(c.width);
    s.tackle.float_length = uint8_t(c.length);
    s.tackle.float_black = int16_t(c.black);
    s.tackle.float_topcol = 0x7C00;
    s.indicator_frame = int16_t(c.shown);
    s.float_lean = uint8_t(c.lean);
    float_draw(c.x, c.y, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
    const bool on_screen = c.y < 480.0f + float(c.shown);
    if (on_screen) {
      EXPECT_GT(differences_from_scene(), 0) << "drawn: width " << c.width << " at " << c.x << "," << c.y;
    }
    float_draw(c.x, c.y, FLOAT_ERASE, scene_pixels(), DRAW_BACK);
    EXPECT_EQ(differences_from_scene(), 0) << "width " << c.width << " lean " << c.lean << " at " << c.x << "," << c.y;
  }
  // Drawn again in a new place, the old one goes first.
  s.tackle.float_width = 2;
  s.tackle.float_length = 12;
  s.indicator_frame = 12;
  s.float_lean = 0;
  float_draw(300, 200, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
  float_draw(302.5f, 201, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
  float_draw(302.5f, 201, FLOAT_ERASE, scene_pixels(), DRAW_BACK);
  EXPECT_EQ(differences_from_scene(), 0);
}

TEST_F(Erase, LineWithItsMarkerAndTheRod) {
  SessionState& s = session_state;
  tackle_selection.fishing_style = STYLE_LEDGER;  // a line without a float to redraw
  s.tackle.ledger_weight = 10;
  s.status_lines_on = 0;
  for (int mx : {0, 200, 320, 639}) {
    mouse_set_position(mx, 300);
    ASSERT_EQ(tackle_follow_mouse(0.0f, 0), 1);
    struct Case {
      float x, y, line;
    } cases[] = {{320, 220, 780}, {100, 150, 500}, {600, 300, 3000}, {320, 470, 200}};
    for (const Case& c : cases) {
      tackle_at(c.x, c.y, c.line);
      tackle_update_line();
      tackle_draw_line(LINE_DRAW, DRAW_BACK);
      tackle_draw_line(LINE_ERASE, DRAW_BACK);
      tackle_follow_mouse(0.0f, 1);
    }
    tackle_erase_rod();
    EXPECT_EQ(differences_from_scene(), 0) << "mouse x " << mx;
  }
  // A bent rod (a fish on) in its four segments.
  mouse_set_position(100, 100);
  tackle_follow_mouse(5.0f, 0);
  EXPECT_GT(differences_from_scene(), 0);
  tackle_erase_rod();
  EXPECT_EQ(differences_from_scene(), 0);
}

}  // namespace

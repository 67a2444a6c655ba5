// The session's tackle: values from the catalogues, weight, sinking and depth, the
// line, and the tackle leaving the water.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "session/float_rig.h"
#include "session/ledger_catalogue.h"
#include "session/line.h"
#include "session/session_loop.h"
#include "session/tackle_setup.h"
#include "tests/session/session_fixture.h"

namespace {

using Tackle = SessionFixture;

TEST_F(Tackle, OutOfTheWaterNearTheNetOrWithTooLittleLine) {
  landing_x = 320;
  landing_y = 445;
  struct Case {
    float x, y, line;
    bool out;
  } cases[] = {
      {320 + 59, 446, 500, true},  {320 + 60, 446, 500, false}, {320 - 59, 446, 500, true},
      {320 - 60, 446, 500, false}, {320, 445, 500, false},      {320, 445.01f, 500, true},
      {100, 200, 15.9f, true},     {100, 200, 16.0f, false},
  };
  for (const Case& c : cases) {
    tackle_at(c.x, c.y, c.line);
    EXPECT_EQ(session_tackle_out(), c.out) << c.x << "," << c.y << " line " << c.line;
  }
}

TEST_F(Tackle, TheHeldButtonReelsInAStepWhileMoreThan15IsOut) {
  // Each pass with the left button held and more than 15.0 out: a step of 0.75, or of
  // the reel drag when spinning, and an open bale arm is closed first.
  SessionState& s = session_state;
  struct Case {
    int style;
    bool held;
    float line, drag, after;
  } cases[] = {
      {STYLE_FLOAT, true, 100.0f, 0.2f, 99.25f},    {STYLE_FLOAT, true, 15.01f, 0.2f, 14.26f},
      {STYLE_FLOAT, true, 15.0f, 0.2f, 15.0f},      {STYLE_FLOAT, false, 100.0f, 0.2f, 100.0f},
      {STYLE_LEDGER, true, 50.0f, 0.2f, 49.25f},    {STYLE_FLY, true, 50.0f, 0.2f, 49.25f},
      {STYLE_SPINNING, true, 100.0f, 0.2f, 99.8f},  {STYLE_SPINNING, true, 100.0f, 0.75f, 99.25f},
      {STYLE_SPINNING, true, 15.0f, 0.75f, 15.0f},
  };
  for (const Case& c : cases) {
    tackle_selection.fishing_style = uint8_t(c.style);
    drag_setting = c.drag;
    tackle_at(300, 200, c.line);
    s.bale_arm_on = 0;
    mouse_button(c.held);
    hud_update_reel_icon();
    EXPECT_FLOAT_EQ(s.line_out, c.after) << "style " << c.style << (c.held ? " held, " : " not held, ") << c.line;
    EXPECT_EQ(s.bale_arm_on, c.after != c.line ? 1 : 0) << "style " << c.style << ", " << c.line;
    mouse_button(false);
  }
  drag_setting = 0.2f;
}

TEST_F(Tackle, ValuesFromTheCataloguesAndBadInput) {
  folder_.write("inf/floats.ini",
                "[Float(0)]\r\nName=A\r\nLength=300\r\nWidth=2\r\nTopcol=99999\r\nWeight=-4\r\nBouyant=x\r\n"
                "Sens=70\r\nShot=3\r\nBlack=9\r\nLumin=1\r\n");
  folder_.write("inf/ledgers.ini",
                "[Ledger(0)]\r\nName=L\r\nWeight=2\r\nSplash=1\r\nSens=10\r\n"
                "[Ledger(1)]\r\nName=M\r\nWeight=3\r\nSplash=2\r\nSens=4\r\n");
  folder_.write("inf/baits.ini", "[Bait(0)]\r\nRef=LONGERTHANEIGHT\r\nWeight=1\r\nHksize=18\r\n"
                                 "[Bait(1)]\r\nRef=NOTHING\r\nWeight=0\r\n");
  tackle_selection.fishing_style = STYLE_FLOAT;
  tackle_selection.selected_float = 0;
  tackle_selection.hook_bait = 0;
  tackle_load_session();
  const TackleSetup& t = session_state.tackle;
  EXPECT_EQ(t.float_length, uint8_t(300));  // a byte wraps
  EXPECT_EQ(t.float_topcol, 99999 & 0x7FFF);
  EXPECT_EQ(t.float_weight, 0);  // negative counts as 0
  EXPECT_EQ(t.float_bouyant, 0);  // not a number
  EXPECT_STREQ(t.bait_ref, "LONGERTH");
  EXPECT_EQ(t.bait_hksize, 18);
  EXPECT_EQ(t.bait_sinkspd, 82);  // missing: the default
  EXPECT_EQ(tackle_total_weight(), 2 + 0 + 1);

  tackle_selection.selected_float = 5;  // past the end: every default
  tackle_load_session();
  EXPECT_EQ(session_state.tackle.float_length, 5);
  EXPECT_EQ(session_state.tackle.float_weight, 5);

  // Ledgers: a second entry adds weight and splash and takes away sensitivity; under 4
  // drams the rig is fished freeline.
  tackle_selection.fishing_style = STYLE_LEDGER;
  struct Case {
    int ledger, extra, bait, weight;
    bool freeline;
  } cases[] = {{0, 0, 1, 4, false}, {0, 0, 0, 5, false}, {0, 1, 1, 7, false}, {9, 0, 1, 2, true}, {9, 0, 0, 3, true}};
  for (const Case& c : cases) {
    tackle_selection.selected_ledger = int16_t(c.ledger);
    tackle_selection.selected_extra_ledger = uint8_t(c.extra);
    tackle_selection.hook_bait = uint8_t(c.bait);
    tackle_load_session();
    EXPECT_EQ(tackle_total_weight(), c.weight) << c.ledger << "+" << c.extra << " bait " << c.bait;
    EXPECT_EQ(tackle_freeline_ledger(), c.freeline);
  }
  EXPECT_EQ(session_state.tackle.ledger_sens, 0);
  tackle_selection.selected_ledger = 0;
  tackle_selection.selected_extra_ledger = 1;
  tackle_load_session();
  EXPECT_EQ(session_state.tackle.ledger_sens, 10 - 4);
  EXPECT_EQ(session_state.tackle.ledger_splash, 1 + 2);
}

// The catalogue counts entries up to the first section without a Name, at most 100.
TEST_F(Tackle, LedgerCatalogueEndsAtTheFirstMissingName) {
  folder_.write("inf/ledgers.ini", "[Ledger(0)]\r\nName=Freeline\r\n[ledger(1)]\r\nName=Bomb\r\nSens=60\r\n"
                                   "[Ledger(2)]\r\nWeight=9\r\n[Ledger(3)]\r\nName=Unreached\r\n");
  EXPECT_EQ(ledger_count(), 2);
  EXPECT_STREQ(ledger_ini_read("Sens", 1), "60");
  EXPECT_STREQ(ledger_ini_read("Name", 2), "<None>");
  std::string many;
  for (int n = 0; n < 120; ++n) many += "[Ledger(" + std::to_string(n) + ")]\r\nName=L\r\n";
  folder_.write("inf/ledgers.ini", many);
  EXPECT_EQ(ledger_count(), kMaxLedgers);
  folder_.write("inf/ledgers.ini", "");
  EXPECT_EQ(ledger_count(), 0);
}

// Values past 16 bits and sums of two entries are held to what the fields carry; a
// value that is no number reads 0.
TEST_F(Tackle, LedgerValuesAndSumsAreHeldTo16Bits) {
  folder_.write("inf/ledgers.ini",
                "[Ledger(0)]\r\nName=L\r\nWeight=32000\r\nSplash=-32000\r\nSens=-30000\r\nDisplay=99999\r\n"
                "[Ledger(1)]\r\nName=M\r\nWeight=32000\r\nSplash=-32000\r\nSens=30000\r\n"
                "[Ledger(2)]\r\nName=N\r\nWeight=heavy\r\nSens=x\r\n");
  tackle_selection.fishing_style = STYLE_LEDGER;
  tackle_selection.selected_ledger = 0;
  tackle_selection.selected_extra_ledger = 1;
  tackle_load_session();
  const TackleSetup& t = session_state.tackle;
  EXPECT_EQ(t.ledger_weight, 32767);
  EXPECT_EQ(t.ledger_splash, -32768);
  EXPECT_EQ(t.ledger_sens, -32768);
  EXPECT_EQ(t.ledger_display, 32767);
  tackle_selection.selected_ledger = 2;
  tackle_selection.selected_extra_ledger = 7;  // past the catalogue: adds nothing
  tackle_load_session();
  EXPECT_EQ(t.ledger_weight, 0);
  EXPECT_EQ(t.ledger_sens, 0);
}

TEST_F(Tackle, SinkSpeedsByStyle) {
  TackleSetup& t = session_state.tackle;
  t.float_shot = 3;
  t.bait_weight = 2;
  t.ledger_weight = 6;
  t.bait_sinkspd = 120;
  struct Case {
    uint8_t style;
    float speed;
  } cases[] = {{STYLE_FLOAT, (1 + 3 + 2) * 0.005f},
               {STYLE_LEDGER, (6 - 1 + 2) * 0.01f},
               {STYLE_SPINNING, 120 * 0.008333f},
               {STYLE_FLY, 0.0f}};
  for (const Case& c : cases) {
    tackle_selection.fishing_style = c.style;
    tackle_sink_speed();
    EXPECT_FLOAT_EQ(session_state.sink_speed, c.speed) << int(c.style);
  }
}

TEST_F(Tackle, RigDepthFollowsTheWaterTheSetDepthAndTheFloat) {
  SessionState& s = session_state;
  tackle_selection.fishing_style = STYLE_FLOAT;
  tackle_selection.float_depth = 72;
  pegmap_set_depth(64, 40, 50);  // under 320,200: shallower than the set depth
  tackle_at(320, 200, 500);
  s.sink_speed = 10.0f;
  s.indicator_frame = 5;
  s.tackle_depth = 45.0f;
  EXPECT_EQ(tackle_update_depth(), 1);  // sinks to the bottom
  EXPECT_FLOAT_EQ(s.tackle_depth, 50.0f);
  s.tackle_depth = 60.0f;  // deeper than the water
  EXPECT_EQ(tackle_update_depth(), 0);
  EXPECT_FLOAT_EQ(s.tackle_depth, 50.0f);

  tackle_at(100, 100, 500);  // 100 inches of water
  s.tackle_depth = 72.5f;    // past the set depth, the float cocked
  EXPECT_EQ(tackle_update_depth(), 1);
  EXPECT_FLOAT_EQ(s.tackle_depth, 72.0f);
  s.tackle_depth = 72.5f;
  s.indicator_frame = 0;  // not showing yet: sinks on
  EXPECT_EQ(tackle_update_depth(), 0);
  EXPECT_FLOAT_EQ(s.tackle_depth, 82.5f);

  tackle_selection.fishing_style = STYLE_LEDGER;
  s.tackle.ledger_weight = 0;
  s.tackle.bait_weight = 1;  // 3 drams: freeline, the bait floats
  s.tackle_depth = 30.0f;
  EXPECT_EQ(tackle_update_depth(), 1);
  EXPECT_FLOAT_EQ(s.tackle_depth, 0.0f);

  s.tackle_in_water = 0;
  EXPECT_EQ(tackle_update_depth(), 255);
  tackle_at(320, 500, 500);  // reeled below the screen: off the map
  tackle_selection.fishing_style = STYLE_FLOAT;
  s.tackle_depth = 10.0f;
  EXPECT_EQ(tackle_update_depth(), 0);
  EXPECT_FLOAT_EQ(s.tackle_depth, 10.0f);
}

TEST_F(Tackle, LineRunsFreeOpenAndHoldsTheTackleClosed) {
  SessionState& s = session_state;
  tackle_selection.fishing_style = STYLE_FLOAT;
  // Open bale arm: line runs off to the distance (water units).
  tackle_at(200, 100, 100);
  s.bale_arm_on = 0;
  const float d = tackle_line_distance(320, 520);
  EXPECT_FLOAT_EQ(d, 2.0f * std::hypot(120.0f, 420.0f));
  EXPECT_EQ(tackle_update_line(), 1);
  EXPECT_FLOAT_EQ(s.line_out, d);
  EXPECT_FLOAT_EQ(s.slack_ratio, 1.0f);
  EXPECT_EQ(tackle_update_line(), 0);

  // Closed: the tackle comes to exactly line_out from the reel point, on its bearing.
  s.bale_arm_on = 1;
  tackle_at(200, 100, 600);
  s.indicator_frame = 9;
  s.rod_redraw = 0;
  EXPECT_EQ(tackle_update_line(), 1);
  EXPECT_NEAR(tackle_line_distance(320, 520), 600.0f, 1e-2);
  EXPECT_NEAR((s.tackle_x - 320) / (s.tackle_y - 520), (200.0f - 320) / (100.0f - 520), 1e-4);
  EXPECT_EQ(s.indicator_frame, 4) << "a pull without the rod moving halves the shown height";

  tackle_at(200, 100, 600);
  s.rod_redraw = 1;  // a reel step: the float goes under and starts again
  s.indicator_frame = 9;
  s.rig_phase = RIG_SETTLED;
  EXPECT_EQ(tackle_update_line(), 1);
  EXPECT_EQ(s.rig_phase, RIG_LANDED);
  EXPECT_EQ(s.rig_counter, -5);
  EXPECT_EQ(s.indicator_frame, 0);

  // Slack: the ratio follows line_out over the distance.
  tackle_at(320, 220, 780);
  EXPECT_EQ(tackle_update_line(), 1);
  EXPECT_FLOAT_EQ(s.slack_ratio, 1.3f);
}

}  // namespace

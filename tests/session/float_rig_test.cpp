// The float in the water: its rest height, the drift with the flow, holding against
// it, and counters whose targets are not above 0.
#include <gtest/gtest.h>

#include <cmath>

#include "session/float_rig.h"
#include "tests/session/session_fixture.h"
#include "world/bait.h"

namespace {

class FloatRig : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_FLOAT;
    tackle_selection.float_depth = 72;
    TackleSetup& t = session_state.tackle;
    t.float_length = 16;
    t.float_bouyant = 40;
    t.bait_weight = 4;
  }
  // Every cell flowing at speed s in direction d.
  void flow_everywhere(int s, int d) {
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r) {
        pegmap_set_flow_speed(c, r, s);
        pegmap_set_flow_direction(c, r, d);
      }
  }
  // The next two drift draws (the random part added, then taken away) cancel.
  void calm_drift_draws() {
    rnd_script_push(rnd_raw_for_int(0, 100, 50));
    rnd_script_push(rnd_raw_for_int(0, 100, 50));
  }
};

TEST_F(FloatRig, RestHeight) {
  SessionState& s = session_state;
  EXPECT_EQ(float_rest_height(100, 100), 16 - 2);  // trunc(4 x 60%) = 2
  s.tackle.bait_weight = 1;
  EXPECT_EQ(float_rest_height(100, 100), 16) << "a light bait leaves the float at full length";
  s.tackle.bait_weight = 4;
  s.tackle.float_bouyant = 100;
  EXPECT_EQ(float_rest_height(100, 100), 16);
  s.tackle.float_bouyant = 250;
  EXPECT_EQ(float_rest_height(100, 100), 16) << "never above its length";
  s.tackle.float_bouyant = 40;
  s.tackle.bait_weight = 100;
  EXPECT_EQ(float_rest_height(100, 100), 0) << "never below 0";
  s.tackle.bait_weight = 4;
  pegmap_set_depth(20, 20, 60);  // shallower than the set depth: the float lies flat
  EXPECT_EQ(float_rest_height(100, 100), 16);
  pegmap_set_depth(20, 20, 100);
  s.rig_phase = RIG_RISING;
  EXPECT_EQ(float_rest_height(100, 100), 16);
}

TEST_F(FloatRig, DriftsAtTheFlowsSpeedAndDirection) {
  SessionState& s = session_state;
  s.tackle_depth = 72.0f;
  struct Case {
    int speed, direction, flow_speed;
    float dx, dy;
  } cases[] = {
      {1, 0, 100, 0.0f, -0.075f},
      {2, 2, 100, 0.1125f, 0.0f},
      {3, 6, 100, -0.225f, 0.0f},
      {3, 6, 120, -0.225f * 1.2f, 0.0f},
      {2, 3, 100, 0.1125f * 0.6f, 0.1125f * 0.6f},
      {2, 7, 100, -0.1125f * 0.6f, -0.1125f * 0.6f},
      {3, 6, -50, 0.225f * 0.5f, 0.0f},  // any i16 flowspeed
  };
  for (const Case& c : cases) {
    flow_everywhere(c.speed, c.direction);
    startup_options.flow_speed = int16_t(c.flow_speed);
    tackle_at(300, 200, 1000);
    calm_drift_draws();
    EXPECT_EQ(float_flow_step(), 1);
    EXPECT_NEAR(s.tackle_x - 300, c.dx, 1e-4) << c.speed << "/" << c.direction << "/" << c.flow_speed;
    EXPECT_NEAR(s.tackle_y - 200, c.dy, 1e-4);
  }
}

TEST_F(FloatRig, DriftIsUndoneAtTheEdgeAndOnLand) {
  SessionState& s = session_state;
  s.tackle_depth = 72.0f;
  flow_everywhere(3, 6);  // fast, west
  tackle_at(0.1f, 200, 1000);
  calm_drift_draws();
  float_flow_step();
  EXPECT_FLOAT_EQ(s.tackle_x, 0.1f);
  flow_everywhere(3, 2);  // east, toward a land cell
  pegmap_set_depth(61, 40, 0);
  tackle_at(304.9f, 200, 1000);
  calm_drift_draws();
  float_flow_step();
  EXPECT_FLOAT_EQ(s.tackle_x, 304.9f);
  // Direction 8 (no direction) and still water: no drift at all.
  flow_everywhere(2, 0);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_flow_direction(c, r, 8);
  tackle_at(300, 200, 1000);
  EXPECT_EQ(float_flow_step(), 0);
  EXPECT_EQ(rnd_script_pending(), 0);
  EXPECT_FLOAT_EQ(s.tackle_x, 300.0f);
}

TEST_F(FloatRig, AHeavyBaitOnTheBottomHoldsAgainstTheFlow) {
  SessionState& s = session_state;
  folder_.write("inf/baits.ini", "[Bait(0)]\r\nRef=HEAVY\r\nName=Heavy\r\nWeight=20\r\n");
  bait_unload();
  bait_load_all();
  tackle_selection.hook_bait = 0;
  member_table[0].switches[3] = 1;  // conditions effect tackle
  flow_everywhere(2, 2);
  tackle_selection.float_depth = 110;
  s.tackle_depth = 100.0f;  // on the bottom
  s.indicator_frame = 9;
  for (int r : {20, 21}) {
    tackle_at(300, 200, 1000);
    s.float_lean = 0;
    s.tackle_depth = 100.0f;
    s.indicator_frame = 9;
    calm_drift_draws();
    rnd_script_push(rnd_raw_for_int(2 * 20 / 2, 2 * 20, r));  // the bait's grip
    rnd_script_push(rnd_raw_for_int(1, 2000, 2));               // no chance hold
    EXPECT_EQ(float_flow_step(), 1);
    EXPECT_EQ(rnd_script_pending(), 0);
    if (r > 20) {
      EXPECT_FLOAT_EQ(s.tackle_x, 300.0f) << "held";
      EXPECT_EQ(s.float_lean, 2 + 1);
      EXPECT_EQ(s.indicator_frame, 4);
      EXPECT_EQ(s.rig_target, (110 - 100) * 12);
    } else {
      EXPECT_GT(s.tackle_x, 300.0f) << "not held at 20";
      EXPECT_EQ(s.float_lean, 0);
    }
  }
  // While held: no drift; every call counts and reports, and the hold ends at its length.
  const int length = s.rig_target;
  for (int i = 1; i < length; ++i) ASSERT_EQ(float_flow_step(), 1);
  EXPECT_NE(s.float_lean, 0);
  EXPECT_EQ(float_flow_step(), 1);
  EXPECT_EQ(s.float_lean, 0);
  bait_unload();
}

TEST_F(FloatRig, CountersWithTargetsNotAboveZeroEndAtOnce) {
  SessionState& s = session_state;
  s.rig_phase = RIG_TWITCHING;
  s.rig_timer = -30;  // a twitch under a wind above 100 mph
  s.float_cock_state = 7;
  s.indicator_frame = 3;
  EXPECT_EQ(float_phase_step(), 1);
  EXPECT_EQ(s.rig_phase, RIG_SETTLED);
  EXPECT_EQ(s.indicator_frame, 7);

  tackle_at(300, 200, 1000);
  s.float_lean = 4;
  s.rig_target = 0;  // held with the rig at its set depth on the bottom
  s.rig_timer = 0;
  EXPECT_EQ(float_flow_step(), 1);
  EXPECT_EQ(s.float_lean, 0);
}

TEST_F(FloatRig, PhasesAfterLandingAndAfterAReelStep) {
  SessionState& s = session_state;
  tackle_at(300, 200, 1000);
  s.tackle.float_length = 3;
  float_land();
  int frames = 0;
  while (s.rig_phase == RIG_LANDED) {
    float_phase_step();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  float_restart_after_pull();
  frames = 0;
  while (s.rig_phase == RIG_LANDED) {
    float_phase_step();
    ++frames;
  }
  EXPECT_EQ(frames, 25);
  frames = 0;
  while (s.rig_phase == RIG_RISING) {
    float_phase_step();
    ++frames;
  }
  EXPECT_EQ(frames, 10 * (3 - 1) + 2);
  EXPECT_EQ(s.indicator_frame, 3);
}

}  // namespace

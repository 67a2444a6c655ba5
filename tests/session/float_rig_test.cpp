// The float in the water: its rest height, the drift with the flow, holding against
// it, and counters whose targets are not above 0.
#include <gtest/gtest.h>

#include <cmath>

#include "session/float_rig.h"
#include "tests/session/session_fixture.h"
#include "tests/support/scripted_draws.h"
#include "world/bait.h"

namespace {

namespace qt = quill_test;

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

TEST_F(FloatRig, TwitchChancesFromTheWindAndTheFlow) {
  // A settled float 10 pixels long, Sens 50, showing `shown`. Worked out from the rules:
  // calm = 100 - (|wind x| + |wind y|); the wind twitches it when rnd(trunc(calm x 2/3),
  // calm x 10) < rnd(0, Sens) and rnd(0, 10 x 10 + Sens) > rnd(0, 1000), to shown +
  // rnd(0, 2) - rnd(0, 2) (kept to 0..10) for calm + rnd(0, 12) frames; a flow of
  // speed s (f = 4 - s) when rnd(20f, 600f) < Sens and rnd(4, 500) < Sens, one pixel
  // lower for (5 - f) x 5 + rnd(0, 12) frames, or after a wind twitch one pixel lower
  // than it and (5 - f) x 4 + rnd(0, 12) frames longer.
  SessionState& s = session_state;
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 1;
  s.tackle.float_length = 10;
  s.tackle.float_sens = 50;
  struct Case {
    const char* what;
    int wind_x, wind_y, flow_speed, shown;
    std::vector<qt::ScriptedDraw> draws;
    int result, phase, shown_after, target, timer;
  };
  // calm 30: the wind's first draw is rnd(20, 300).
  const std::vector<qt::ScriptedDraw> gusty_twitch = {qt::draw(20, 300, 49), qt::draw(0, 50, 50),
                                                      qt::draw(0, 150, 101), qt::draw(0, 1000, 100)};
  auto with = [](std::vector<qt::ScriptedDraw> a, std::initializer_list<qt::ScriptedDraw> b) {
    a.insert(a.end(), b);
    return a;
  };
  // calm 100: rnd(66, 1000) can never fall below Sens 50.
  const std::vector<qt::ScriptedDraw> calm_no_twitch = {qt::draw(66, 1000, 66), qt::draw(0, 50, 50)};
  const Case cases[] = {
      {"wind twitch", 30, -40, 0, 8, with(gusty_twitch, {qt::draw(0, 2, 2), qt::draw(0, 2, 0), qt::draw(0, 12, 7)}),
       1, RIG_TWITCHING, 10, 10, 30 + 7},
      {"wind's first draw not below the second", 30, -40, 0, 8, {qt::draw(20, 300, 50), qt::draw(0, 50, 50)},
       0, RIG_SETTLED, 8, 0, 0},
      {"lift not above the draw against it", -30, 40, 0, 8,
       {qt::draw(20, 300, 20), qt::draw(0, 50, 21), qt::draw(0, 150, 100), qt::draw(0, 1000, 100)},
       0, RIG_SETTLED, 8, 0, 0},
      {"wind twitch kept to the float's length", 30, -40, 0, 9,
       with(gusty_twitch, {qt::draw(0, 2, 2), qt::draw(0, 2, 0), qt::draw(0, 12, 0)}), 1, RIG_TWITCHING, 10, 10, 30},
      {"wind twitch kept to 0", 30, -40, 0, 1,
       with(gusty_twitch, {qt::draw(0, 2, 0), qt::draw(0, 2, 2), qt::draw(0, 12, 12)}), 1, RIG_TWITCHING, 0, 0, 42},
      {"a twitch to the shown height settles again", 30, -40, 0, 8,
       with(gusty_twitch, {qt::draw(0, 2, 1), qt::draw(0, 2, 1), qt::draw(0, 12, 3)}), 0, RIG_SETTLED, 8, 8, 33},
      {"calm still water", 0, 0, 0, 8, calm_no_twitch, 0, RIG_SETTLED, 8, 0, 0},
      {"medium flow", 0, 0, 2, 8, with(calm_no_twitch, {qt::draw(40, 1200, 49), qt::draw(4, 500, 49), qt::draw(0, 12, 3)}),
       1, RIG_TWITCHING, 7, 7, 15 + 3},
      {"fast flow", 0, 0, 3, 8, with(calm_no_twitch, {qt::draw(20, 600, 20), qt::draw(4, 500, 4), qt::draw(0, 12, 12)}),
       1, RIG_TWITCHING, 7, 7, 20 + 12},
      {"flow's first draw at Sens", 0, 0, 2, 8, with(calm_no_twitch, {qt::draw(40, 1200, 50)}), 0, RIG_SETTLED, 8, 0, 0},
      {"flow's second draw at Sens", 0, 0, 2, 8, with(calm_no_twitch, {qt::draw(40, 1200, 40), qt::draw(4, 500, 50)}),
       0, RIG_SETTLED, 8, 0, 0},
      {"wind twitch, then the flow's", 30, -40, 2, 8,
       with(gusty_twitch, {qt::draw(0, 2, 2), qt::draw(0, 2, 0), qt::draw(0, 12, 7), qt::draw(40, 1200, 45),
                           qt::draw(4, 500, 10), qt::draw(0, 12, 5)}),
       1, RIG_TWITCHING, 9, 9, 37 + 12 + 5},
      {"nothing shows: no chance", 30, -40, 2, 0, {}, 0, RIG_SETTLED, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flow_everywhere(c.flow_speed, 2);
    game_settings.todays_weather.wind_x = int16_t(c.wind_x);
    game_settings.todays_weather.wind_y = int16_t(c.wind_y);
    tackle_at(300, 200, 1000);
    s.rig_phase = RIG_SETTLED;
    s.indicator_frame = int16_t(c.shown);
    s.rig_target = s.rig_timer = 0;
    s.float_cock_state = 0;
    qt::ScriptedDraws draws;
    draws.queue(c.draws);
    EXPECT_EQ(float_phase_step(), c.result);
    EXPECT_TRUE(draws.taken());
    EXPECT_EQ(s.rig_phase, c.phase);
    EXPECT_EQ(s.indicator_frame, c.shown_after);
    EXPECT_EQ(s.rig_target, c.target);
    EXPECT_EQ(s.rig_timer, c.timer);
    if (!c.draws.empty() && c.timer != 0) {
      EXPECT_EQ(s.float_cock_state, c.shown) << "the height a twitch returns to";
    }
  }
  // With the switch off a settled float never twitches.
  member_table[0].switches[CONDITIONS_EFFECT_TACKLE] = 0;
  s.indicator_frame = 8;
  qt::ScriptedDraws none;
  none.queue({});
  EXPECT_EQ(float_phase_step(), 0);
  EXPECT_TRUE(none.taken());
}

}  // namespace

// The ledger rig between bites on scripted draws: the roll with the flow, the
// indicator's slack frame and twitches, its pictures by frame and its box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/gfx.h"
#include "session/indicator.h"
#include "session/ledger_rig.h"
#include "tests/session/session_fixture.h"

namespace {

class LedgerRig : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_LEDGER;
    tackle_selection.indicator_kind = INDICATOR_SWING_TIP;
    TackleSetup& t = session_state.tackle;
    t.ledger_weight = 4;
    t.bait_weight = 1;
    t.ledger_sens = 60;
    tackle_at(320, 220, 600);
    session_state.slack_ratio = 1.31f;  // a swing tip hangs at 6 by this slack
    session_state.indicator_frame = 6;
  }

  // Every cell flowing at speed s in direction d.
  void flow(int s, int d) {
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r) {
        pegmap_set_flow_speed(c, r, s);
        pegmap_set_flow_direction(c, r, d);
      }
  }
  void zero_draws(int n) {
    for (int i = 0; i < n; ++i) rnd_script_push(0);
  }
};

TEST_F(LedgerRig, TheLedgerRollsOnlyWhenTheFlowCanShiftIt) {
  // hold = weight + half the bait's: at most 20, 50, 80 on flow speed 1, 2, 3. With the
  // drift's two draws at 0 it moves (100 - hold) x 0.005 / (2 x (4 - s)) east.
  struct Case {
    int speed, weight;
    bool rolls;
  } cases[] = {{1, 20, true}, {1, 21, false}, {2, 50, true}, {2, 51, false}, {3, 80, true}, {3, 81, false}};
  for (const Case& c : cases) {
    flow(c.speed, 2);
    tackle_at(320, 220, 600);
    session_state.tackle.ledger_weight = int16_t(c.weight);
    session_state.tackle.bait_weight = 1;  // halved to nothing
    rnd_script_clear();
    zero_draws(2);
    EXPECT_EQ(ledger_flow_step(), c.rolls ? 1 : 0) << "speed " << c.speed << " weight " << c.weight;
    const float drift = float(100 - c.weight) * 0.005f / float(2 * (4 - c.speed));
    EXPECT_FLOAT_EQ(session_state.tackle_x, c.rolls ? 320.0f + drift : 320.0f);
    EXPECT_EQ(session_state.tackle_y, 220.0f);
    if (c.rolls) {
      EXPECT_EQ(session_state.tackle_depth, 100.0f) << "on the bottom of its cell";
    }
  }
}

TEST_F(LedgerRig, ARollGoesWithTheFlowsDirectionAndStopsAtTheEdgeOrTheBank) {
  session_state.tackle.ledger_weight = 0;
  session_state.tackle.bait_weight = 0;
  const float d = 100 * 0.005f / 2.0f;  // speed 3
  struct Case {
    int direction;
    float dx, dy;
  } cases[] = {{0, 0, -d}, {1, 0.6f * d, -0.6f * d}, {2, d, 0}, {5, -0.6f * d, 0.6f * d}, {8, 0, 0}};
  for (const Case& c : cases) {
    flow(3, c.direction);
    tackle_at(320, 220, 600);
    rnd_script_clear();
    zero_draws(2);
    EXPECT_EQ(ledger_flow_step(), c.direction == 8 ? 0 : 1) << "direction " << c.direction;
    EXPECT_FLOAT_EQ(session_state.tackle_x, 320.0f + c.dx) << "direction " << c.direction;
    EXPECT_FLOAT_EQ(session_state.tackle_y, 220.0f + c.dy) << "direction " << c.direction;
  }
  // Off the screen's edge, or onto a cell of land: the roll is undone.
  flow(3, 2);
  tackle_at(639.9f, 220, 600);
  zero_draws(2);
  EXPECT_EQ(ledger_flow_step(), 0);
  EXPECT_EQ(session_state.tackle_x, 639.9f);
  pegmap_set_depth(64, 44, 0);
  tackle_at(319.9f, 220, 600);
  zero_draws(2);
  EXPECT_EQ(ledger_flow_step(), 0);
  EXPECT_EQ(session_state.tackle_x, 319.9f);
  // Still water, or out of the water: nothing.
  flow(0, 2);
  tackle_at(320, 220, 600);
  EXPECT_EQ(ledger_flow_step(), 0);
  flow(3, 2);
  session_state.tackle_in_water = 0;
  EXPECT_EQ(ledger_flow_step(), 0);
}

TEST_F(LedgerRig, TheSlackFrameIsKeptToTheIndicatorsFrames) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float ratio;
    int frame;
  } cases[] = {{1.0f, 0}, {1.049f, 0}, {1.06f, 1}, {1.31f, 6}, {1.3f, 5}, {1.5f, 9}, {40.0f, 9}, {0.2f, 0},
               {nan, 9},  {inf, 9},    {-inf, 9}};
  for (const Case& c : cases) EXPECT_EQ(indicator_slack_frame(c.ratio), c.frame) << c.ratio;
}

TEST_F(LedgerRig, FlowTwitchesAreForTheFasterWater) {
  // The draw against the kind's chance value runs from c x 20 (c = 4 - speed): 20 on
  // fast water, 40 and 60 slower. A quiver tip's 5 is under every one; a drop-off
  // light's 35 only under the fast water's.
  struct Case {
    int kind, speed;
    bool twitches;
  } cases[] = {{INDICATOR_QUIVER_TIP, 3, false}, {INDICATOR_QUIVER_TIP, 1, false}, {INDICATOR_DROP_OFF, 3, true},
               {INDICATOR_DROP_OFF, 2, false},   {INDICATOR_SWING_TIP, 1, true},   {INDICATOR_BOBBIN, 2, true}};
  for (const Case& c : cases) {
    flow(c.speed, 4);
    session_state.rig_phase = 0;
    session_state.indicator_frame = 6;
    rnd_script_clear();
    zero_draws(2);
    EXPECT_EQ(indicator_flow_twitch(c.kind), c.twitches ? 1 : 0) << "kind " << c.kind << " speed " << c.speed;
    if (!c.twitches) continue;
    EXPECT_EQ(session_state.rig_phase, kIndicatorTwitching);
    EXPECT_EQ(session_state.rig_target, 5);
    EXPECT_EQ(session_state.rig_timer, (1 + c.speed) * 3);
    EXPECT_EQ(session_state.float_cock_state, 6);
  }
  // The rig's sensitivity decides the second draw: rnd(4, 500) must come under it.
  flow(3, 4);
  session_state.tackle.ledger_sens = 4;
  zero_draws(2);
  EXPECT_EQ(indicator_flow_twitch(INDICATOR_SWING_TIP), 0);
}

TEST_F(LedgerRig, AWindTwitchWalksOutAndBackAndAGaleWalksEveryFrame) {
  // Calm 100 - 10: the twitch's target is drawn frame + 2 - 0, its pace the calm.
  game_settings.todays_weather.wind_x = 6;
  game_settings.todays_weather.wind_y = -4;
  rnd_script_push(rnd_raw_for_int(0, 80 + 30, 110));  // d
  rnd_script_push(0);                                   // under it: 90
  rnd_script_push(rnd_raw_for_int(0, 2, 2));
  rnd_script_push(0);
  EXPECT_EQ(indicator_wind_twitch(INDICATOR_SWING_TIP), 1);
  EXPECT_EQ(session_state.rig_target, 8);
  EXPECT_EQ(session_state.rig_timer, 90);
  // A step each 90 frames out to 8, turning there, back to 6 and ending there, drawn
  // each time; the slack stays.
  std::vector<int> walked;
  for (int f = 0; f < 90 * 7 && session_state.rig_phase == kIndicatorTwitching; ++f)
    if (indicator_update()) walked.push_back(session_state.indicator_frame);
  EXPECT_EQ(walked, (std::vector<int>{7, 8, 8, 7, 6, 6}));
  EXPECT_EQ(session_state.rig_phase, 0);

  // A gale (calm below 0): a twitch starts on every draw and steps every frame.
  game_settings.todays_weather.wind_x = 200;
  rnd_script_clear();
  zero_draws(4);
  EXPECT_EQ(indicator_wind_twitch(INDICATOR_SWING_TIP), 1);
  EXPECT_EQ(session_state.rig_timer, 1);
  // A rig whose feeder outweighs the lead's sensitivity never twitches.
  session_state.rig_phase = 0;
  session_state.tackle.ledger_sens = -5;
  EXPECT_EQ(indicator_wind_twitch(INDICATOR_SWING_TIP), 0);
}

TEST_F(LedgerRig, SlackCancelsATwitchAndTheQuiverTipReturnsLikeTheSwingTip) {
  session_state.rig_phase = kIndicatorTwitching;
  session_state.rig_target = 5;
  session_state.rig_timer = 50;
  session_state.float_cock_state = 6;
  session_state.slack_ratio = 1.1f;  // the line tightened: the tip hangs at 2 at once
  EXPECT_EQ(indicator_update(), 1);
  EXPECT_EQ(session_state.indicator_frame, 2);
  EXPECT_EQ(session_state.rig_phase, 0);

  // A quiver tip walks its twitch and comes back too, and ignores the slack.
  tackle_selection.indicator_kind = INDICATOR_QUIVER_TIP;
  session_state.indicator_frame = 8;
  session_state.rig_phase = kIndicatorTwitching;
  session_state.rig_target = 7;
  session_state.rig_timer = 1;
  session_state.rig_counter = 0;
  session_state.float_cock_state = 8;
  std::vector<int> walked;
  for (int f = 0; f < 10 && session_state.rig_phase == kIndicatorTwitching; ++f) {
    indicator_update();
    walked.push_back(session_state.indicator_frame);
  }
  EXPECT_EQ(walked, (std::vector<int>{7, 7, 8, 8}));
}

TEST_F(LedgerRig, ADropOffLightShowsZeroAtATwitchsTargetAndOnlyItsEnds) {
  tackle_selection.indicator_kind = INDICATOR_DROP_OFF;
  ImageRecord* lit = img_cache_add("graphics/dlight10.gph");  // frame 0
  lit->width = lit->height = 2;
  lit->pixels.assign(4, 0x7C00);
  lit->transparent = 0x7C1F;
  session_state.indicator_frame = 8;
  session_state.rig_phase = kIndicatorTwitching;
  session_state.rig_target = 7;
  session_state.rig_timer = 1;
  session_state.float_cock_state = 8;
  indicator_update();  // to 7, not drawn
  EXPECT_EQ(session_state.indicator_frame, 7);
  EXPECT_NE(screen_get_pixel(611, 447, DRAW_BACK), 0x7C00);
  indicator_update();  // at the target: frame 0 shown, the frame stays 7
  EXPECT_EQ(screen_get_pixel(611, 447, DRAW_BACK), 0x7C00);
  EXPECT_EQ(session_state.indicator_frame, 7);
  EXPECT_EQ(session_state.rig_target, 8);
}

TEST_F(LedgerRig, EachKindsPictureByFrame) {
  struct Case {
    int kind, frame;
    const char* picture;
  } cases[] = {
      {1, -1, "<None>"}, {1, 0, "graphics/swing1.gph"}, {1, 5, "graphics/swing6.gph"}, {1, 6, "graphics/swing7.gph"},
      {1, 9, "graphics/swing10.gph"}, {1, 10, "<None>"},
      {2, -1, "<None>"}, {2, 0, "graphics/quiv7.gph"}, {2, 5, "graphics/quiv2.gph"}, {2, 6, "graphics/quiv1.gph"},
      {2, 9, "graphics/quiv1.gph"}, {2, 10, "<None>"},
      {3, -1, "<None>"}, {3, 0, "graphics/bob1.gph"}, {3, 5, "graphics/bob6.gph"}, {3, 6, "graphics/bob7.gph"},
      {3, 9, "graphics/bob10.gph"}, {3, 10, "<None>"},
      {4, -1, "<None>"}, {4, 0, "graphics/dlight10.gph"}, {4, 5, "graphics/dlight5.gph"},
      {4, 6, "graphics/dlight4.gph"}, {4, 9, "graphics/dlight1.gph"}, {4, 10, "<None>"},
      {0, 5, "<None>"}, {5, 5, "<None>"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(indicator_pick_frame(c.kind, c.frame), c.picture) << "kind " << c.kind << " frame " << c.frame;
  EXPECT_EQ(indicator_rest_frame(INDICATOR_SWING_TIP), 6);
  EXPECT_EQ(indicator_rest_frame(INDICATOR_QUIVER_TIP), 8);
  EXPECT_EQ(indicator_rest_frame(INDICATOR_BOBBIN), 6);
  EXPECT_EQ(indicator_rest_frame(INDICATOR_DROP_OFF), 8);
}

TEST_F(LedgerRig, TheBoxIsDrawnInsideItselfOnly) {
  // No water picture: the box is black. A bobbin picture far too big for the box is
  // cut at its edges; nothing outside the box changes.
  ImageRecord* big = img_cache_add("graphics/bob10.gph");
  big->width = 200;
  big->height = 120;
  big->transparent = 0x7C1F;
  big->pixels.assign(size_t(200) * 120, 0x03E0);
  indicator_draw(INDICATOR_BOBBIN, 9);
  EXPECT_EQ(screen_get_pixel(598, 438, DRAW_BACK), 0) << "black where no bobbin is";
  EXPECT_EQ(screen_get_pixel(639, 479, DRAW_BACK), 0x03E0);
  int changed_outside = 0;
  const uint16_t* scene = scene_pixels();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x < 598 || y < 438) && screen_get_pixel(x, y, DRAW_BACK) != scene[y * 640 + x]) ++changed_outside;
  EXPECT_EQ(changed_outside, 0);
  // The frame is kept to 0..9 (42 shows 9) and the rows presented.
  screen_fill_rect(598, 438, 639, 479, 0x1234, DRAW_BACK);
  indicator_draw(INDICATOR_BOBBIN, 42);
  EXPECT_EQ(screen_get_pixel(639, 479, DRAW_SCREEN), 0x03E0);
  EXPECT_LE(dirty_row_min, 438);
  EXPECT_GE(dirty_row_max, 479);
}

}  // namespace

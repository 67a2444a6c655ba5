// The float bite on scripted draws: which movement runs, the strike and the pull that
// end it, a bite with no movements to speak of, and the fish's residual pull.
#include <gtest/gtest.h>

#include "lib/dos/timer_chip.h"
#include "session/float_bite.h"
#include "session/session_seams.h"
#include "session/strike.h"
#include "tests/session/session_fixture.h"
#include "tests/support/scripted_draws.h"
#include "world/species.h"

namespace {

namespace qt = quill_test;

class FloatBite : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_FLOAT;
    tackle_selection.float_depth = 72;
    // Hook 10 is far too big for these small fish: the strike never hooks one (but a
    // fish that runs with the bait, which always hooks).
    tackle_selection.hook_size = 10;
    TackleSetup& t = session_state.tackle;
    t.float_length = 10;
    t.float_width = 1;
    t.float_black = 6;
    t.float_sens = 60;  // a fish of 20 drams or more pulls it right under
    t.bait_weight = 0;
    tackle_at(320, 220, 600);
    session_state.indicator_frame = 10;
    species_.BITELEN[0] = species_.BITELEN[1] = 1;
    species_.BITESPEED[0] = species_.BITESPEED[1] = 2;
    species_.BITEPOWER[0] = species_.BITEPOWER[1] = 1;
    species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 0;
    species_.BITETIME = 2;  // steps of 6 frames
    for (int16_t& w : species_.BITEPATTERN) w = 1;
    strike_last_reaction = -1;
  }

  // The draws of the bite's preparation: steps, the slide's fractions (0), their
  // signs, their powers.
  void preparation_draws() {
    rnd_script_push(rnd_raw_for_int(species_.BITELEN[0], species_.BITELEN[1], species_.BITELEN[0]));
    rnd_script_push(0);
    rnd_script_push(0);
    rnd_script_push(0);
    rnd_script_push(0);
    rnd_script_push(0);
    rnd_script_push(0);
  }
  void movement_draw(int r) { rnd_script_push(rnd_raw_for_int(0, 100, r)); }

  SpeciesRecord species_;
};

TEST_F(FloatBite, ARetrievedBaitIsTakenAtOnce) {
  EXPECT_EQ(float_run_bite(&species_, 100, true), -1);
  EXPECT_EQ(strike_last_reaction, BITE_RETRIEVED);
  EXPECT_FALSE(strike_last_struck);
  EXPECT_EQ(session_state.rig_phase, RIG_LANDED);
  EXPECT_EQ(session_state.indicator_frame, 0);
}

TEST_F(FloatBite, AStrikeNamesTheMovementItCameIn) {
  // Equal weights: cumulative percentages 0, 16, 32, 48, 64, 80; the draw r picks the
  // highest movement whose percentage lies below it.
  struct Case {
    int r, movement;
  } cases[] = {{1, 0}, {17, 1}, {33, 2}, {49, 3}, {65, 4}, {81, 5}, {100, 5}, {16, 0}, {0, 5}};
  for (const Case& c : cases) {
    tackle_at(320, 220, 600);
    session_state.indicator_frame = 10;
    dos::keyboard_reset();
    rnd_script_clear();
    preparation_draws();
    movement_draw(c.r);
    press_key(' ');
    EXPECT_EQ(float_run_bite(&species_, 100, false), 0) << "r " << c.r;
    EXPECT_EQ(strike_last_reaction, c.movement) << "r " << c.r;
    EXPECT_TRUE(strike_last_struck);
    EXPECT_EQ(session_state.rig_phase, RIG_LANDED);
  }
  // Weights that sum to nothing always settle.
  for (int16_t& w : species_.BITEPATTERN) w = 0;
  rnd_script_clear();
  preparation_draws();
  movement_draw(90);
  press_key(' ');
  float_run_bite(&species_, 100, false);
  EXPECT_EQ(strike_last_reaction, BITE_SETTLE);
}

TEST_F(FloatBite, WithoutMovementsOrHoldTheFloatGoesUnderAndTheFishLetsGo) {
  // BITELEN 0..0: one step (a settle), then the pull under for the shown height + 1
  // steps at half the wait; BITESTRIKE 0..0: no hold at all.
  species_.BITELEN[0] = species_.BITELEN[1] = 0;
  for (int16_t& w : species_.BITEPATTERN) w = 0;
  species_.BITEPATTERN[5] = 1;
  preparation_draws();
  movement_draw(50);
  const uint64_t before = dos::pit_interrupt_count();
  EXPECT_EQ(float_run_bite(&species_, 100, false), -1);
  const uint64_t ticks = dos::pit_interrupt_count() - before;
  EXPECT_GE(ticks, 6u + 11u * 3u);
  EXPECT_LE(ticks, 6u + 11u * 3u + 3u);
  EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
  EXPECT_EQ(session_state.indicator_frame, 10) << "back at its rest height";
}

TEST_F(FloatBite, PullingTheRigAwayEndsTheBite) {
  // A tight line pulls the float toward the reel at the line update (every frame of a
  // slide, or with the button held). More than 3 pixels, or more than half a pixel with
  // the button held, pulls the bait away from the fish: the reaction is the movement.
  struct Case {
    float line_out;
    bool held;
    int reaction;
  } cases[] = {
      {600.0f - 6.0f, false, BITE_LET_GO}, {600.0f - 6.02f, false, BITE_SLIDE},
      {599.75f, true, BITE_LET_GO},        {599.73f, true, BITE_SETTLE},  // the reel takes 0.75 first
  };
  for (const Case& c : cases) {
    tackle_at(320, 220, c.line_out);
    session_state.indicator_frame = 10;
    session_state.bale_arm_on = 1;
    for (int k = 0; k < 6; ++k) species_.BITEPATTERN[k] = c.held ? (k == 5) : 1;  // held: settles only
    mouse_button(c.held);
    rnd_script_clear();
    preparation_draws();
    movement_draw(1);
    EXPECT_EQ(float_run_bite(&species_, 100, false), -1);
    EXPECT_EQ(strike_last_reaction, c.reaction) << "line " << c.line_out << (c.held ? " held" : "");
    mouse_button(false);
  }
}

TEST_F(FloatBite, ALightFishLeavesAResidualPull) {
  struct Case {
    int sens, size, residual;
  } cases[] = {{60, 10, 5}, {60, 19, 0}, {60, 20, 0}, {95, 0, 10}, {3, 255, 0}, {3, 100, 6}};
  for (const Case& c : cases) {
    tackle_at(320, 220, 600);
    session_state.tackle.float_sens = int16_t(c.sens);
    session_state.indicator_frame = 10;
    press_key(' ');
    float_run_bite(&species_, c.size, false);
    EXPECT_EQ(bite_residual, c.residual) << "sens " << c.sens << " size " << c.size;
  }
  EXPECT_EQ(float_sensitivity_limit(4), 256);
  EXPECT_EQ(float_sensitivity_limit(89), 5);
  EXPECT_EQ(float_sensitivity_limit(90), 1);
}

TEST_F(FloatBite, TheHoldLastsWhileFreshDrawsExceedThePeriodsRun) {
  // No movements to speak of (BITELEN 0..0, a settle, then the pull under: 6 frames and
  // 11 steps of 3), then the hold: before each period of 8 frames a fresh draw of
  // rnd(BITESTRIKE min x 6, BITESTRIKE max x 9); the hold goes on while the draw is
  // above the periods already run. Then the fish lets go (a hook draw that fails).
  species_.BITELEN[0] = species_.BITELEN[1] = 0;
  for (int16_t& w : species_.BITEPATTERN) w = 0;
  species_.BITEPATTERN[5] = 1;
  struct Case {
    int strike_min, strike_max;
    std::vector<int> hold_draws;
    int periods;
  } cases[] = {
      {0, 0, {0}, 0},                        // rnd(0, 0): no period at all
      {0, 1, {9, 1}, 1},                     // rnd(0, 9): 9 > 0, then 1 is not above 1
      {1, 2, {18, 6, 6, 6, 6, 6, 6}, 6},     // rnd(6, 18): the sixth period is the last
      {2, 3, {27, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, 12},  // rnd(12, 27)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "BITESTRIKE " << c.strike_min << ".." << c.strike_max);
    species_.BITESTRIKE[0] = int16_t(c.strike_min);
    species_.BITESTRIKE[1] = int16_t(c.strike_max);
    tackle_at(320, 220, 600);
    session_state.indicator_frame = 10;
    std::vector<qt::ScriptedDraw> draws = {qt::draw(0, 0, 0),     qt::fraction(0),     qt::fraction(0),
                                           qt::draw(0, 100, 0),   qt::draw(0, 100, 0), qt::draw(1, 1, 1),
                                           qt::draw(1, 1, 1),     qt::draw(0, 100, 50)};
    for (int v : c.hold_draws) draws.push_back(qt::draw(c.strike_min * 6, c.strike_max * 9, v));
    draws.push_back(qt::draw(0, 100, 100));  // the hook-set draw above 40: not hooked
    qt::ScriptedDraws scripted;
    scripted.queue(draws);
    const uint64_t before = dos::pit_interrupt_count();
    EXPECT_EQ(float_run_bite(&species_, 100, false), -1);
    const uint64_t ticks = dos::pit_interrupt_count() - before;
    EXPECT_TRUE(scripted.taken());
    EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
    const uint64_t movements = 6 + 11 * 3, hold = 8u * uint64_t(c.periods);
    EXPECT_GE(ticks, movements + hold);
    EXPECT_LE(ticks, movements + hold + 3);
  }
}

}  // namespace

// The ledger bite on scripted draws: a reeled bait, the movement a strike names, the
// pull round and the hold with its bounds, the tackle pulled away, and the settle that
// goes to 6 on every indicator.
#include <gtest/gtest.h>

#include "lib/dos/timer_chip.h"
#include "session/float_bite.h"
#include "session/indicator.h"
#include "session/ledger_bite.h"
#include "session/strike.h"
#include "tests/graphics/display_fixture.h"
#include "tests/session/session_fixture.h"
#include "world/species.h"

namespace {

class LedgerBite : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_LEDGER;
    tackle_selection.indicator_kind = INDICATOR_SWING_TIP;
    // Hook 10 is far too big for these small fish: only a fish running with the bait
    // (reaction 7) is hooked.
    tackle_selection.hook_size = 10;
    TackleSetup& t = session_state.tackle;
    t.ledger_weight = 4;
    t.bait_weight = 1;
    t.ledger_sens = 60;
    // Slack enough for a swing tip to hang at 6 when the first frame's line update
    // works it out: 786 / 600 units.
    tackle_at(320, 220, 786);
    session_state.slack_ratio = 1.31f;
    session_state.indicator_frame = 6;
    species_.BITELEN[0] = species_.BITELEN[1] = 1;
    species_.BITESPEED[0] = species_.BITESPEED[1] = 2;
    species_.BITEPOWER[0] = species_.BITEPOWER[1] = 1;
    species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 0;
    species_.BITETIME = 2;  // steps of trunc(12 / 1.5) = 8 frames
    for (int16_t& w : species_.BITEPATTERN) w = 1;
    strike_last_reaction = -1;
  }

  // The preparation's draws: steps, then the slide's fractions (0), signs and powers.
  void preparation_draws() {
    rnd_script_push(rnd_raw_for_int(species_.BITELEN[0], species_.BITELEN[1], species_.BITELEN[0]));
    for (int i = 0; i < 6; ++i) rnd_script_push(0);
  }
  void movement_draw(int r) { rnd_script_push(rnd_raw_for_int(0, 100, r)); }
  void only(int movement) {
    for (int k = 0; k < 6; ++k) species_.BITEPATTERN[k] = k == movement ? 1 : 0;
  }

  SpeciesRecord species_;
};

TEST_F(LedgerBite, AReeledBaitIsTakenAtOnceWithTheIndicatorPulledRound) {
  for (int kind = INDICATOR_SWING_TIP; kind <= INDICATOR_DROP_OFF; ++kind) {
    tackle_selection.indicator_kind = uint8_t(kind);
    session_state.indicator_frame = 6;
    EXPECT_EQ(indicator_run_bite(&species_, 100, true), -1);
    EXPECT_EQ(strike_last_reaction, BITE_RETRIEVED);
    EXPECT_FALSE(strike_last_struck);
    EXPECT_EQ(session_state.indicator_frame, 0) << "kind " << kind;
  }
  EXPECT_EQ(indicator_run_bite(nullptr, 100, false), -1);
}

TEST_F(LedgerBite, AStrikeNamesTheMovementItCameIn) {
  // Equal weights: cumulative percentages 0, 16, 32, 48, 64, 80; the draw r picks the
  // highest movement whose percentage lies below it. A space waits from the start.
  struct Case {
    int r, movement;
  } cases[] = {{1, 0}, {17, 1}, {33, 2}, {49, 3}, {65, 4}, {81, 5}, {0, 5}};
  for (const Case& c : cases) {
    tackle_at(320, 220, 600);
    session_state.indicator_frame = 6;
    dos::keyboard_reset();
    rnd_script_clear();
    preparation_draws();
    movement_draw(c.r);
    press_key(' ');
    EXPECT_EQ(indicator_run_bite(&species_, 100, false), 0) << "r " << c.r;
    EXPECT_EQ(strike_last_reaction, c.movement) << "r " << c.r;
    EXPECT_TRUE(strike_last_struck);
    EXPECT_EQ(session_state.indicator_frame, 0) << "the strike pulls the indicator round";
  }
}

TEST_F(LedgerBite, WithoutMovementsOrHoldTheIndicatorIsPulledRoundAndTheFishLetsGo) {
  // BITELEN 0..0: one step (a settle to 6), then the pull round a frame a step until
  // frame 0: seven steps of 8 frames. BITESTRIKE 0..0: no hold.
  species_.BITELEN[0] = species_.BITELEN[1] = 0;
  only(BITE_SETTLE);
  preparation_draws();
  movement_draw(50);
  uint64_t before = dos::pit_interrupt_count();
  EXPECT_EQ(indicator_run_bite(&species_, 100, false), -1);
  uint64_t ticks = dos::pit_interrupt_count() - before;
  EXPECT_GE(ticks, 7u * 8u);
  EXPECT_LE(ticks, 7u * 8u + 3u);
  EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
  EXPECT_EQ(session_state.indicator_frame, 0);

  // A pause that leaves the frame at 0: no pull round at all.
  only(BITE_PAUSE);
  tackle_selection.indicator_kind = INDICATOR_QUIVER_TIP;
  session_state.indicator_frame = 0;
  rnd_script_clear();
  preparation_draws();
  movement_draw(50);
  before = dos::pit_interrupt_count();
  EXPECT_EQ(indicator_run_bite(&species_, 100, false), -1);
  ticks = dos::pit_interrupt_count() - before;
  EXPECT_GE(ticks, 8u);
  EXPECT_LE(ticks, 8u + 3u);
}

TEST_F(LedgerBite, TheSettleGoesToSixOnEveryIndicator) {
  // A quiver tip and a drop-off light rest at 8, but a settle takes them to 6 like the
  // others: the pull round after it takes six steps, seven steps of 8 frames in all.
  species_.BITELEN[0] = species_.BITELEN[1] = 0;
  only(BITE_SETTLE);
  for (int kind : {INDICATOR_QUIVER_TIP, INDICATOR_DROP_OFF}) {
    tackle_selection.indicator_kind = uint8_t(kind);
    session_state.indicator_frame = 8;
    rnd_script_clear();
    preparation_draws();
    movement_draw(50);
    const uint64_t before = dos::pit_interrupt_count();
    EXPECT_EQ(indicator_run_bite(&species_, 100, false), -1);
    const uint64_t ticks = dos::pit_interrupt_count() - before;
    EXPECT_GE(ticks, 7u * 8u) << "kind " << kind;
    EXPECT_LE(ticks, 7u * 8u + 3u) << "kind " << kind;
  }
}

TEST_F(LedgerBite, PullingTheRigAwayEndsTheBite) {
  // A tight line pulls the rig toward the reel at the line update (every frame of a
  // slide, or with the button held): more than 3 pixels, or more than half a pixel
  // with the button held, is the tackle pulled from the fish: the movement's reaction.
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
    session_state.indicator_frame = 6;
    session_state.bale_arm_on = 1;
    for (int k = 0; k < 6; ++k) species_.BITEPATTERN[k] = c.held ? (k == BITE_SETTLE) : (k == BITE_SLIDE);
    mouse_button(c.held);
    rnd_script_clear();
    preparation_draws();
    movement_draw(50);
    EXPECT_EQ(indicator_run_bite(&species_, 100, false), -1);
    EXPECT_EQ(strike_last_reaction, c.reaction) << "line " << c.line_out << (c.held ? " held" : "");
    mouse_button(false);
  }
}

TEST_F(LedgerBite, TheHoldRunsItsPeriodsAndAStrikeThereAlwaysHooks) {
  struct Case {
    int lo, hi, raw, periods;
  } cases[] = {{0, 0, 0, 0}, {1, 10, 0, 54}, {1, 10, 32767, 90}, {1, 1, 0, 54}, {2, 3, 32767, 108}};
  for (const Case& c : cases) {
    species_.BITESTRIKE[0] = int16_t(c.lo);
    species_.BITESTRIKE[1] = int16_t(c.hi);
    rnd_script_clear();
    rnd_script_push(c.raw);
    EXPECT_EQ(indicator_hold_periods(&species_), c.periods) << c.lo << ".." << c.hi;
    EXPECT_EQ(rnd_script_pending(), 0) << "one draw";
  }
  // The fish holds 54 periods of 8 frames after a one-step bite; a space in the hold is
  // a reaction 7, which hooks whatever the hook.
  species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 1;
  species_.BITELEN[0] = species_.BITELEN[1] = 0;
  only(BITE_PAUSE);
  tackle_selection.indicator_kind = INDICATOR_QUIVER_TIP;  // it does not follow the slack
  session_state.indicator_frame = 0;
  rnd_script_clear();
  preparation_draws();
  movement_draw(50);
  graphics_test::play_script_text("wait 200\nkey Space\nwait 100000\n");
  EXPECT_EQ(indicator_run_bite(&species_, 100, false), 1);
  EXPECT_EQ(strike_last_reaction, BITE_HOLD);
  EXPECT_TRUE(strike_last_struck);
}

}  // namespace

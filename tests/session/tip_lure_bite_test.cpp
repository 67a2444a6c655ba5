// The rod-tip bite of freeline and fly tackle and the spinning bite, on scripted draws
// and input: the reactions of a reeled bait, a strike as the fish rises or runs, a fish
// that lets go; the lure's fish, its depth while retrieved, and the automatic retrieve.
#include <gtest/gtest.h>

#include "lib/dos/timer_chip.h"
#include "lib/edition.h"
#include "session/float_bite.h"
#include "session/lure_bite.h"
#include "session/strike.h"
#include "session/tip_bite.h"
#include "tests/graphics/display_fixture.h"
#include "tests/session/session_fixture.h"
#include "tests/support/png_image.h"
#include "world/species.h"

namespace {

class RodTipBite : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_LEDGER;  // freeline: 2 drams in all
    tackle_selection.hook_size = 10;
    session_state.tackle.ledger_weight = 0;
    session_state.tackle.bait_weight = 0;
    tackle_at(320, 220, 786);
    species_.BITETIME = 0;  // each rising picture after 5 ticks
    species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 0;
    species_.BITEPOWER[0] = species_.BITEPOWER[1] = 2;
    strike_last_reaction = -1;
  }
  SpeciesRecord species_;
};

TEST_F(RodTipBite, EachWayABiteEnds) {
  // Reeled: taken at once, the marker drawn again.
  EXPECT_EQ(tip_run_bite(&species_, 100, true), -1);
  EXPECT_EQ(strike_last_reaction, BITE_RETRIEVED);
  EXPECT_NE(session_state.marker_under_block, nullptr);

  // Left alone: eight pictures of five ticks each, no run, the fish lets go and the
  // marker comes back.
  const uint64_t before = dos::pit_interrupt_count();
  const int result = tip_run_bite(&species_, 100, false);
  const uint64_t ticks = dos::pit_interrupt_count() - before;
  EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
  EXPECT_FALSE(strike_last_struck);
  EXPECT_TRUE(result == -1 || result == 1);
  EXPECT_GE(ticks, 40u);
  EXPECT_LE(ticks, 43u);
  EXPECT_NE(session_state.marker_under_block, nullptr);

  // A space as the fish rises: a reaction 6, struck.
  press_key(' ');
  tip_run_bite(&species_, 100, false);
  EXPECT_EQ(strike_last_reaction, 6);
  EXPECT_TRUE(strike_last_struck);

  // A space once it runs (after the 40 ticks of the rise): a reaction 7, which hooks.
  species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 10;
  graphics_test::play_script_text("wait 400\nkey Space\nwait 100000\n");
  EXPECT_EQ(tip_run_bite(&species_, 100, false), 1);
  EXPECT_EQ(strike_last_reaction, 7);
}

TEST_F(RodTipBite, PullingTheTackleAwayCountsAsAStrike) {
  // The rise's first look at each tick updates the line: a tight line that pulls the
  // fly more than 3 pixels is a strike.
  tackle_selection.fishing_style = STYLE_FLY;
  tackle_at(320, 220, 600.0f - 6.02f);
  tip_run_bite(&species_, 100, false);
  EXPECT_EQ(strike_last_reaction, 6);
  tackle_at(320, 220, 600.0f - 6.0f);
  tip_run_bite(&species_, 100, false);
  EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
}

class LureBite : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.fishing_style = STYLE_SPINNING;
    tackle_selection.hook_size = 10;
    tackle_at(320, 220, 786);
    species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 0;
    species_.BITEPOWER[0] = species_.BITEPOWER[1] = 3;
    ImageRecord* fish = img_cache_add("graphics/ssfish1.pcx");
    fish->width = fish->height = 4;
    fish->transparent = 0x7C1F;
    fish->pixels.assign(16, 0x7FFF);
  }
  SpeciesRecord species_;
};

TEST_F(LureBite, WithoutARunTheFishLetsGoAndTheRetrieveStops) {
  // The lure is shallow, so the fish showed on the screen; presenting took it away.
  session_state.tackle_depth = 5.0f;
  session_state.auto_retrieve = 1;
  EXPECT_NE(lure_run_bite(&species_, 100, false), 0);
  EXPECT_EQ(strike_last_reaction, BITE_LET_GO);
  EXPECT_EQ(session_state.auto_retrieve, 0);
  EXPECT_NE(screen_get_pixel(300, 200, DRAW_SCREEN), 0x7FFF);
}

TEST_F(LureBite, AFishShowsOnlyAtAShallowLureAndAStrikeTakesItAway) {
  species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 10;
  // Deep: nothing drawn on the screen at the lure while the fish runs.
  session_state.tackle_depth = 12.0f;
  screen_present();
  graphics_test::play_script_text("wait 30\nkey Space\nwait 100000\n");
  const uint16_t before = screen_get_pixel(300, 200, DRAW_SCREEN);
  EXPECT_EQ(lure_run_bite(&species_, 100, false), 1);
  EXPECT_EQ(strike_last_reaction, 7);
  EXPECT_EQ(screen_get_pixel(300, 200, DRAW_SCREEN), before);

  // Shallow, struck in the fish's first ticks: the picture over (x - 20, y - 20) went
  // straight onto the screen and the strike presented the rows back.
  session_state.tackle_depth = 11.9f;
  session_state.auto_retrieve = 1;
  press_key(' ');
  EXPECT_EQ(lure_run_bite(&species_, 100, false), 1);
  EXPECT_EQ(session_state.auto_retrieve, 0);
  for (int y = 200; y < 204; ++y)
    for (int x = 300; x < 304; ++x) EXPECT_EQ(screen_get_pixel(x, y, DRAW_SCREEN), screen_get_pixel(x, y, DRAW_BACK));
}

TEST_F(LureBite, TheWindowsProgramShowsTheFishOnTheBackBufferAndPutsTheSceneBack) {
  // The fish at (x - 10, y - 10) over the scene it saved from (x - 10, y - 20) to
  // (x + 10, y + 10); the strike puts that scene back (left of the line it draws again).
  lib::set_edition(lib::Edition::Windows);
  session_state.tackle_depth = 3.0f;
  species_.BITESTRIKE[0] = species_.BITESTRIKE[1] = 10;
  // The Windows program strikes by the right button alone.
  graphics_test::play_script_text("wait 20\nshot " + (folder_.path() / "fish.png").string() +
                                  "\ndown right\nwait 100000\n");
  EXPECT_EQ(lure_run_bite(&species_, 100, false), 1);
  lib::set_edition(lib::Edition::Dos);
  const auto shot = quill_test::read_png(folder_.path() / "fish.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(310, 210), 0xFFFFFFu) << "the fish on the screen, presented";
  for (int y = 200; y <= 230; ++y)
    for (int x = 310; x <= 316; ++x)
      ASSERT_EQ(screen_get_pixel(x, y, DRAW_BACK), scene_pixels()[y * 640 + x]) << x << "," << y;
}

TEST_F(LureBite, TheRetrievedLureRidesByTheRodsHeight) {
  // depth = cell x (100 - d / 265 x 100) %, d the rod tip's height over the reel point.
  struct Case {
    float d, depth;
  } cases[] = {{0, 100.0f}, {132, 50.188f}, {265, 0.0f}, {400, 0.0f}};
  session_state.tackle.bait_sinkspd = 60;
  for (const Case& c : cases) {
    session_state.rod_tip_y = session_state.line_anchor_y - c.d;
    EXPECT_EQ(tackle_update_lure_depth(true), 1);
    EXPECT_NEAR(session_state.tackle_depth, c.depth, 0.01f) << "d " << c.d;
  }
  // A bait that does not sink keeps its depth; not retrieved, the lure sinks.
  session_state.tackle.bait_sinkspd = 0;
  session_state.tackle_depth = 7.0f;
  tackle_update_lure_depth(true);
  EXPECT_EQ(session_state.tackle_depth, 7.0f);
  session_state.tackle.bait_sinkspd = 60;
  tackle_update_lure_depth(false);
  EXPECT_FLOAT_EQ(session_state.tackle_depth, 7.0f + 60 * 0.008333f);
}

TEST_F(LureBite, TheAutomaticRetrieveHoldsTheButtonAndATautLineStillsTheWobble) {
  session_state.auto_retrieve = 1;
  lure_wobble = 4;
  int pull = 0;
  EXPECT_EQ(strike_watch_lure_step(&pull), 0);
  EXPECT_EQ(pull, 1);
  EXPECT_NE(mouse_left_down, 0) << "the left button counts as held";
  EXPECT_EQ(lure_wobble, 0) << "the line is not slack enough (below 1.8)";
  session_state.auto_retrieve = 0;
  mouse_left_down = 0;
  tackle_at(320, 220, 1200);  // twice the distance: slack 2
  session_state.slack_ratio = 2.0f;
  lure_wobble = 4;
  EXPECT_EQ(strike_watch_lure_step(&pull), 0);
  EXPECT_EQ(pull, 0);
  EXPECT_EQ(lure_wobble, 4) << "a slack line leaves the rod wobbling";
}

}  // namespace

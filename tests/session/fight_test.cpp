// Playing a fish on scripted draws: the fight's starting figures, line taken off the
// reel against the drag, the snap and fish-off tests, the reeling rate, where the fish
// is landed, and the gauges.
#include <gtest/gtest.h>

#include "lib/member_table.h"
#include "session/landing_fight.h"
#include "session/strike.h"
#include "tests/session/session_fixture.h"
#include "tests/support/scripted_draws.h"
#include "world/species.h"

namespace {

namespace qt = quill_test;

class Fight : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    fight_drag = 5;
    tackle_selection.line_strength = 4;
    tackle_selection.hook_size = 22;
    session_state.line_out = 100.0f;
  }
  static void draw(int a, int b, int v) { rnd_script_push(rnd_raw_for_int(a, b, v)); }
  // The weight's noise: w + a 0..100 draw - another.
  static void noise(int plus, int minus) {
    draw(0, 100, plus);
    draw(0, 100, minus);
  }
};

TEST(FightFigures, StartingDragAndStrengthRatio) {
  struct DragCase {
    int line, drag;
  } drags[] = {{0, 1}, {1, 1}, {2, 1}, {7, 3}, {19, 9}, {20, 10}, {30, 10}};
  for (const DragCase& c : drags) EXPECT_EQ(landing_start_drag(c.line), c.drag) << "line " << c.line;

  SpeciesRecord sp;
  struct RatioCase {
    int16_t first;
    int32_t weight;
    float s;
  } ratios[] = {{256, 512, 2.0f}, {256, 0, 0.05f}, {256, -10, 0.05f}, {256, 256 * 25, 20.0f}, {0, 10, 10.0f},
                {100, 150, 1.5f}};
  for (const RatioCase& c : ratios) {
    sp.FIGHT[0] = c.first;
    EXPECT_FLOAT_EQ(landing_strength_ratio(&sp, c.weight), c.s) << c.first << " " << c.weight;
  }
  sp.FIGHT[0] = -7;
  EXPECT_FLOAT_EQ(landing_strength_ratio(&sp, 3), 3.0f);
  EXPECT_EQ(sp.FIGHT[0], 1) << "a negative figure counts as 1 and is written back";
}

TEST_F(Fight, LineRunsOffTheReelOnlyPastTheDragAndTheFishsPounds) {
  // Drag 10 takes no line and draws nothing.
  fight_drag = 10;
  {
    qt::ScriptedDraws none({});
    EXPECT_EQ(landing_line_out(95.0f, 5000), 0);
    EXPECT_TRUE(none.taken());
  }
  // w' = w + rnd(0, 100) - rnd(0, 100); line runs only when drag x 6 is below t and
  // the drag below w' / 256 (whole pounds): (t - drag) x 0.2 + 1 of it, and the
  // effective tension is then drag x 8 + rnd(0, trunc(t x 0.1)) above 90, else 0.
  struct Case {
    int drag;
    float t;
    int32_t w;
    int plus, minus;
    int extra;          // the draw above 90, or -1 for none
    int expected;
    float line_gained;
  } cases[] = {
      {5, 30.0f, 5000, 0, 0, -1, 30, 0.0f},         // drag x 6 not below t
      {5, 30.9f, 5000, 0, 0, -1, 0, 6.18f},         // drag x 6 below t: the fish's 19 lb take line
      {5, 31.0f, 1535, 0, 0, -1, 31, 0.0f},         // 5 lb 255 dr: the fish's pounds not above the drag
      {5, 31.0f, 1535, 1, 0, -1, 0, 6.2f},          // the noise makes it 6 lb: line runs; t up to 90 gives 0
      {5, 31.0f, 1600, 0, 65, -1, 31, 0.0f},        // 1535 again
      {5, 31.0f, 1436, 100, 0, -1, 0, 6.2f},        // and 1536 the other way
      {5, 90.0f, 1536, 0, 0, -1, 0, 18.0f},
      {5, 95.0f, 1536, 0, 0, 9, 5 * 8 + 9, 19.0f},  // rnd(0, 9)
      {2, 99.9f, 3000, 40, 60, 4, 2 * 8 + 4, 20.58f},  // rnd(0, 9), not 10
      {9, 100.0f, 3000, 0, 0, 10, 9 * 8 + 10, 19.2f},  // 11 lb against 9: (100 - 9) x 0.2 + 1
      {1, 6.5f, 600, 0, 0, -1, 0, 2.1f},            // drag 1: 6 is below 6.5, 1 below 2 lb
      {1, 6.0f, 600, 0, 0, -1, 6, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag << " t " << c.t << " w " << c.w);
    fight_drag = int16_t(c.drag);
    session_state.line_out = 100.0f;
    std::vector<qt::ScriptedDraw> draws = {qt::draw(0, 100, c.plus), qt::draw(0, 100, c.minus)};
    if (c.extra >= 0) draws.push_back(qt::draw(0, int(c.t * 0.1f), c.extra));
    qt::ScriptedDraws scripted;
    scripted.queue(draws);
    EXPECT_EQ(landing_line_out(c.t, c.w), c.expected);
    EXPECT_TRUE(scripted.taken());
    EXPECT_NEAR(session_state.line_out, 100.0f + c.line_gained, 1e-4f);
  }
}

TEST_F(Fight, TheLineSnapsOnADrawBelowTenTimesTheExcessTension) {
  // t 100 against drag 5 with a 10 lb fish: line runs and the effective tension is
  // 40 + rnd(0, 10); a tenth of it against the line, then w' against the line's pounds
  // and rnd(0, 130) below (e' - line) x 10 snaps.
  struct Case {
    int line, extra, snap_draw;
    bool snapped;
  } cases[] = {
      {4, 0, -1, false},   // 4.0 is not above the line: no snap draw
      {4, 10, 9, true},    // 5.0: snaps below (5 - 4) x 10
      {4, 10, 10, false},
      {2, 10, 29, true},   // 5.0 on a 2 lb line: below 30
      {2, 10, 30, false},
      {1, 4, 29, true},    // 4.4 on a 1 lb line: below 34
      {1, 4, 33, true},
      {1, 4, 34, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " extra " << c.extra << " draw " << c.snap_draw);
    tackle_selection.line_strength = uint8_t(c.line);
    std::vector<qt::ScriptedDraw> draws = {qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 10, c.extra),
                                           qt::draw(0, 100, 0), qt::draw(0, 100, 0)};
    if (c.snap_draw >= 0) draws.push_back(qt::draw(0, 130, c.snap_draw));
    qt::ScriptedDraws scripted;
    scripted.queue(draws);
    EXPECT_EQ(landing_line_snap_test(100.0f, 2560), c.snapped);
    EXPECT_TRUE(scripted.taken());
  }
  // A 10 lb line never snaps: nothing is drawn after the line's own draws.
  tackle_selection.line_strength = 10;
  {
    qt::ScriptedDraws scripted({qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 10, 10)});
    EXPECT_FALSE(landing_line_snap_test(100.0f, 2560));
    EXPECT_TRUE(scripted.taken());
  }
  // A 9 lb line does snap: drag 9 against a 9 lb fish takes no line, so the tension stays
  // 100; the snap test's own noise makes the fish 10 lb, and 10.0 is 10 above the line.
  tackle_selection.line_strength = 9;
  fight_drag = 9;
  {
    qt::ScriptedDraws scripted({qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 100, 100), qt::draw(0, 100, 0),
                                qt::draw(0, 130, 9)});
    EXPECT_TRUE(landing_line_snap_test(100.0f, 2460));
    EXPECT_TRUE(scripted.taken());
  }
  // At drag 10 the test sees no tension.
  tackle_selection.line_strength = 1;
  fight_drag = 10;
  {
    qt::ScriptedDraws scripted({qt::draw(0, 100, 0), qt::draw(0, 100, 0)});
    EXPECT_FALSE(landing_line_snap_test(100.0f, 2560));
    EXPECT_TRUE(scripted.taken());
  }
  // A fish of no more pounds than the line cannot snap it (1279 drams: 4 lb on a 4 lb
  // line; it takes no line either against drag 5, so the tension stays 100).
  fight_drag = 5;
  tackle_selection.line_strength = 4;
  {
    qt::ScriptedDraws scripted({qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 100, 0)});
    EXPECT_FALSE(landing_line_snap_test(100.0f, 1279));
    EXPECT_TRUE(scripted.taken()) << "the snap draw is never reached";
  }
  // One dram more, by the second noise: 5 lb against the 4 lb line, and 10.0 is
  // (10 - 4) x 10 = 60 above it: a draw of 59 snaps.
  {
    qt::ScriptedDraws scripted({qt::draw(0, 100, 0), qt::draw(0, 100, 0), qt::draw(0, 100, 1), qt::draw(0, 100, 0),
                                qt::draw(0, 130, 59)});
    EXPECT_TRUE(landing_line_snap_test(100.0f, 1279));
    EXPECT_TRUE(scripted.taken());
  }
}

TEST_F(Fight, TheFishGetsOffByTheHookAgainstItsBand) {
  // Hook 22 suits band 1 (128..255 drams): no draw. Otherwise rnd(0, 100) below 2|d|,
  // then rnd(0, 5000) below 3d (hook too small) or |d| (too big).
  {
    qt::ScriptedDraws none({});
    EXPECT_FALSE(landing_fish_off_test(200));
    EXPECT_TRUE(none.taken());
  }
  struct Case {
    int hook;
    int32_t weight;
    int first, second;  // second -1: not drawn
    bool off;
  } cases[] = {
      {24, 200, 3, 5, true},   {24, 200, 3, 6, false}, {24, 200, 4, -1, false},  // d 2
      {20, 200, 3, 1, true},   {20, 200, 3, 2, false}, {20, 200, 4, -1, false},  // d -2
      {24, 1024, 27, 41, true}, {24, 1024, 28, -1, false},                      // d 14
      {10, 0, 27, 13, true},   {10, 0, 27, 14, false},                          // d -14
      {23, 100, 1, 0, true},   {23, 100, 1, 1, false}, {23, 100, 2, -1, false}, // d -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hook " << c.hook << " w " << c.weight << " draws " << c.first << ", " << c.second);
    tackle_selection.hook_size = uint8_t(c.hook);
    std::vector<qt::ScriptedDraw> draws = {qt::draw(0, 100, c.first)};
    if (c.second >= 0) draws.push_back(qt::draw(0, 5000, c.second));
    qt::ScriptedDraws scripted;
    scripted.queue(draws);
    EXPECT_EQ(landing_fish_off_test(c.weight), c.off);
    EXPECT_TRUE(scripted.taken());
  }
}

TEST_F(Fight, TheFishTiresAndThenSwimsAtAThirdOfItsSpeed) {
  // T = fifth figure x 3 x s; when the figure is below it, rnd(figure, trunc T) + T / 5;
  // then three times that.
  SpeciesRecord sp;
  struct TireCase {
    int16_t fifth;
    float s;
    int lo, hi, draw;  // hi < lo: no draw
    float frames;
  } tires[] = {
      {5, 2.0f, 5, 30, 10, (10 + 6) * 3.0f},  {5, 2.0f, 5, 30, 30, (30 + 6) * 3.0f},
      {10, 1.5f, 10, 45, 20, (20 + 9) * 3.0f}, {5, 0.2f, 0, -1, 0, 3 * 3.0f},
      {5, 0.05f, 0, -1, 0, 0.75f * 3.0f},     {0, 2.0f, 0, -1, 0, 0.0f},
      {-4, 2.0f, 0, -1, 0, 0.0f},             // a negative figure counts as 0
      {7, 1.3f, 7, 27, 7, (7 + 27.3f * 0.2f) * 3.0f},
  };
  for (const TireCase& c : tires) {
    SCOPED_TRACE(testing::Message() << "fifth " << c.fifth << " s " << c.s);
    sp.FIGHT[4] = c.fifth;
    qt::ScriptedDraws scripted;
    if (c.hi >= c.lo) scripted.queue({qt::draw(c.lo, c.hi, c.draw)});
    else scripted.queue({});
    EXPECT_NEAR(landing_tire_frames(&sp, c.s), c.frames, 1e-3f);
    EXPECT_TRUE(scripted.taken());
  }
  // v = second figure x 0.2 x s + 1, taken positive.
  struct SpeedCase {
    int16_t second;
    float s, v;
  } speeds[] = {{20, 2.0f, 9.0f}, {-20, 2.0f, 7.0f}, {-3, 0.5f, 0.7f}, {0, 5.0f, 1.0f}, {50, 20.0f, 201.0f}};
  for (const SpeedCase& c : speeds) {
    sp.FIGHT[1] = c.second;
    EXPECT_FLOAT_EQ(landing_swim_speed(&sp, c.s), c.v) << c.second << " " << c.s;
  }
  // Each axis moves by a draw between 0 and its share of the speed (a half here), a
  // third of it from the frame the fish tires.
  fish_direction_x = 0.25f;
  fish_direction_y = -0.75f;
  fight_tire_frames = 48.0f;
  struct StepCase {
    float frames, dx, dy;
  } steps[] = {{1.0f, 1.0f, -3.0f}, {47.0f, 1.0f, -3.0f}, {48.0f, 1.0f / 3.0f, -1.0f}, {500.0f, 1.0f / 3.0f, -1.0f}};
  for (const StepCase& c : steps) {
    fight_frames = c.frames;
    qt::ScriptedDraws scripted({qt::toward(2, 16384), qt::toward(-6, 16384)});
    float dx = 0.0f, dy = 0.0f;
    landing_fish_step(8.0f, &dx, &dy);
    EXPECT_TRUE(scripted.taken());
    EXPECT_FLOAT_EQ(dx, c.dx) << "frame " << c.frames;
    EXPECT_FLOAT_EQ(dy, c.dy) << "frame " << c.frames;
  }
}

TEST_F(Fight, ReelingRateBySlackTirednessAndTension) {
  SpeciesRecord sp;
  sp.FIGHT[0] = 256;
  sp.FIGHT[3] = 250;
  fight_tire_frames = 100.0f;
  fight_frames = 10.0f;
  line_tension = 50.0f;
  session_state.slack_ratio = 1.2f;
  EXPECT_FLOAT_EQ(landing_fish_reel_step(&sp, 512), 1.0f) << "slack";
  session_state.slack_ratio = 1.0f;
  // Fresh: resistance lowered to 100 in the record; x = 512 / 256 = 2;
  // (100 x 2 x 0.001 x 50 x 0.01) x 0.5 + 0.05 = 0.1.
  EXPECT_FLOAT_EQ(landing_fish_reel_step(&sp, 512), 0.1f);
  EXPECT_EQ(sp.FIGHT[3], 100);
  // x is at most 10: 100 x 10 x 0.001 x 0.5 x 0.5 + 0.05.
  EXPECT_FLOAT_EQ(landing_fish_reel_step(&sp, 256 * 40), 0.3f);
  sp.FIGHT[3] = -50;  // a negative resistance counts as 0, so no line is paid out
  EXPECT_FLOAT_EQ(landing_fish_reel_step(&sp, 512), 0.05f);
  fight_frames = 100.0f;
  EXPECT_FLOAT_EQ(landing_fish_reel_step(&sp, 512), 0.8f) << "tired";
}

TEST_F(Fight, LandedInsideTheNetsReachOrWithTheLineNearlyIn) {
  landing_x = 320;
  landing_y = 454;
  struct Case {
    float x, y, line_out;
    bool landed;
  } cases[] = {
      {320.0f - 69.0f, 450.0f, 300.0f, true}, {320.0f - 70.0f, 450.0f, 300.0f, false},
      {320.0f + 69.0f, 450.0f, 300.0f, true}, {320.0f + 70.0f, 450.0f, 300.0f, false},
      {320.0f, 454.0f - 4.0f, 300.0f, true},  {320.0f, 454.0f - 5.0f, 300.0f, false},
      {100.0f, 100.0f, 15.9f, true},          {100.0f, 100.0f, 16.0f, false},
  };
  for (const Case& c : cases) {
    session_state.tackle_x = c.x;
    session_state.tackle_y = c.y;
    session_state.line_out = c.line_out;
    EXPECT_EQ(landing_fish_landed(), c.landed) << c.x << "," << c.y << " line " << c.line_out;
  }
}

TEST_F(Fight, TargetsLieOnTheNearerSideOrAcrossAndMostlyAway) {
  struct Case {
    float tackle_x;
    int side_draw, x_lo, x_hi, y_draw, y_lo, y_hi;
  } cases[] = {
      {320.0f, 16, 0, 40, 4, 0, 40},       // nearer side, away from the bank
      {321.0f, 16, 600, 640, 4, 0, 40},
      {320.0f, 15, 320, 640, 3, 200, 480},  // across, toward the bank
      {400.0f, 15, 0, 400, 3, 200, 480},
  };
  for (const Case& c : cases) {
    session_state.tackle_x = c.tackle_x;
    session_state.tackle_y = 200.0f;
    rnd_script_clear();
    draw(1, 100, c.side_draw);
    draw(c.x_lo, c.x_hi, c.x_hi);
    draw(1, 100, c.y_draw);
    draw(c.y_lo, c.y_hi, c.y_lo);
    float x = -1, y = -1;
    landing_pick_target(&x, &y);
    EXPECT_EQ(x, float(c.x_hi)) << c.tackle_x << " " << c.side_draw;
    EXPECT_EQ(y, float(c.y_lo)) << c.tackle_x << " " << c.y_draw;
    EXPECT_EQ(rnd_script_pending(), 0) << "each drawn from its own range";
  }
}

TEST_F(Fight, GaugesFillByTensionAndSlideByDrag) {
  session_state.status_lines_on = 1;
  auto at = [](int x, int y) { return pixel_to_555(screen_get_pixel(x, y, DRAW_BACK)); };
  landing_draw_tension(50.0f, false);  // to 50 x 0.37 + 11 = 29, a row reaching one past
  EXPECT_EQ(at(30, 11), 0x6000);
  EXPECT_EQ(at(31, 11), 0x7FFF);
  EXPECT_EQ(at(11, 10), 0x7FFF) << "the fill starts a row down";
  landing_draw_tension(1.0f, false);
  EXPECT_EQ(at(11, 11), 0x7FFF) << "1.0 shows nothing";
  struct Case {
    int16_t drag;
    int face_x;
  } cases[] = {{1, 11}, {5, 25}, {10, 44}};  // 11 + (drag - 1) x 3.7, truncated
  for (const Case& c : cases) {
    fight_drag = c.drag;
    landing_draw_drag(false);
    EXPECT_NE(at(c.face_x, 41), 0x7FFF) << "drag " << c.drag;
    if (c.drag > 1) {
      EXPECT_EQ(at(c.face_x - 1, 44), 0x7FFF) << "drag " << c.drag;
    }
    EXPECT_NE(at(c.face_x + 4, 48), 0x7FFF) << "drag " << c.drag;
  }
}

}  // namespace

namespace {

class FightRun : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    tackle_selection.line_strength = 1;  // snaps at the first chance without the switch
    tackle_selection.hook_size = 10;     // far too big: the fish would soon be off
    species_.FIGHT[0] = 256;
    species_.FIGHT[1] = 20;
    species_.FIGHT[2] = 50;
    species_.FIGHT[3] = 100;
    species_.FIGHT[4] = 5;
    tackle_at(320, 300, 0);
    session_state.line_out = tackle_line_distance(320.0f, 520.0f);
    session_state.bale_arm_on = 1;
  }
  SpeciesRecord species_;
};

TEST_F(FightRun, WithNoLineSnapsAHeldButtonLandsEvenAHeavyFishOnWeakTackle) {
  member_table[0].switches[NO_LINE_SNAPS] = 1;
  mouse_button(true);
  const uint64_t before = dos::pit_interrupt_count();
  EXPECT_EQ(landing_play_fish(&species_, 256 * 12), OUTCOME_LANDED);
  EXPECT_LT(dos::pit_interrupt_count() - before, 20000u) << "reeled in well within 20,000 frames";
  EXPECT_EQ(fish_on, 0);
  EXPECT_EQ(session_state.tackle_in_water, 0);
  EXPECT_TRUE(landing_fish_landed());
  EXPECT_EQ(fight_drag, 1) << "a 1 lb line starts at drag 1";
  mouse_button(false);
}

TEST_F(FightRun, TheFightStartsAtHalfTheLinesStrengthInDrag) {
  member_table[0].switches[NO_LINE_SNAPS] = 1;
  struct Case {
    int line, drag;
  } cases[] = {{1, 1}, {3, 1}, {7, 3}, {13, 6}, {20, 10}};
  for (const Case& c : cases) {
    tackle_selection.line_strength = uint8_t(c.line);
    tackle_at(320, 300, 15.0f);  // so little line out that the first frame lands it
    fight_drag = 0;
    EXPECT_EQ(landing_play_fish(&species_, 256), OUTCOME_LANDED);
    EXPECT_EQ(fight_drag, c.drag) << "line " << c.line;
  }
}

TEST_F(FightRun, WithoutTheSwitchTheWeakLineSnapsOrTheFishGetsOff) {
  mouse_button(true);
  const int outcome = landing_play_fish(&species_, 256 * 12);
  EXPECT_TRUE(outcome == OUTCOME_SNAPPED || outcome == OUTCOME_FISH_OFF) << outcome;
  EXPECT_EQ(fish_on, 0);
  EXPECT_EQ(session_state.tackle_in_water, 0);
  mouse_button(false);
}

}  // namespace

// The catapult on scripted draws and pointer: the loads a mix lands round the aimed
// cell, the grid's edges, a shot at the bank, an empty mix, the aiming marker's pulse,
// and the aimed ball's flight, splash ring and cancelling.
#include <gtest/gtest.h>

#include <algorithm>

#include "session/groundbait.h"
#include "session/ripple.h"
#include "tests/graphics/display_fixture.h"
#include "tests/session/session_fixture.h"
#include "tests/support/png_image.h"

namespace {

class Catapult : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    std::fill(std::begin(groundbait_grid), std::end(groundbait_grid), BiteCellState{});
    ripple_alloc_buffer();
  }
  void mix_of(int n) {
    for (int i = 0; i < 8; ++i) tackle_selection.groundbait_mix[i] = int16_t(i < n ? 13 : -1);
  }
  // Fires with a click at x, y after the aim has come up.
  int fire_at(int x, int y) {
    graphics_test::play_script_text("wait 20\nclick " + std::to_string(x) + " " + std::to_string(y) +
                                    "\nwait 100000\n");
    return groundbait_fire_catapult();
  }
  const BiteCellState& cell(int c, int r) const { return groundbait_grid[c * PEGMAP_ROWS + r]; }
  int32_t loads_in_grid() const {
    int32_t n = 0;
    for (const BiteCellState& s : groundbait_grid) n += s.loads;
    return n;
  }
};

TEST_F(Catapult, EachBaitOfTheMixLandsALoadAndTheAimedCellOneMore) {
  for (int baits : {1, 8}) {
    std::fill(std::begin(groundbait_grid), std::end(groundbait_grid), BiteCellState{});
    session_state.groundbait_count = 0;
    mix_of(baits);
    EXPECT_EQ(fire_at(500, 250), 1);
    EXPECT_EQ(session_state.groundbait_count, baits + 1);
    EXPECT_EQ(loads_in_grid(), baits + 1);
    EXPECT_GE(cell(100, 50).loads, 1);
    EXPECT_EQ(session_state.catapult_flight, 300);
    EXPECT_EQ(session_state.catapult_ring, 0.0f);
    EXPECT_EQ(session_state.catapult_x, 500.0f);
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r)
        if (cell(c, r).loads) {
          EXPECT_LE(std::abs(c - 100), 3);
          EXPECT_LE(std::abs(r - 50), 3);
          EXPECT_EQ(cell(c, r).groundbait_time, cell(100, 50).groundbait_time);
        }
  }
}

TEST_F(Catapult, BallsThatWouldLeaveTheGridLandInTheAimedColumnOrRow) {
  // Column 0 and row 95: draws of 0 - 3 put the ball at -3, so the aimed column; 3 - 0
  // at row 98, so the aimed row.
  mix_of(1);
  rnd_script_push(0);
  rnd_script_push(32767);
  rnd_script_push(32767);
  rnd_script_push(0);
  EXPECT_EQ(fire_at(2, 477), 1);
  EXPECT_EQ(cell(0, 95).loads, 2);
}

TEST_F(Catapult, AShotAtTheBankLandsNothingAndAnEmptyMixNoShot) {
  mix_of(3);
  pegmap_set_depth(100, 50, 0);
  EXPECT_EQ(fire_at(500, 250), 1);
  EXPECT_EQ(session_state.catapult_ring, -1.0f);
  EXPECT_EQ(session_state.groundbait_count, 0);
  EXPECT_EQ(loads_in_grid(), 0);

  mix_of(0);
  tackle_selection.groundbait_mix[1] = 13;  // only the first slot counts
  screen_present();
  EXPECT_EQ(groundbait_fire_catapult(), 0);
  int differ = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differ += screen_get_pixel(x, y, DRAW_SCREEN) != screen_get_pixel(x, y, DRAW_BACK);
  EXPECT_EQ(differ, 0);
}

TEST_F(Catapult, TheMarkerPulsesWhileThePointerRests) {
  // The aim starts at the tackle, 15 wide; every tenth still pass (the 1st, 11th, 21st,
  // ...) it narrows by one. About 25 passes on it is 12 wide: green from 308 to 332.
  mix_of(1);
  tackle_at(320, 300, 600);
  const std::filesystem::path shot = folder_.path() / "aim.png";
  graphics_test::play_script_text("wait 96\nshot " + shot.string() + "\nwait 1\nclick 320 300\nwait 100000\n");
  EXPECT_EQ(groundbait_fire_catapult(), 1);
  EXPECT_EQ(session_state.catapult_x, 320.0f) << "fired where it rested";
  const auto img = quill_test::read_png(shot);
  ASSERT_TRUE(img);
  int left = 640, right = -1;
  for (int x = 290; x < 350; ++x)
    if (img->at(x, 300) == 0x00FF00) left = std::min(left, x), right = std::max(right, x);
  EXPECT_EQ(left, 308);
  EXPECT_EQ(right, 332);
}

TEST_F(Catapult, TheBallLandsAfter300PassesAndItsRingGrowsTo20) {
  mix_of(1);
  fire_at(400, 240);
  for (int i = 0; i < 299; ++i) groundbait_land();
  EXPECT_EQ(session_state.catapult_flight, 1);
  EXPECT_EQ(ripple_index, 0) << "no ring in the air";
  int steps = 0;
  bool drawn = false;
  while (session_state.catapult_ring != -1.0f && steps < 1000) {
    const float before = session_state.catapult_ring;
    groundbait_land();
    if (session_state.catapult_ring != before) ++steps;
    drawn = drawn || ripple_index > 0;
  }
  EXPECT_EQ(session_state.catapult_flight, 0);
  EXPECT_TRUE(drawn) << "the ring on the water";
  EXPECT_EQ(steps, 40) << "0.5 a step from 0 to 20, then gone";
  EXPECT_EQ(ripple_index, 0) << "the ring erased";

  // A second shot (the catapult command clears the marker first) cancels the ball in
  // the air; its loads stay.
  fire_at(400, 240);
  for (int i = 0; i < 100; ++i) groundbait_land();
  groundbait_clear_marker();
  EXPECT_EQ(session_state.catapult_flight, 0);
  EXPECT_EQ(session_state.catapult_ring, -1.0f);
  for (int i = 0; i < 400; ++i) groundbait_land();
  EXPECT_EQ(ripple_index, 0) << "never lands";
  EXPECT_EQ(session_state.groundbait_count, 4);
}

}  // namespace

// The peg editor's tools on the map and its arrows on an 800 by 600 screen, in-process:
// what a click does to a cell, a run of a row with "X Fill", and the list rows.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "frontend/peg_editor.h"
#include "host/files.h"
#include "lib/gfx.h"
#include "lib/mouse.h"
#include "lib/rnd.h"
#include "tests/graphics/display_fixture.h"
#include "world/pegmap.h"

namespace {

class PegEditorTools : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(QUILL_GAME_DIR);
    ASSERT_TRUE(graphics_test::set_mode(0x114, false));
    pegmap_clear();
    rnd_seed(7);
    pegedit_fill = 0, pegedit_view = 0, pegedit_depth_row = 0, pegedit_feature = 0;
    pegedit_direction = 0, pegedit_speed = 0, pegedit_erase = 0;
  }
  void TearDown() override {
    pegmap_clear();
    screen_free_back_buffer();
  }
};

using Pixel = std::pair<int, int>;

// The white pixels of a direction's arrow drawn in cell (2, 2), relative to its corner.
std::set<Pixel> arrow(int direction) {
  gfx_fill_rect(0, 0, 100, 100, 0, DRAW_BACK);
  pegedit_draw_flow_arrow(2, 2, direction, DRAW_BACK);
  std::set<Pixel> white;
  const int x0 = 79 + 10, y0 = 35 + 10;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (pixel_to_555(graphics_test::back(x, y)) == 0x7FFF) white.insert({x - x0, y - y0});
  return white;
}

TEST_F(PegEditorTools, FlowArrowsPointWhereTheWaterGoes) {
  // Each arrow's two strokes from where they start; a line leaves its last point
  // undrawn, as every line of the game does.
  const struct {
    int direction;
    Pixel start1, start2, unset;
  } cases[] = {
      {0, {2, 0}, {2, 0}, {2, 4}}, {1, {1, 0}, {4, 0}, {0, 4}}, {2, {0, 0}, {0, 4}, {0, 2}}, {3, {4, 1}, {1, 4}, {0, 0}},
      {4, {2, 4}, {2, 4}, {2, 0}}, {5, {0, 4}, {0, 4}, {4, 0}}, {6, {0, 2}, {0, 2}, {4, 2}}, {7, {0, 0}, {0, 0}, {4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    const std::set<Pixel> w = arrow(c.direction);
    EXPECT_TRUE(w.count(c.start1) && w.count(c.start2));
    EXPECT_FALSE(w.count(c.unset));
    EXPECT_GE(w.size(), 5u);
    for (const Pixel& p : w) EXPECT_TRUE(p.first >= 0 && p.first <= 4 && p.second >= 0 && p.second <= 4);
  }
  // Arrows drawn from their tips mirror each other: north and south, south-west and
  // north-west.
  auto mirrored = [](const std::set<Pixel>& s, bool across, bool down) {
    std::set<Pixel> m;
    for (auto [x, y] : s) m.insert({across ? 4 - x : x, down ? 4 - y : y});
    return m;
  };
  EXPECT_EQ(arrow(4), mirrored(arrow(0), false, true));
  EXPECT_EQ(arrow(7), mirrored(arrow(5), false, true));
  EXPECT_TRUE(arrow(8).empty());
}

TEST_F(PegEditorTools, DepthPaintingKeepsTheBand) {
  pegedit_depth_row = 3;
  pegedit_edit_cell(10, 10);
  const int d = pegmap_depth(10, 10);
  EXPECT_GE(d, 37);
  EXPECT_LE(d, 47);
  // Over a cell already in the band nothing changes, dragging or not.
  for (int i = 0; i < 5; ++i) pegedit_edit_cell(10, 10);
  EXPECT_EQ(pegmap_depth(10, 10), d);
  pegedit_depth_row = 21;  // land
  pegedit_edit_cell(10, 10);
  EXPECT_EQ(pegmap_depth(10, 10), 0);
}

TEST_F(PegEditorTools, FillRuns) {
  pegedit_fill = 1;
  // Land between two band-1 cells: only the land between them.
  pegmap_set_depth(3, 5, 15);
  pegmap_set_depth(7, 5, 15);
  pegedit_depth_row = 2;
  pegedit_edit_cell(5, 5);
  for (int c = 0; c < 10; ++c) {
    const int d = pegmap_depth(c, 5);
    if (c >= 4 && c <= 6) EXPECT_EQ(d / 12, 2) << c;
    else EXPECT_EQ(d, c == 3 || c == 7 ? 15 : 0) << c;
  }
  // A shallow cell's fill runs over band 0 (1 to 11 inches); land runs alone.
  pegmap_set_depth(20, 6, 3), pegmap_set_depth(21, 6, 11), pegmap_set_depth(22, 6, 7), pegmap_set_depth(23, 6, 14);
  pegedit_depth_row = 4;
  pegedit_edit_cell(21, 6);
  for (int c = 20; c <= 22; ++c) EXPECT_EQ(pegmap_depth(c, 6) / 12, 4) << c;
  EXPECT_EQ(pegmap_depth(19, 6), 0);
  EXPECT_EQ(pegmap_depth(23, 6), 14);

  // Flow: the run ends at the first cell of another speed, whatever the directions.
  pegedit_view = 2;
  for (int c = 30; c <= 33; ++c) pegmap_set_flow_speed(c, 7, 1), pegmap_set_flow_direction(c, 7, c % 8);
  pegmap_set_flow_speed(34, 7, 2);
  pegedit_speed = 3, pegedit_direction = 2;
  pegedit_edit_cell(31, 7);
  for (int c = 30; c <= 33; ++c) {
    EXPECT_EQ(pegmap_flow_speed(c, 7), 3) << c;
    EXPECT_EQ(pegmap_flow_direction(c, 7), 2) << c;
  }
  EXPECT_EQ(pegmap_flow_speed(34, 7), 2);
  EXPECT_EQ(pegmap_flow_speed(29, 7), 0) << "still cells are another speed";

  // Features: the run is the cells without the feature; erasing along a row does nothing.
  pegedit_view = 1, pegedit_feature = 9;
  pegmap_set_feature(44, 8, 9);
  pegedit_edit_cell(40, 8);
  for (int c = 0; c < 44; ++c) EXPECT_TRUE(pegmap_has_feature(c, 8, 9)) << c;
  EXPECT_FALSE(pegmap_has_feature(45, 8, 9));
  pegedit_erase = 1;
  pegedit_edit_cell(40, 8);
  EXPECT_TRUE(pegmap_has_feature(40, 8, 9));
  pegedit_fill = 0;
  pegedit_edit_cell(40, 8);
  EXPECT_FALSE(pegmap_has_feature(40, 8, 9));
}

TEST_F(PegEditorTools, DirectionRowsWaitForASpeed) {
  pegedit_view = 2;
  pegedit_speed = 0, pegedit_direction = 0;
  // "Flow SE" (row 3) with Still selected: nothing; after "Slow" (row 9): taken.
  mouse_x = 750, mouse_y = 35 + 24 * 3 + 5;
  pegedit_click_flow_list();
  EXPECT_EQ(pegedit_direction, 0);
  mouse_y = 35 + 24 * 9 + 5;
  pegedit_click_flow_list();
  EXPECT_EQ(pegedit_speed, 1);
  mouse_y = 35 + 24 * 3 + 5;
  pegedit_click_flow_list();
  EXPECT_EQ(pegedit_direction, 3);
  // Still over a still cell: nothing, whatever the direction.
  pegedit_speed = 0;
  pegedit_edit_cell(50, 50);
  EXPECT_EQ(pegmap_flow_speed(50, 50), 0);
  EXPECT_EQ(pegmap_flow_direction(50, 50), 8);
}

TEST(PegMapDataName, NamesThatAreNoMap) {
  const struct {
    const char* data;
    bool map;
  } cases[] = {
      {"venues/HERON/peg1.map", true}, {"inf/venues.ini", false},  {"INF\\venues.ini", false},
      {"./data/general.set", false},   {"members//x.map", false},  {"venues/../inf/a.map", false},
      {"<None>", false},               {"venues/HERON/peg1.pcx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pegmap_data_is_map(c.data, "venues/heron/PEG1.PCX"), c.map) << c.data;
}

}  // namespace

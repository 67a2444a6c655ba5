// Swim spots drawn from a peg's map file, and who fishes which peg.
#include <gtest/gtest.h>

#include <vector>

#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "tests/world/world_fixture.h"
#include "world/angler.h"

namespace {

class AnglerTest : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    write("inf/venues.ini",
          "[venue(0)]\r\nname=Test Water\r\nref=TEST\r\nPegs=3\r\npegdir=venues/test/pegs.ini\r\n");
    write("venues/test/pegs.ini", "[peg(1)]\r\nname=One\r\ndata=venues/test/peg1.map\r\n"
                                  "[peg(2)]\r\nname=Two\r\ndata=venues/test/missing.map\r\n");
  }
  void write_map(std::vector<uint8_t> bytes) {
    write("venues/test/peg1.map", std::string(bytes.begin(), bytes.end()));
  }
  PegAnglerState angler_on(int peg) {
    PegAnglerState a;
    a.venue = 0;
    a.peg = int16_t(peg);
    return a;
  }
  // The generator's value after n more draws from seed s.
  static int raw_after(uint32_t s, int n) {
    rnd_seed(s);
    for (int i = 0; i < n; ++i) rnd_raw();
    return rnd_raw();
  }
};

TEST_F(AnglerTest, AllLandMapGivesFortyDrySpotsAfterThirtyDrawsEach) {
  write_map(std::vector<uint8_t>(PEGMAP_BYTES, 0));
  PegAnglerState a = angler_on(1);
  rnd_seed(77);
  EXPECT_EQ(angler_draw_swim_spots(&a), 1);
  int next = rnd_raw();
  EXPECT_EQ(next, raw_after(77, kSwimSpots * kSwimSpotDraws * 2));
  // The last draw of each spot is kept: replay the draws.
  rnd_seed(77);
  for (const SwimSpot& s : a.swim_spots) {
    int x = 0, y = 0;
    for (int d = 0; d < kSwimSpotDraws; ++d) {
      x = rnd_int(0, 127);
      y = rnd_int(0, 90);
    }
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
    EXPECT_EQ(s.cell.bytes[3], 0);
  }
}

TEST_F(AnglerTest, MissingMapGivesDrySpotsWithoutDrawing) {
  PegAnglerState a = angler_on(2);
  a.swim_spots[5].cell.bytes[3] = 40;
  rnd_seed(5);
  EXPECT_EQ(angler_draw_swim_spots(&a), 0);
  int next = rnd_raw();
  EXPECT_EQ(next, raw_after(5, 0));
  for (const SwimSpot& s : a.swim_spots) EXPECT_EQ(s.cell.bytes[3], 0);
  PegAnglerState none = angler_on(9);  // a peg without a section: no "data"
  EXPECT_EQ(angler_draw_swim_spots(&none), 0);
}

TEST_F(AnglerTest, WaterSpotsCopyTheirCellOnTheFirstDraw) {
  std::vector<uint8_t> map(PEGMAP_BYTES);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) {
      uint8_t* cell = &map[(c * PEGMAP_ROWS + r) * 4];
      cell[0] = uint8_t(c);
      cell[1] = uint8_t(r);
      cell[2] = 0;
      cell[3] = uint8_t(10 + r);
    }
  write_map(map);
  PegAnglerState a = angler_on(1);
  rnd_seed(1234);
  ASSERT_EQ(angler_draw_swim_spots(&a), 1);
  rnd_seed(1234);
  for (const SwimSpot& s : a.swim_spots) {
    int x = rnd_int(0, 127);
    int y = rnd_int(0, 90);
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
    EXPECT_EQ(s.cell.bytes[0], x);
    EXPECT_EQ(s.cell.bytes[1], y);
    EXPECT_EQ(s.cell.bytes[3], 10 + y);
  }
}

TEST_F(AnglerTest, ShortMapGivesZeroedSpotsPastItsEnd) {
  // Only the first 20 columns hold water; the file stops in the middle of a cell.
  std::vector<uint8_t> map(20 * PEGMAP_ROWS * 4 + 2, 0);
  for (size_t i = 3; i < map.size(); i += 4) map[i] = 50;
  map[map.size() - 2] = 0xFF;
  map[map.size() - 1] = 0xFF;
  write_map(map);
  PegAnglerState a = angler_on(1);
  rnd_seed(99);
  ASSERT_EQ(angler_draw_swim_spots(&a), 1);
  for (const SwimSpot& s : a.swim_spots) {
    if (s.x < 20) {
      EXPECT_EQ(s.cell.bytes[3], 50);
    } else {
      EXPECT_EQ(s.cell.bytes[3], 0);  // dry after 30 draws beyond the end
    }
  }
}

TEST_F(AnglerTest, PegComputerTable) {
  GameSettings saved = game_settings;
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.match_peg[MATCH_SINGLE] = 2;
  game_settings.competitor_lists[MATCH_SINGLE] = nullptr;
  EXPECT_EQ(angler_peg_computer(2), 0) << "player's peg";
  EXPECT_EQ(angler_peg_computer(3), 0) << "empty list";

  PegAnglerState* list = angler_new(nullptr);
  list->peg = 1;
  list = angler_new(list);
  list->peg = 3;
  list->human = 1;
  game_settings.competitor_lists[MATCH_SINGLE] = list;
  EXPECT_EQ(angler_peg_computer(1), 1) << "computer angler";
  EXPECT_EQ(angler_peg_computer(3), 0) << "network player";
  EXPECT_EQ(angler_peg_computer(4), 1) << "free peg with a list";
  EXPECT_EQ(angler_peg_computer(2), 0) << "player's peg";
  // Another kind's list is not consulted.
  game_settings.match_kind = MATCH_PRACTICE;
  game_settings.match_peg[MATCH_PRACTICE] = 1;
  EXPECT_EQ(angler_peg_computer(3), 0);
  // A damaged match kind reads as free practice.
  game_settings.match_kind = 9;
  EXPECT_EQ(angler_peg_computer(1), 0);

  EXPECT_EQ(angler_find_by_peg(list, 1), list->next);
  EXPECT_EQ(angler_find_by_peg(list, 7), nullptr);
  angler_free_list(list);
  game_settings = saved;
}

}  // namespace

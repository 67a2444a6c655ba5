// Swim spots drawn from a peg's map file, and who fishes which peg.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lib/game_settings.h"
#include "lib/rnd.h"
#include "tests/world/world_fixture.h"
#include "world/angler.h"
#include "world/bait.h"

namespace {

// Venue 0 claims three pegs, but the peg file lists only pegs 1 and 2: peg 1 uses the map each
// test writes with write_map, peg 2 names a map file that is never written, and peg 3 or any other
// peg has no "data" entry at all.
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
    // Building the string from the iterator range keeps the zero bytes, which most map cells hold.
    write("venues/test/peg1.map", std::string(bytes.begin(), bytes.end()));
  }
  PegAnglerState angler_on(int peg) {
    // Only venue and peg are set; the tests rely on the defaults of the other fields, for example
    // a swim spot's depth byte.
    PegAnglerState a;
    a.venue = 0;
    a.peg = int16_t(peg);
    return a;
  }
  // The generator's value after n more draws from seed s.
  static int raw_after(uint32_t s, int n) {
    // This reseeds the shared generator, so a caller must read its own next value before calling
    // it, as the tests do.
    rnd_seed(s);
    for (int i = 0; i < n; ++i) rnd_raw();
    return rnd_raw();
  }
};

TEST_F(AnglerTest, AllLandMapGivesFortyDrySpotsAfterThirtyDrawsEach) {
  write_map(std::vector<uint8_t>(PEGMAP_BYTES, 0));
  PegAnglerState a = angler_on(1);
  rnd_seed(77);
  // The map is all land, so no spot stops early and every spot uses all of its draws. Each draw
  // takes one x and one y value, so the generator moves on by spots times draws times two.
  EXPECT_EQ(angler_draw_swim_spots(&a), 1);
  int next = rnd_raw();
  EXPECT_EQ(next, raw_after(77, kSwimSpots * kSwimSpotDraws * 2));
  // The last draw of each spot is kept: replay the draws.
  rnd_seed(77);
  for (const SwimSpot& s : a.swim_spots) {
    int x = 0, y = 0;
    for (int d = 0; d < kSwimSpotDraws; ++d) {
      // The replay must call x and then y, with x from 0 to 127 and y from 0 to 90, in the same
      // order as the code under test, or the kept values will not match.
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
  // This spot is made wet first, so the check below shows that a missing map clears the depth byte
  // as well as drawing nothing.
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
      // Cells are stored column by column, four bytes each: column 2, row 5 starts at byte (2 *
      // PEGMAP_ROWS + 5) * 4. Bytes 0 and 1 record the column and row, so a spot shows which cell
      // it copied.
      uint8_t* cell = &map[(c * PEGMAP_ROWS + r) * 4];
      cell[0] = uint8_t(c);
      cell[1] = uint8_t(r);
      cell[2] = 0;
      // A depth of 10 + r is never 0, so every cell is water.
      cell[3] = uint8_t(10 + r);
    }
  write_map(map);
  PegAnglerState a = angler_on(1);
  rnd_seed(1234);
  ASSERT_EQ(angler_draw_swim_spots(&a), 1);
  rnd_seed(1234);
  // Only one x and y pair is replayed for each spot, because the first draw finds water and keeps
  // it.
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
  // The cut cell's first two bytes are nonzero, so a read past the end would not look like zeroed
  // data. Its spots must still come out dry.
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
  // game_settings is global, so it is saved here and restored at the end.
  GameSettings saved = game_settings;
  game_settings.match_kind = MATCH_SINGLE;
  game_settings.match_peg[MATCH_SINGLE] = 2;
  game_settings.competitor_lists[MATCH_SINGLE] = nullptr;
  EXPECT_EQ(angler_peg_computer(2), 0) << "player's peg";
  EXPECT_EQ(angler_peg_computer(3), 0) << "empty list";

  PegAnglerState* list = angler_new(nullptr);
  list->peg = 1;
  // angler_new puts the new angler at the head, so the list is peg 3 and then peg 1. That is why
  // peg 1 is found at list->next further down.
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
  // With kind 9 read as practice, the single match list that holds peg 1's computer angler is not
  // consulted.
  EXPECT_EQ(angler_peg_computer(1), 0);

  EXPECT_EQ(angler_find_by_peg(list, 1), list->next);
  EXPECT_EQ(angler_find_by_peg(list, 7), nullptr);
  angler_free_list(list);
  game_settings = saved;
}

TEST(CatchList, PushCountAndFree) {
  EXPECT_EQ(catch_count(nullptr), 0);
  catch_free_list(nullptr);
  CatchNode* list = nullptr;
  for (int w : {10, 20, 30}) {
    // Each push returns a zeroed node linked to the old head. catch_count and catch_free_list both
    // accept null.
    CatchNode* head = catch_push(list);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->next, list);
    EXPECT_EQ(head->weight, 0);
    EXPECT_EQ(head->flags, 0);
    EXPECT_EQ(head->ref[0], 0);
    head->weight = w;
    list = head;
  }
  EXPECT_EQ(catch_count(list), 3);
  EXPECT_EQ(list->weight, 30) << "newest first";
  EXPECT_EQ(list->next->next->weight, 10);
  catch_free_list(list);  // the sanitizer build reports any node left behind
}

// The single-match list of the fixture's venue (pegs 1-3), the player on peg 2.
class SeatTest : public AnglerTest {
 protected:
  void SetUp() override {
    AnglerTest::SetUp();
    saved_ = game_settings;
    game_settings.match_kind = MATCH_SINGLE;
    game_settings.match_venue[MATCH_SINGLE] = 0;
    game_settings.match_peg[MATCH_SINGLE] = 2;
    // The bait catalogue starts empty, so a test can push only the baits it needs.
    bait_unload();
  }
  void TearDown() override {
    // Each angler's catches are freed before the list that holds the anglers.
    for (PegAnglerState* a = list_; a; a = a->next) catch_free_list(a->catches);
    angler_free_list(list_);
    game_settings = saved_;
    bait_unload();
    AnglerTest::TearDown();
  }
  PegAnglerState* add(int peg, uint8_t human) {
    // The new head is written back to the global list, so the code under test sees every angler
    // added so far.
    list_ = angler_new(list_);
    list_->peg = int16_t(peg);
    list_->human = human;
    game_settings.competitor_lists[MATCH_SINGLE] = list_;
    return list_;
  }
  GameSettings saved_;
  PegAnglerState* list_ = nullptr;
};

TEST_F(SeatTest, PegTakenTable) {
  EXPECT_EQ(angler_peg_taken(nullptr, 1), 0) << "empty list";
  add(1, 0);
  // The player sits on peg 2, so a record there reports 0. Pegs 0 and 4 are outside the venue's 1
  // to 3.
  add(2, 0);  // a stale record on the player's peg does not count
  add(3, 1);
  struct Case {
    int peg, taken;
  } cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {0, 0}};
  for (Case c : cases) EXPECT_EQ(angler_peg_taken(list_, c.peg), c.taken) << c.peg;
}

TEST_F(SeatTest, NetworkPlayerTakesOverTheComputerAngler) {
  BaitRecord maggot;
  std::strcpy(maggot.Ref, "MAGGOT");
  bait_catalogue.push_back(maggot);
  // Peg 3 is human and peg 2 is the player's, so the only peg the request can take over is peg 1.
  add(3, 1);
  PegAnglerState* computer = add(1, 0);
  computer->angler_index = 5;
  computer->busy_ticks = 99;
  computer->match_fish = computer->fish_count = 4;
  computer->match_weight = computer->total_weight = computer->best_fish = 300;
  computer->catches = catch_push(catch_push(nullptr));

  SeatRequest r;
  // The name has no terminator, so at most 39 characters are kept. A level of 200 is held to 7,
  // and method 9 comes out as STYLE_FLY.
  std::memset(r.name, 'A', sizeof r.name);  // no terminator
  const uint8_t node[6] = {1, 2, 3, 4, 5, 6};
  std::memcpy(r.node, node, 6);
  r.level = 200;
  r.method = 9;
  r.depth = 33;
  // Only six bytes are copied, and the lower-case ref still finds MAGGOT in the catalogue.
  std::memcpy(r.bait_ref, "maggot", 6);
  rnd_seed(5);
  ASSERT_EQ(angler_seat_network_player(r), 1);
  EXPECT_EQ(computer->human, 1);
  EXPECT_EQ(std::string(computer->name), std::string(39, 'A'));
  EXPECT_EQ(std::memcmp(computer->node, node, 6), 0);
  EXPECT_EQ(computer->level, 7);
  EXPECT_EQ(computer->method, STYLE_FLY);
  EXPECT_EQ(computer->depth, 33);
  EXPECT_EQ(computer->angler_index, 0);
  EXPECT_EQ(computer->busy_ticks, 0);
  ASSERT_NE(computer->bait, nullptr);
  EXPECT_STREQ(computer->bait->Ref, "MAGGOT");
  EXPECT_EQ(computer->catches, nullptr);
  for (int32_t v : {computer->match_fish, computer->match_weight, computer->best_fish, int32_t(computer->fish_count),
                    computer->total_weight})
    EXPECT_EQ(v, 0);

  // The peg is a network player's now: no computer angler is left to take over.
  std::memset(r.bait_ref, 'Z', sizeof r.bait_ref);  // unknown and unterminated
  // This fails because pegs 1 and 3 are now both human, whatever the bait.
  EXPECT_EQ(angler_seat_network_player(r), 0);
}

TEST_F(SeatTest, NoPegFoundGivesZero) {
  SeatRequest r;
  // Every other peg human or empty: thirty draws (ten per peg), then 0.
  add(3, 1);
  rnd_seed(11);
  EXPECT_EQ(angler_seat_network_player(r), 0);
  int next = rnd_raw();
  EXPECT_EQ(next, raw_after(11, 30));
  // A peg count that does not parse, or is negative, is no pegs: nothing is drawn.
  add(1, 0);
  // A non-numeric, negative or zero peg count gives up before any draw, so the generator stays
  // where the seed left it.
  for (const char* pegs : {"abc", "-4", "0"}) {
    write("inf/venues.ini", std::string("[venue(0)]\r\nname=Test Water\r\nPegs=") + pegs +
                                "\r\npegdir=venues/test/pegs.ini\r\n");
    rnd_seed(11);
    EXPECT_EQ(angler_seat_network_player(r), 0) << pegs;
    next = rnd_raw();
    EXPECT_EQ(next, raw_after(11, 0)) << pegs;
  }
}

}  // namespace

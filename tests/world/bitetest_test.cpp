#include <cmath>

#include "lib/rnd.h"
#include "tests/world/world_fixture.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"
#include "world/pegmap.h"

namespace {

SpeciesRecord* make_species(const std::string& text) {
  return species_load_buffer("t", reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
}

class BiteTest : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    write("inf/baits.ini",
          "[Bait(0)]\r\nRef=MAGGOT\r\nSmell=40\r\nMove=60\r\nSight=50\r\n[Bait(1)]\r\nRef=CRUMB\r\n");
    write("inf/weather.ini", "[Weather(0)]\r\nRef=SUNNY\r\n[Weather(1)]\r\nRef=FOGGY\r\n");
    bait_unload();
    bait_load_all();
    bitetest_forget_weather_ref();
    bite_inputs = BiteInputs{};
    groundbait_multiplier = 1.0f;
    pegmap_clear();
  }
  void TearDown() override {
    bait_unload();
    GameDirTest::TearDown();
  }
};

}  // namespace

TEST(BiteBands, TemperatureCoverAndLevel) {
  const int temps[][2] = {{-9, 0}, {-8, 1}, {-6, 1}, {-5, 2}, {-1, 2}, {0, 3}, {2, 3}, {3, 4}, {5, 4}, {6, 5},
                          {9, 5},  {10, 6}, {12, 6}, {13, 7}, {15, 7}, {16, 8}, {19, 8}, {20, 9}, {22, 9},
                          {23, 10}, {27, 10}, {28, 11}, {99, 11}};
  for (auto& t : temps) EXPECT_EQ(bitetest_temperature_band(t[0]), t[1]) << t[0];
  const int covers[][2] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {91, 9}, {100, 9}, {101, 9}, {255, 9}};
  for (auto& c : covers) EXPECT_EQ(bitetest_cover_band(c[0]), c[1]) << c[0];
  EXPECT_DOUBLE_EQ(bitetest_level_factor(0), 1.7);
  EXPECT_DOUBLE_EQ(bitetest_level_factor(7), 3.0);
  EXPECT_DOUBLE_EQ(bitetest_level_factor(8), 1.0);
  EXPECT_DOUBLE_EQ(bitetest_level_factor(-1), 1.0);
}

TEST_F(BiteTest, GroundbaitMultiplierTable) {
  SpeciesRecord* s = make_species("GENERAL 1 1 1 1\r\n");
  static BiteCellState cells[PEGMAP_COLUMNS * PEGMAP_ROWS];
  bite_inputs.cells = cells;
  struct Case {
    int count, loads, bite, since;
    double expect;
  };
  const Case cases[] = {
      {0, 0, 500, 0, 1.0},                           // nothing fed anywhere
      {40, 0, 200, 0, 1 - 2 * 0.2},                  // other cells fed, liked: fish drawn away
      {40, 0, 0, 0, 1 + 0.3 * 0.2},                  // not liked: slightly up
      {400, 0, 0, 0, 1 + 0.3 * 1.0},                 // d at most 1
      {10, 5, 200, 100, (2 - 0.05) * (5 / 15.0) + 1},  // fed cell, fish arrived
      {10, 5, 20, 100, 1.0},                         // fed cell, g <= 0.3: left as it is
      {40, 30, 200, 100, (2 - 0.2) * -1 + 1},        // overfed: k = -1
      {10, 1, 200, 241, 1.0},                        // spent
      {10, 1, 200, 10, 1.0},                         // fish not there yet (at most 60 s)
  };
  for (const Case& c : cases) {
    bite_inputs.groundbait_count = c.count;
    cells[0] = BiteCellState{};
    cells[0].loads = c.loads;
    cells[0].groundbait_time = 1000;
    bite_inputs.session_seconds = 1000 + c.since;
    s->groundbait_bite = int16_t(c.bite);
    EXPECT_NEAR(bitetest_groundbait_cell_factor(s, 2, 2), c.expect, 1e-9) << c.count << " " << c.loads;
    bitetest_groundbait_factor(s, 2, 2);
    EXPECT_GE(groundbait_multiplier, 0.75f);
    EXPECT_LE(groundbait_multiplier, 1.25f);
  }
  bite_inputs.groundbait_count = 40;
  cells[0].loads = 30;
  bite_inputs.session_seconds = 1100;
  s->groundbait_bite = 200;
  bitetest_groundbait_factor(s, 2, 2);
  EXPECT_FLOAT_EQ(groundbait_multiplier, 0.75f);
  // Session set-up: GBAIT figures times the mean of the mix entries.
  s->AREA[AREA_GBAIT][0] = 100;
  s->AREA[AREA_GBAIT][1] = 100;
  s->bait_entries.push_back({{40, 250, 1}, "CRUMB"});
  EXPECT_EQ(bitetest_session_groundbait(s), -1);
  bite_inputs.groundbait_mix[0] = 1;
  bite_inputs.groundbait_mix[1] = 7;  // no such bait
  EXPECT_EQ(bitetest_session_groundbait(s), 1);
  EXPECT_EQ(s->groundbait_bite, 250);
  EXPECT_EQ(s->groundbait_size, 40);
  species_free_list(s);
}

TEST_F(BiteTest, ChecksOnEdgesOfTheirInputs) {
  SpeciesRecord* s = make_species(
      "GENERAL 50 50 80 50\r\nGREED 100\r\nBOTTOM 100\r\nWEATHER 50 50 50 50 SUN\r\nBAIT 50 50 50 MAG\r\n"
      "DEPTH 50 50 50 10\r\nTIME 50 50 50 50 12\r\nMONTH 50 50 50 50 12\r\n");
  // Depth 255 is band 10: WATER DEPTH always fails; DEPTH still weighs it with band 9.
  pegmap_set_depth(0, 0, 255);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(bitetest_water_depth(1, 1, s));
  pegmap_set_depth(0, 0, 0);
  bite_inputs.tackle_depth = 10;
  EXPECT_FALSE(bitetest_bait_depth(1, 1, 10, s));  // land
  EXPECT_EQ(s->depth_count, 1);
  pegmap_set_depth(0, 0, 100);
  EXPECT_FALSE(bitetest_bait_depth(1, 1, 50, s));  // no senses at all
  s->SMELL = 1;
  bool any = false;
  for (int i = 0; i < 200; ++i) any |= bitetest_bait_depth(1, 1, 50, s);
  EXPECT_TRUE(any);
  EXPECT_EQ(s->depth_sum / s->depth_count, 50);
  // Off the map reads as land: WATER DEPTH draws on band 0.
  EXPECT_EQ(pegmap_depth(-1, -1), 0);
  // A missing weather entry fails and sounds the tone.
  long tones = bitetest_tone_count;
  bite_inputs.weather.type = 1;
  EXPECT_FALSE(bitetest_weather(s));
  EXPECT_FALSE(bitetest_fish_caution(1, 1, s));
  EXPECT_EQ(bitetest_tone_count, tones + 2);
  bite_inputs.weather.type = 0;
  // December reads the twelfth month; an out-of-range month the kind's initial one.
  bite_inputs.match_month = 12;
  EXPECT_EQ(bitetest_month_of_match(), 12);
  bite_inputs.match_month = 13;
  bite_inputs.match_kind = 2;
  EXPECT_EQ(bitetest_month_of_match(), 8);
  bite_inputs.match_start_hour = 24;
  EXPECT_EQ(bitetest_hour_of_match(), 14);
  // A factor weight of 0: passes whenever the threshold is above 0.
  s->factors[FACT_TIME][1] = 0;
  s->TIME[14][1] = 50;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(bitetest_time(s));
  s->TIME[14][1] = 0;
  EXPECT_FALSE(bitetest_time(s));
  // With no fish caught FISH PER MIN always passes.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(bitetest_fish_per_minute());
  species_free_list(s);
}

TEST_F(BiteTest, CautionNeedsMoreAtRealisticLevels) {
  SpeciesRecord* s = make_species("GENERAL 20 50 20 50\r\nWEATHER 1 1 20 1 SUN\r\nBAIT 1 1 20 MAG\r\n");
  bite_inputs.tackle_total_weight = 200;  // v = 100: the tackle term adds nothing
  bite_inputs.line_strength = 0;
  bite_inputs.hook_size = 24;
  // S = (20 * 0 ... ) with all weights 0 apart from the tackle's 8: S/W = 0, S = 10.
  rnd_seed(3);
  int pass0 = 0, pass7 = 0;
  for (int i = 0; i < 2000; ++i) {
    bite_inputs.level = 0;
    pass0 += bitetest_fish_caution(1, 1, s);
    bite_inputs.level = 7;
    pass7 += bitetest_fish_caution(1, 1, s);
  }
  EXPECT_EQ(pass0, 0);  // trunc(S) = 10 < 22
  EXPECT_EQ(pass7, 0);  // 10 < 15
  s->GENERAL[2] = 80;   // S = 40: level 7 needs 15, level 0 needs 22
  for (int i = 0; i < 2000; ++i) {
    bite_inputs.level = 0;
    pass0 += bitetest_fish_caution(1, 1, s);
    bite_inputs.level = 7;
    pass7 += bitetest_fish_caution(1, 1, s);
  }
  EXPECT_NEAR(pass0 / 2000.0, 19 / 41.0, 0.05);
  EXPECT_NEAR(pass7 / 2000.0, 26 / 41.0, 0.05);
  species_free_list(s);
}

TEST_F(BiteTest, FishSizeWithoutSizeWeights) {
  SpeciesRecord* s = make_species("MINSIZE 10\r\nMAXSIZE 500\r\n");
  for (int i = 0; i < 200; ++i) {
    int w = bitetest_fish_size(1, 1, s);
    EXPECT_GE(w, 10);
    EXPECT_LE(w, 25);
  }
  species_free_list(s);
}
